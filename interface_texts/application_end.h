#pragma once
// Asking the application to end (a fatal out-of-memory message, a broken link
// to a controlling program). The request is only posted: the main window
// ends the program when its event loop next runs, so any thread may ask.

// Asks the application to end. By default the quit is posted to the main
// thread's event loop; the shell or a test may install another handler.
void RequestApplicationTerminate();

using TTerminateRequestHandler = void (*)();
// Installs `handler` (null restores the default).
void SetTerminateRequestHandler(TTerminateRequestHandler handler);
