#pragma once
// Every modal form and every file, font or colour dialog of the program is
// shown through these two, so that the main window's queued commands wait
// while it is open (the modal bracket of interface_texts/modal_windows.h).
// Without windows (ModalDialogsRefused) neither shows anything: both
// answer as cancelled.

#include <QString>

class QDialog;
class QWidget;

// Shows the form modally and gives its modal result (1 OK, 2 Cancel, 6 Yes,
// 7 No ...); a form closed without a result of its own (Escape, the title
// bar) gives 2. The bracket is released also when showing throws.
int ShowModalForm(QDialog* form);
// The same for a common dialog; true when it was confirmed.
bool ExecuteCommonDialog(QDialog* dialog);
// A file dialog for one existing file (the open form) or a name to save
// under (the save form, which asks before it overwrites), as Qt's
// getOpenFileName and getSaveFileName show one, but placed and bracketed
// as ExecuteCommonDialog does. `start` is a folder, or a file to propose.
// The chosen name, or empty when the dialog was cancelled.
QString AskOpenFileName(QWidget* owner, const QString& caption, const QString& start,
                        const QString& filter);
QString AskSaveFileName(QWidget* owner, const QString& caption, const QString& start,
                        const QString& filter);
// True without windows, after the dialog of that title was named where
// unshown boxes go: for a dialog that is costly to make, asked first.
bool DialogRefusedWithoutWindows(const QString& title);
