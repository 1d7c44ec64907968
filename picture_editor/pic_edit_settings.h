#pragma once
// The picture editor's view and default drawing parameters, and section
// "PicEdit" of the program settings that keeps them between sessions. A
// nested editor takes them from its parent instead of the file and gives
// them back when it closes (the window placement and the undo capacity stay
// with the top editor).

#include <cstdint>

#include "foundation/font_params.h"
#include "foundation/pen_fill_params.h"

class TAppIniFile;

// The most undo steps the picture editor keeps (its settings dialog's bound).
inline constexpr int32_t kPicEditUndoCapacityMax = 100;
// The grid steps the settings dialog offers (picture units).
inline constexpr int32_t kPicEditGridStepMin = 1;
inline constexpr int32_t kPicEditGridStepMax = 1000;

class TPicEditSettings {
 public:
  TPicEditSettings();

  // Window placement (read and written only by a top editor).
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  bool Maximized = false;
  int32_t UndoCapacity = 20;

  // View and default parameters (inherited by nested editors).
  bool ShowCenters = true;
  uint32_t CenterColor = 0xFF0000;
  bool ShowAxes = true;
  uint32_t AxesColor = 0xFF0000;
  bool ShowGrid = false;
  bool SnapToGrid = false;
  int32_t GridDx = 10;
  int32_t GridDy = 10;
  uint32_t GridColor = 0xFF0000;
  TPenParams DefaultPen;
  TFillParams DefaultBrush;
  TFontParams DefaultFont;
  uint32_t BackgroundColor = 0xFF000005;  // the system window colour

  // The view fields and default parameters of `other`.
  void CopyViewFrom(const TPicEditSettings& other);
  // Section "PicEdit"; missing keys give the defaults. `screenWidth` and
  // `screenHeight` are the defaults of "Width" and "Height".
  void Load(TAppIniFile& ini, int32_t screenWidth, int32_t screenHeight);
  // Every key in the order of reading except "FontSize".
  void Save(TAppIniFile& ini) const;
};
