#pragma once
// TMainFormWindowCommands, the registered windows as the main window shows
// them: one "Windows" menu item per window (its tag is the window's
// position), the current window, the menu's column breaks and the bar of
// window buttons that follows the list. The window's handlers of the
// "Windows" menu forward here.

#include <cstdint>
#include <string>

class QAction;
class TMacroBlock;
class TMainForm;
class TRegWindowForm;
struct TWinRegEntry;

class TMainFormWindowCommands {
 public:
  explicit TMainFormWindowCommands(TMainForm& form) : form_(form) {}
  TMainFormWindowCommands(const TMainFormWindowCommands&) = delete;
  TMainFormWindowCommands& operator=(const TMainFormWindowCommands&) = delete;

  // Registered windows. `handle` identifies the window (its widget).
  bool RegisterWindow(TMacroBlock* subsystem, uintptr_t handle, TRegWindowForm* form,
                      const std::string& caption, int32_t iconKind = 0);
  bool RegisterWindowEntry(const TWinRegEntry& entry);
  // The windows model libraries listed (zpxRegisterWindow) join the list.
  void SyncModelWindows();
  // Scheme files reordered the registered windows.
  void RegWindowsReordered();
  void UnregisterWindow(uintptr_t handle);
  void RenumberRegWindowItems();
  void RegWinActivated(uintptr_t handle);
  void SetRegWinCaption(uintptr_t handle, const std::string& caption);
  // The "Windows" menu item of registered window `index`.
  QAction* RegWindowItem(int32_t index) const;
  void ActivateRegWindow(int32_t index);
  void InvalidateRegWindows();
  // Gives the items of the "Windows" menu their column breaks.
  void BreakWindowsMenu();

  // The "Windows" menu's items: a window's own item and "next window".
  void M_Template1Click(int32_t tag);
  void M_NextWindowClick();

 private:
  TMainForm& form_;
};
