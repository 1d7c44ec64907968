#pragma once
// Whether the windowing system the application would use can be reached.
// Qt ends the process when its platform cannot connect, so the program asks
// first and ends with a message of its own.

#include <QByteArray>
#include <QString>
#include <QStringList>

// `platform` is the platform asked for ("-platform" argument or
// QT_QPA_PLATFORM; empty: Qt's choice of X11 or Wayland).
bool WindowingSystemReachable(const QByteArray& platform, const QByteArray& display,
                              const QByteArray& waylandDisplay);
// The platform asked for by the arguments (after "-platform") or the environment.
QByteArray RequestedQtPlatform(const QStringList& arguments);
// The same check with the process's environment; empty when reachable,
// else the message to show.
QString MissingDisplayMessage(const QStringList& arguments);

// Exit code of a start that found no display.
inline constexpr int kNoDisplayExitCode = 3;
