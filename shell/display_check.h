#pragma once
// Whether the windowing system the application would use can be reached.
// Qt ends the process when its platform cannot connect, so the program asks
// first and ends with a message of its own.

#include <QByteArray>
#include <QString>
#include <QStringList>

// WindowingSystemReachable, RequestedQtPlatform and kNoDisplayExitCode
// (the other programs ask the same).
#include "platform/display_server.h"

// The check with the process's environment; empty when reachable, else the
// message to show.
QString MissingDisplayMessage(const QStringList& arguments);
