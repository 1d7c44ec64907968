#pragma once
// A tool program's window ends on a termination signal (a logout, `kill`)
// as it does by its close box: the signal only wakes the event loop, which
// then runs `close` on the main thread, so the window's own close checks
// still apply.

#include <QObject>

#include <functional>

// Installs the handler of SIGTERM for the process; `close` runs in the
// event loop for as long as `context` lives. Answers false when the signal
// cannot be routed (the default action then stays).
bool CloseOnTerminationSignal(QObject* context, std::function<void()> close);
