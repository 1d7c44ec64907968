#pragma once
// Replacement of interface fonts chosen in the setup dialog: the face of
// every window's fonts, and the face and size of the hint font. A
// TFontTempStorageParams describes one replacement and keeps it in the
// settings file; a TFontTempStorage applies it to fonts and remembers the
// fonts as they were so that they can be put back. (Walking a form's
// controls and the hint font are the widget side: foundation/ui.)

#include <QString>

#include <cstdint>
#include <vector>

#include "foundation/dual_string.h"

class QFont;
class TAppIniFile;

class TFontTempStorageParams {
 public:
  // `sizeOption`: the replacement also changes sizes (the hint font).
  explicit TFontTempStorageParams(bool sizeOption) : SizeOption(sizeOption) {}

  // Percent and factor, face name; allowed only with a face name.
  void Set(bool allowed, const QString& faceName, int32_t sizePercent);
  // Negative percent: factor -1.0; else percent / 100, at most 2.0 (200%).
  void UpdateFactor();
  // Both not allowed, or both allowed with the same face name (exact case)
  // and, when both change sizes, the same percent.
  bool Equals(TFontTempStorageParams& other);
  // Keys "Allow", "FontName" and (with the size option) "FontSizePercent"
  // of the section; the current values are the defaults. Nothing without a
  // settings file.
  void Load(const QString& section, TAppIniFile* ini);
  void Save(const QString& section, TAppIniFile* ini);
  // The face name as UTF-16.
  QString Face() const;

  bool Allowed = false;
  const bool SizeOption;
  TDualString FaceName;
  int32_t SizePercent = -1;  // negative: no size change
  double SizeFactor = -1.0;
};

// Program-wide replacements read by the shell from "UIWindowFontReplacement"
// (faces only) and "UIHintFontReplacement" (face and size).
extern TFontTempStorageParams WindowFontReplacement;
extern TFontTempStorageParams HintFontReplacement;

class TFontTempStorage {
 public:
  // Modes of ApplyToFont.
  enum : int32_t { ModeRemember = 0, ModeRestore = 1, ModeReplace = 2 };

  struct TItem {
    const void* Control;  // not owned; any key that stands for one font
    QString FaceName;
    int32_t Height;
  };

  void Clear() { items_.clear(); }
  const TItem* FindItem(const void* control) const;
  // Keeps (or updates) the control's face name and height.
  void Remember(const void* control, const QFont& font);
  // Puts the remembered face and height back; false when there is none.
  bool Restore(const void* control, QFont& font);
  // Mode 0 remembers, mode 1 restores, mode 2 applies an allowed
  // replacement: with the size option (unless `facesOnly`) and a percent
  // above 0 the height × factor (truncated) and the face, else only a face
  // that differs other than in letter case. An empty face name changes no
  // face. True when the font changed.
  bool ApplyToFont(const void* control, QFont* font, int32_t mode,
                   const TFontTempStorageParams* replacement, bool facesOnly = false);
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }

 private:
  std::vector<TItem> items_;
};
