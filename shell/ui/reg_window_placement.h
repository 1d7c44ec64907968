#pragma once
// Where a registered window is on the screen, as window configurations and
// the window-button bar read and set it: the left top corner of its frame
// and the size of its inside. A minimised or maximised window reports the
// place it goes back to and counts as resizable; another reports where it
// is and whether its size may change. Setting a place first restores a
// minimised or maximised window; the size is taken only when both values
// are positive and the window was restored or may be resized.

#include <cstdint>

struct TWinRegEntry;
class QPoint;
class QSize;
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

// The left top corner that centres a window of `framedSize` (frame
// included) on the primary screen, never above or left of it.
QPoint CenteredOnPrimaryScreen(const QSize& framedSize);
// Restores the entry's window and centres it, frame included, on the
// primary screen with the size of its normal place; false without a window.
bool CenterRegWindowOnScreen(const TWinRegEntry& entry);
// Centres the entry's window as it is shown: a normal window as
// CenterRegWindowOnScreen does, while a maximised, minimised or full-screen
// one keeps its state and place; false without a window.
bool CenterRegWindowAsShown(const TWinRegEntry& entry);
