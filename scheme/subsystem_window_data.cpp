// A subsystem's window in a saved window configuration: the entry it makes
// of its window and how it applies one.

#include "scheme/macro_block.h"
#include "scheme/subsystem_editor_hooks.h"
#include "scheme/subsystem_refresh_hooks.h"
#include "scheme/subsystem_window_hooks.h"
#include "scheme/window_configs.h"

namespace {

constexpr uint32_t kWdMaximized = 0x400;

}  // namespace

bool TMacroBlock::MakeWindowData(bool onlyWhenOpen, TWinConfigEntry& record) {
  // The record is left untouched in this case.
  if (onlyWhenOpen && !Window) return false;
  // An open window is asked to store its placement before the fields below are read; for a closed
  // one they go out as they stand.
  if (Window)
    if (TSubsystemWindowHooks* hooks = SubsystemWindowHooks()) hooks->StorePlacement(Window);
  record = TWinConfigEntry();
  record.Kind = 1;
  record.FullName = GetFullName();
  record.Left = WinLeft;
  record.Top = WinTop;
  record.Width = WinWidth;
  record.Height = WinHeight;
  record.Maximized = (EditorFlags & kWdMaximized) ? 1 : 0;
  record.ScrollX = ScrollX;
  record.ScrollY = ScrollY;
  // The entry holds percent, the subsystem a factor: 1.5 is written as 150 and ApplyWindowData
  // turns it back with 0.01.
  record.ZoomPercent = Zoom * 100.0;
  record.Visible = Window ? 1 : 0;
  return true;
}

void TMacroBlock::ApplyWindowData(const TWinConfigEntry& record) {
  if (record.Visible) {
    OpenWindowAt(record.Maximized != 0, record.Left, record.Top, record.Width, record.Height);
    // Tested again because opening may leave no window.
    if (Window)
      SubsystemEditorHooks().SetZoom(Window, record.ZoomPercent, record.ScrollX, record.ScrollY);
    return;
  }
  CloseOwnWindow();
  if (record.Maximized)
    EditorFlags |= kWdMaximized;
  else
    EditorFlags &= ~kWdMaximized;
  TSubsystemRefreshHooks* hooks = SubsystemRefreshHooks();
  // If the window is still there and minimized, placement, scroll and zoom stay as they were; only
  // the maximized flag has been taken over.
  if (Window && hooks && hooks->IsMinimized(Window)) return;
  WinLeft = record.Left;
  WinTop = record.Top;
  WinWidth = record.Width;
  WinHeight = record.Height;
  ScrollX = record.ScrollX;
  ScrollY = record.ScrollY;
  Zoom = record.ZoomPercent * 0.01;
}
