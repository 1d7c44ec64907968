#pragma once
// The program settings the picture editor window follows. The program sets
// them at start-up and when they change; tests set them directly.

#include <cstdint>

struct TPicEditOptions {
  int32_t MouseWheelZoomPercent = 15;  // Ctrl+wheel step
  bool StdCursorsOnly = false;         // the arrow instead of the cross and lens cursors
  bool TextFormatIndents = true;       // saved picture files are indented
  uint32_t ProgramVersion = 0;         // written into saved picture files
};

TPicEditOptions& PicEditOptions();
