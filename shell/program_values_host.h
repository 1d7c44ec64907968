#pragma once
// The program-wide values models read by kind (zpxGetSystemInt) that the
// program knows without a window: the calculation's state, the settings,
// the scheme's global parameters and the replacement fonts. Installed with
// the program's services at start, so that a run without windows answers
// as the windowed one does; the main window's host derives from it and
// adds what only the window knows.

#include <cstdint>
#include <string>

#include "service_api/program_value_host.h"

class TProgramSettingsValueHost : public TProgramValueHost {
 public:
  // Kinds 4, 5, 8, 10, 12, 15, 18 to 20 and 22 to 25; 0 for the others.
  int32_t SystemInt(int32_t kind) override;
  // Kind 2 (the answer of a leaving-edit-mode call); kind 4 needs the
  // main window and does nothing here.
  void SetSystemInt(int32_t kind, int32_t value) override;
  // The folder of the scheme the program works on, with or without windows.
  std::string SchemeFolder() override;
};

// The one host of the program's start.
TProgramSettingsValueHost& ProgramSettingsValueHost();

// The font quality code the "GlobalFontQuality" setting selects (0: off).
int32_t FontQualityCodeOfSetting(int32_t setting);
