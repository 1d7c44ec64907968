/*
 * Serves the start-up with the networking host in use: one slot holds the installed host, and
 * SessionAndServerHost falls back to a built-in default while the slot is empty. That default
 * reads the session's name from the file given on the command line and refuses to open a server.
 */
#include "shell/session_and_server_host.h"

#include <QFileInfo>

#include <cstdio>

#include "foundation/installed_slot.h"
#include "foundation/utf8_ini_file.h"
#include "platform/file_system.h"
#include "platform/readable_file.h"
#include "shell/start_parameters.h"
#include "platform/native_file_names.h"

namespace {

TInstalledSlot<TSessionAndServerHost*> gSessionAndServerHost;

}  // namespace

TSessionAndServerHost::~TSessionAndServerHost() = default;

// The file is first opened just to learn the reason if that fails, then closed and read again by
// name, so the second read can still fail on its own. sessionName is written only on success;
// without an Id in the Session section it gets DefaultSessionId of the file.
bool TSessionAndServerHost::ReadSessionFile(QString* sessionName, QString* failure) {
  const QString file = FileNameFromNative(CommandLineEffects.SessionName.c_str());
  const TReadableFile probe = OpenReadableFile(file);
  if (!probe.IsOpen()) {
    if (failure) *failure = file + QStringLiteral(": ") + probe.Reason();
    return false;
  }
  CloseFileDescriptor(probe.Fd);
  TUTF8MemIniFile ini;
  if (!ini.LoadFromFile(file)) {
    if (failure) *failure = file + QStringLiteral(": it cannot be read");
    return false;
  }
  if (sessionName)
    *sessionName = ini.ReadString(QStringLiteral("Session"), QStringLiteral("Id"),
                                  DefaultSessionId(file));
  return true;
}

// The port is printed as given, so a request for the configured default shows -1.
bool TSessionAndServerHost::StartServer(int32_t port) {
  // Said where it can be read: the program was asked for a server and
  // must not look as if it had opened one.
  std::fprintf(stderr, "ZPX: no network server can be opened by this build (port %d).\n", port);
  return false;
}

TSessionAndServerHost& SessionAndServerHost() {
  static TSessionAndServerHost defaultHost;
  return gSessionAndServerHost ? *gSessionAndServerHost.Current() : defaultHost;
}

TSessionAndServerHost* InstallSessionAndServerHost(TSessionAndServerHost* host) { return gSessionAndServerHost.Install(host); }
