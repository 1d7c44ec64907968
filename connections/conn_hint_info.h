#pragma once
// What the window's hint machinery hands a connection when it asks for the
// connection's hint, and gets back: the cursor, the two time-outs (ms) and
// the rectangle the hint stays valid in (right and bottom one past it).

#include <cstdint>

struct TConnHintInfo {
  int32_t CursorX = 0;
  int32_t CursorY = 0;
  int32_t ReshowTimeout = 0;
  int32_t HideTimeout = 0;
  int32_t CursorLeft = 0;
  int32_t CursorTop = 0;
  int32_t CursorRight = 0;
  int32_t CursorBottom = 0;
};
