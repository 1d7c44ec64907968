#pragma once
// Program start of the table editor: message boxes on screen, the main
// window from the command line, and the event loop until it closes. A
// termination signal closes the window as its close box would (unsaved
// changes are asked about first).

#include <QStringList>

class QApplication;

namespace lexigrid {

// `arguments` are the command line with argv[0], each under its own bytes.
int RunLexigrid(QApplication& application, const QStringList& arguments);

}  // namespace lexigrid
