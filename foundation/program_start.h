#pragma once
// Starting other programs (another copy of this program, the updater, a
// document viewer, a session's post-processing program) and dealing with the
// program's own window from outside the window classes.
//
// A command line is formed as the original system formed it and split by
// its quoting rules (SplitWindowsCommandLine). Programs start in the
// program's temporary folder ("$TEMP$\", created when missing; in the shared
// system temporary area only when it is this user's own folder). There is no
// console here to title, and the started program chooses its own window
// state: the console title and the show command are accepted and not used.

#include <QString>

#include <cstdint>

#include "platform/process_launch.h"
#include "platform/show_window_codes.h"

// The command line StartProgram uses: a non-empty program in double quotes
// and a blank, then the parameters and a blank when there are any; an empty
// program gives the parameters and a blank.
QString StartProgramCommandLine(const QString& program, const QString& parameters);

// Starts the program; the handle belongs to the caller (CloseProcessHandle).
// On failure gives null and, when `showErrors` holds and UnattendedRun is
// off, shows the system's reason in a message box with the stop icon.
TProcessHandle* StartProgram(const QString& program, const QString& parameters, bool showErrors,
                             const char16_t* consoleTitle, int32_t showCommand);

// Starts the program and waits at most `milliseconds` for it; true exactly
// when it is still running when the time is up (false when it ended in time
// or could not be started).
bool StartProgramAndWait(const QString& program, const QString& parameters,
                         uint32_t milliseconds, const char16_t* consoleTitle, int32_t showCommand,
                         bool showErrors);

// The folder-selection dialog lives in the widget layer, which installs it;
// it gives true when a folder was chosen and stores it in `folder`.
using TFolderDialogPresenter = bool (*)(const QString& caption, QString& folder);
void SetFolderDialogPresenter(TFolderDialogPresenter presenter);

// Shows the folder dialog under the modal guard (command queue held, modal
// window count raised, modal-box mark set; all released afterwards). False
// when cancelled, when the dialog failed or when none is installed.
bool BrowseForFolder(const QString& caption, QString& folder);

// Shows a minimised window of the program normally and brings it (or its
// active modal window) to the front. The shell may install its own way.
using TBringToFrontHandler = void (*)();
void SetBringToFrontHandler(TBringToFrontHandler handler);
void BringApplicationToFront();
