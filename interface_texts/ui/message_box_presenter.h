#pragma once
// The widget side of the message boxes: a QMessageBox laid out from the flag
// word, with the general words on its buttons, answering with the classic
// result code. The application installs it at start-up; headless runs and
// tests leave it out (boxes then answer 2) or install fakes.

#include <QString>

// Shows the box modally over the active window (main thread only). With
// ZPX_MESSAGE_REPORT set it first writes "message: <flags>: <text>" on
// standard output, for programs that drive this one from outside.
int QtMessageBoxPresenter(const QString& text, const QString& caption, int flags);
// SetMessageBoxPresenter(QtMessageBoxPresenter).
void InstallQtMessageBoxPresenter();
