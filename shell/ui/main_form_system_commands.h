#pragma once
// TMainFormSystemCommands, the small commands of the System and Windows
// menus that open scheme-wide editors or undo steps: structure types, line
// styles, undo and redo, and the root subsystem's window. The window's
// handlers of those items forward here.

class TMainForm;

class TMainFormSystemCommands {
 public:
  explicit TMainFormSystemCommands(TMainForm& form) : form_(form) {}
  TMainFormSystemCommands(const TMainFormSystemCommands&) = delete;
  TMainFormSystemCommands& operator=(const TMainFormSystemCommands&) = delete;

  // Connects the items (at construction).
  void ConnectSystemCommands();
  // A subsystem window of the scheme is in the middle of a mouse gesture.
  bool SchemeWindowInMouseOperation() const;

  // The items: undo and redo from the menu and from the bar, the structure
  // types, the line styles and the root subsystem's window.
  void M_Undo1Click();
  void M_Redo1Click();
  void B_UndoClick();
  void B_RedoClick();
  void M_GlobalStructClick();
  void M_ConnectionStylesClick();
  void M_MainSystemWinClick();

 private:
  TMainForm& form_;
};
