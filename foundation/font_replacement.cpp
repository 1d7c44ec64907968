/*
 * Keeps the settings of a font replacement and carries them out on fonts, one keyed font at a
 * time. The settings go through UpdateFactor whenever Set or Load changes them, so percent and
 * factor stay in step. ApplyToFont is the entry point: it stores a font's face and height under a
 * key, puts them back, or overwrites them from the settings. Storing must come before replacing,
 * because a later store overwrites the entry with the changed font.
 */
#include "foundation/font_replacement.h"

#include <QFont>

#include <cmath>

#include "foundation/app_ini_file.h"
#include "foundation/font_faces.h"
#include "foundation/font_heights.h"

TFontTempStorageParams WindowFontReplacement(false);
TFontTempStorageParams HintFontReplacement(true);

void TFontTempStorageParams::Set(bool allowed, const QString& faceName, int32_t sizePercent) {
  SizePercent = sizePercent;
  UpdateFactor();
  // An empty face name turns the replacement off here. Load has no such check, so ApplyToFont also
  // copes with an allowed replacement that has no face.
  FaceName.SetUnicode(faceName);
  Allowed = allowed && !faceName.isEmpty();
}

void TFontTempStorageParams::UpdateFactor() {
  if (SizePercent < 0) {
    SizeFactor = -1.0;
    return;
  }
  // 150 gives 1.5. 250 gives 2.5, which is cut to 2.0, and the percent itself becomes 200, so Save
  // writes 200.
  SizeFactor = SizePercent / 100.0;
  if (SizeFactor > 2.0) {
    SizeFactor = 2.0;
    SizePercent = 200;
  }
}

bool TFontTempStorageParams::Equals(TFontTempStorageParams& other) {
  // Two replacements that are switched off count as equal whatever face or percent they hold.
  if (!Allowed) return !other.Allowed;
  if (!other.Allowed) return false;
  const bool sameFace = FaceName.GetUnicode() == other.FaceName.GetUnicode();
  if (SizeOption && other.SizeOption) return sameFace && SizePercent == other.SizePercent;
  return sameFace;
}

QString TFontTempStorageParams::Face() const {
  TDualString face = FaceName;  // the conversion is cached in a copy
  return face.GetUnicode();
}

void TFontTempStorageParams::Load(const QString& section, TAppIniFile* ini) {
  if (ini == nullptr) return;
  Allowed = ini->ReadBool(section, QStringLiteral("Allow"), Allowed);
  FaceName.SetUnicode(ini->ReadString(section, QStringLiteral("FontName"), FaceName.GetUnicode()));
  SizePercent =
      SizeOption ? ini->ReadInteger(section, QStringLiteral("FontSizePercent"), SizePercent) : -1;
  UpdateFactor();
}

void TFontTempStorageParams::Save(const QString& section, TAppIniFile* ini) {
  if (ini == nullptr) return;
  ini->WriteBool(section, QStringLiteral("Allow"), Allowed);
  ini->WriteString(section, QStringLiteral("FontName"), FaceName.GetUnicode());
  if (SizeOption) ini->WriteInteger(section, QStringLiteral("FontSizePercent"), SizePercent);
}

const TFontTempStorage::TItem* TFontTempStorage::FindItem(const void* control) const {
  for (const TItem& item : items_)
    if (item.Control == control) return &item;
  return nullptr;
}

void TFontTempStorage::Remember(const void* control, const QFont& font) {
  const QString face = FontFaceOf(font);
  const int32_t height = FontHeightOf(font);
  for (TItem& item : items_) {
    if (item.Control != control) continue;
    item.FaceName = face;
    item.Height = height;
    return;
  }
  // Adding an item can move the vector's storage, so a pointer from FindItem must not be kept
  // across this call.
  items_.push_back({control, face, height});
}

bool TFontTempStorage::Restore(const void* control, QFont& font) {
  // The item stays in the list after a restore, so the same font can be replaced and restored
  // again.
  const TItem* item = FindItem(control);
  if (item == nullptr) return false;
  SetFontFace(font, item->FaceName);
  SetFontHeight(font, item->Height);
  return true;
}

bool TFontTempStorage::ApplyToFont(const void* control, QFont* font, int32_t mode,
                                   const TFontTempStorageParams* replacement, bool facesOnly) {
  if (font == nullptr) return false;
  if (mode == ModeRemember) {
    Remember(control, *font);
    return false;
  }
  if (mode == ModeRestore) return Restore(control, *font);
  if (mode != ModeReplace || replacement == nullptr || !replacement->Allowed) return false;

  const QString face = replacement->Face();
  const QString current = FontFaceOf(*font);
  const bool sameFace = face.isEmpty() || current.compare(face, Qt::CaseInsensitive) == 0;
  // A percent of 0 or below leaves the size alone and falls through to the face-only case.
  if (replacement->SizeOption && !facesOnly && replacement->SizePercent > 0) {
    const int32_t height = FontHeightOf(*font);
    // The sign of the height survives: -17 at 150% is -25.5 and becomes -25.
    const double scaled = std::trunc(height * replacement->SizeFactor);
    const int32_t newHeight = static_cast<int32_t>(scaled);
    if (sameFace && newHeight == height) return false;
    if (!face.isEmpty()) SetFontFace(*font, face);
    SetFontHeight(*font, newHeight);
    return true;
  }
  // An empty face counts as the same face, so it never reaches SetFontFace.
  if (sameFace) return false;
  SetFontFace(*font, face);
  return true;
}
