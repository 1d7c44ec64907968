#pragma once
// F1 in the connection, bus and channel dialogs: a plain F1 is the help
// key; the form tells whether its help is shown and how to open it.

#include <functional>

class QKeyEvent;

// True when the event is a plain F1 the form consumes (`helpShown`); then
// `openHelp` has been called. Anything else is left to the dialog.
bool HandleFormHelpKey(const QKeyEvent* event, bool helpShown,
                       const std::function<void()>& openHelp);
