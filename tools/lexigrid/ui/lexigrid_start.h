#pragma once
// Program start of the table editor: message boxes on screen, the main
// window from the command line, and the event loop until it closes. A
// termination signal closes the window as its close box would (unsaved
// changes are asked about first).

class QApplication;

namespace lexigrid {

int RunLexigrid(QApplication& application);

}  // namespace lexigrid
