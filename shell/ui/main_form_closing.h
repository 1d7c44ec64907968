#pragma once
// TMainFormClosing, closing the main window and quitting the program: the
// close questions, the close itself, "Выход" (also while a calculation runs,
// or from a controlling program) and the end of the event loop. The window's
// close event and its handler of "Выход" call here.

class TMainForm;

class TMainFormClosing {
 public:
  explicit TMainFormClosing(TMainForm& form) : form_(form) {}
  TMainFormClosing(const TMainFormClosing&) = delete;
  TMainFormClosing& operator=(const TMainFormClosing&) = delete;

  // Whether the window may close; the close itself.
  bool FormCloseQuery();
  void FormClose();
  void EndEventLoop();
  bool SilentSaveDue() const;
  void HideForController();
  // A controlling program's quit: as "Exit", without the cancel.
  void QuitForController();

  // "Выход".
  void M_QuitClick();

 private:
  TMainForm& form_;
};
