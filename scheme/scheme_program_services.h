#pragma once
// What the scheme model reads of the program around it: the main window's
// program options, its editor defaults for new subsystems, the screen size
// for new window bounds and the text measuring of name labels. The shell
// installs its implementation at start-up; until then (and in tests) the
// defaults below answer.

#include <QFont>

#include <cstdint>
#include <string>

struct TEditorDefaults {
  int32_t FieldWidth = 2000;
  int32_t FieldHeight = 2000;
  int32_t BlockNameSpacing = 2;
  QFont BlockNameFont;
  uint32_t BlockNameColor = 0;  // COLORREF
  QFont VarNameFont;
  int32_t GridX = 10;
  int32_t GridY = 10;
  uint32_t GridColor = 0x808080;
  uint32_t CrossColor = 0x0000FF;
  uint32_t FieldColor = 0xFFFFFF;
  // Only the bits 0x1 (block names), 0x8 (grid), 0x10 (snap), 0x20 (names
  // follow the zoom) and 0x40 (variable names) are taken from here.
  uint32_t EditorFlags = 0x1 | 0x8;
};

class TSchemeProgramServices {
 public:
  TSchemeProgramServices();
  virtual ~TSchemeProgramServices();

  // Changes made while a fixed layer configuration is current are kept.
  virtual bool AlwaysRememberLayerConfigChanges() { return false; }
  virtual bool ObjectClassesOn() { return false; }
  virtual bool ClassFiltersOn() { return false; }
  // The number of classes the scheme's class holder has.
  virtual int32_t SchemeClassCount();
  virtual const TEditorDefaults& EditorDefaults() { return defaults_; }
  // Width and height of the screen new subsystem windows are placed on.
  virtual void ScreenSize(int32_t& width, int32_t& height);
  // The height of a one-line text in the font at scale 1.0 on the main
  // window's canvas.
  virtual int32_t TextHeight(const QFont& font, const std::string& text);

 protected:
  TEditorDefaults defaults_;

 private:
  // The heights of the last two fonts asked for (a new block asks with the
  // editor's default font before it has a subsystem, then with its
  // subsystem's): the newer entry first.
  QFont heightFont_[2];
  int32_t fontHeight_[2] = {0, 0};
  int32_t heightsValid_ = 0;
};

// The installed services (not owned); null restores the defaults.
TSchemeProgramServices* InstallSchemeProgramServices(TSchemeProgramServices* services);
// Never null: the installed services or the defaults.
TSchemeProgramServices& SchemeProgramServices();
