#pragma once
// Whether a display server can be reached, so that a program that may also
// run without one (a helper started by another program, by a service or
// over a remote shell) knows before Qt's windowing starts, which ends the
// process when it finds no display. A display counts only when its socket
// accepts a connection: a stale DISPLAY or WAYLAND_DISPLAY does not.

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the environment names and where X servers keep their local sockets.
struct TDisplayEnvironment {
  QString X11Display;       // $DISPLAY: ":0", ":1.0", "unix:2", "host:10.0"
  QString WaylandDisplay;   // $WAYLAND_DISPLAY: a name in the run-time folder, or a path
  QString RuntimeFolder;    // $XDG_RUNTIME_DIR
  QString X11SocketFolder = QStringLiteral("/tmp/.X11-unix");
  // The environment of this process.
  static TDisplayEnvironment Current();
};

enum class TDisplayServer { None, X11, Wayland };

// The display server a window could be opened on: the X server when its
// socket answers, else the Wayland compositor when its socket does.
// A TCP display (host:N) gets at most `timeoutMs` to answer.
TDisplayServer ReachableDisplayServer(const TDisplayEnvironment& environment,
                                      int timeoutMs = 2000);

// Whether the windowing system Qt would use can be reached, judged by the
// environment alone, as Qt judges it: Qt ends the process when its
// platform cannot connect, so a program asks first and says why itself.
// `platform` is the platform asked for ("-platform" argument or
// QT_QPA_PLATFORM; empty: Qt's choice of X11 or Wayland).
bool WindowingSystemReachable(const QByteArray& platform, const QByteArray& display,
                              const QByteArray& waylandDisplay);
// The platform asked for by the arguments (after "-platform") or the environment.
QByteArray RequestedQtPlatform(const QStringList& arguments);
// The same check with the process's environment and arguments (the
// program's name first or not: only "-platform NAME" counts).
bool WindowsCanBeShown(const QStringList& arguments);

// The exit code of a program that has windows to show and no display to
// show them on (and, the main program, no scheme to run without one).
inline constexpr int kNoDisplayExitCode = 10;
