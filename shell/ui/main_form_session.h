#pragma once
// The main window's side of a session that "/session" names: the host the
// session runs against (the window's scheme, modes and closing, and the
// remote-control state a session file sets). The session is read after
// the start, its inbox watched until the exit routine stops it.

#include <QString>

#include <cstdint>
#include <string>

class TMainForm;

// Reads the session file of the command line; false when it cannot be
// read (the program then ends), `failure` (may be null) saying why.
// `sessionName` gets the session's Id.
bool ReadMainFormSessionFile(TMainForm* form, QString* sessionName, QString* failure);
// Starts watching the inbox; false when it cannot be watched (the program
// then ends), `failure` (may be null) saying why.
bool StartMainFormSessionWatch(QString* failure);
// The exit routine: the watch stops, the kept result files go, the
// session file is let go. Nothing without a session.
void StopMainFormSessionWatch();
// StopMainFormSessionWatch, then the session goes (the window is going).
void EndMainFormSession();
// The controller's name a session set.
std::string MainFormSessionControllerName();

// The session records a program event (code 10 to 17; `text`: the file
// name of events 13 and 16); false when it was not recorded.
bool RecordMainFormSessionEvent(int32_t code, int32_t value, const std::string& text);
// A block's call to the controller, recorded as event 12.
bool RecordMainFormSessionBlockCall(const std::string& blockName, uint32_t blockId, int32_t value,
                                    const std::string& text);
// A progress report for the session's progress file (paced by ProgrDelay).
void ReportMainFormSessionProgress(int32_t position, int32_t total);
