#pragma once
// Where a dockable tool bar of the main window was left: docked or floating,
// its position, its width (for bars whose width is not fixed) and whether it
// was shown, kept in the bar's section of the settings file.

#include <QString>

#include <cstdint>

class TAppIniFile;

struct TToolBarGeometry {
  int32_t Left = 0, Top = 0, Width = 0;
  bool Visible = true;
  bool Floating = false;
};

class TToolBarPlacement {
 public:
  bool FixedWidth = false;
  bool PlacementRestored = false;
  int32_t SavedLeft = 0, SavedTop = 0, SavedWidth = 0;
  bool SavedVisible = true;
  bool SavedDocked = true;
  int32_t DefaultLeft = 0, DefaultTop = 0;

  // Reads the saved placement; missing keys give the defaults and the
  // bar's current width.
  void LoadSettings(TAppIniFile& ini, const QString& section, int32_t defaultLeft,
                    int32_t defaultTop, int32_t currentWidth);
  // Writes the bar as it is now ("Visible" as 0 or 1; "Width" only while it
  // floats with a width of its own).
  void SaveSettings(TAppIniFile& ini, const QString& section, const TToolBarGeometry& now) const;
  // Where the bar comes in the arrangement at start: by the saved top, as
  // rows of the screen's width, then by the saved left.
  int64_t ArrangeOrderKey(int32_t screenWidth) const {
    return int64_t{screenWidth} * SavedTop + SavedLeft;
  }
  // The geometry the bar takes back from the saved values.
  TToolBarGeometry RestoredGeometry(int32_t currentWidth) const;
};
