#pragma once
// The main window's side of a session that "/session" names: the host the
// session runs against (the window's scheme, modes and closing, and the
// remote-control state a session file sets). The session is read after
// the start, its inbox watched until the exit routine stops it.

#include <QString>

#include <string>

class TMainForm;

// Reads the session file of the command line; false when it cannot be
// read (the program then ends). `sessionName` gets the session's Id.
bool ReadMainFormSessionFile(TMainForm* form, QString* sessionName);
void StartMainFormSessionWatch();
// The exit routine: the watch stops, the kept result files go, the
// session file is let go. Nothing without a session.
void StopMainFormSessionWatch();
// StopMainFormSessionWatch, then the session goes (the window is going).
void EndMainFormSession();
// The controller's name a session set.
std::string MainFormSessionControllerName();
