#pragma once
// The widget side of the folder choice (BrowseForFolder): a folder dialog
// over the active window that starts in the given folder. The application
// installs it at start-up; tests install fakes.

#include <QString>

// Shows the dialog modally (main thread only; BrowseForFolder holds the
// modal guard around it). True with `folder` set to the chosen folder, in
// the program's separators; false when cancelled, `folder` unchanged.
bool QtFolderDialogPresenter(const QString& caption, QString& folder);
// SetFolderDialogPresenter(QtFolderDialogPresenter).
void InstallQtFolderDialog();
