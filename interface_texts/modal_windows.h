#pragma once
// The bracket around every modal dialog and message box: while one is open
// the main window's command queue is held (its queued commands wait) and the
// modal-window count is raised. Both are released when the dialog ends, also
// when it ends by an exception. Main thread only.

#include <cstdint>

// Modal dialogs and boxes open right now; the application shell reads it.
extern int32_t ModalWindowCount;
// Set by a run without windows, where nobody can answer a dialog: modal
// forms and common dialogs are not shown, each answers as cancelled and
// its title goes where unshown message boxes go.
extern bool ModalDialogsRefused;

// The two halves of the bracket, for callers that cannot hold an object
// (the foundation's modal waits); every begin needs its end.
void BeginModalWindow();
void EndModalWindow();

class TModalBracket {
 public:
  TModalBracket();
  ~TModalBracket();
  TModalBracket(const TModalBracket&) = delete;
  TModalBracket& operator=(const TModalBracket&) = delete;
};

// Runs `show` (which shows something modally) inside the bracket and gives
// its result; an exception passes on after the release.
template <class TShow>
auto RunModal(TShow&& show) {
  TModalBracket bracket;
  return show();
}
