#pragma once
// What the start-up takes from the networking side of the program: reading
// the session file that "/session" names, the session's watcher, and the
// network server that "/server" opens. The networking subsystem installs its
// own host; until it does, the default here does the least the start needs:
// it checks the session file, reads the session's name from it and reports
// that no network server can be opened.

#include <QString>

#include <cstdint>

#include "remote/session_folders.h"

class TSessionAndServerHost {
 public:
  virtual ~TSessionAndServerHost();
  // Reads the session file named on the command line and sets the session
  // up; false (nothing changed) when no file is named, it does not exist or
  // it cannot be read, and `failure` (may be null) then says why, naming
  // the file. `sessionName` gets the name shown in the caption.
  virtual bool ReadSessionFile(QString* sessionName, QString* failure);
  // Starts watching the session's inbox; false when it cannot (the inbox
  // cannot be made, is no folder or cannot be watched), `failure` saying
  // why.
  virtual bool StartSessionWatcher(QString* failure) {
    (void)failure;
    return true;
  }
  // Stops watching it (the program's exit): the watcher's stop flag is set
  // and it is woken; the kept result files go and the session file is
  // freed without being deleted.
  virtual void StopSessionWatcher() {}
  // Opens the network server on `port` (-1: the configured default) when
  // network connections are allowed and shows the network window; false
  // when this program cannot serve.
  virtual bool StartServer(int32_t port);
};

// The installed host, or the default.
TSessionAndServerHost& SessionAndServerHost();
// Installs `host` (not owned); null restores the default.
TSessionAndServerHost* InstallSessionAndServerHost(TSessionAndServerHost* host);
