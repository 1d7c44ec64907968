#pragma once
// Where a registered window is on the screen, as window configurations keep
// it: a minimised or maximised window reports the place it goes back to and
// counts as resizable; another reports where it is and whether its size
// may change. Setting a place first restores a minimised or maximised
// window; the size is taken only when both values are positive and the
// window was restored or may be resized.

#include <cstdint>

struct TWinRegEntry;
class QWidget;

struct TRegWindowPlacement {
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  bool Maximized = false;
  bool Minimized = false;
  bool Resizable = false;
};

// The window of an entry (its handle is the widget), or null.
QWidget* RegisteredWindowWidget(const TWinRegEntry& entry);

// False when the entry has no window.
bool GetRegWindowPlacement(const TWinRegEntry& entry, TRegWindowPlacement& placement);
void SetRegWindowPlacement(const TWinRegEntry& entry, int32_t left, int32_t top, int32_t height,
                           int32_t width);
