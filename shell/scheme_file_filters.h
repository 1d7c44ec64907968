#pragma once
// The file-type filters of the main window's scheme file dialogs, in Qt's
// form ("Word (*.a *.b);;Word (*)"): schemes are binary ".zpx" files and
// text schemes (".txt", as the examples are kept).

#include <QString>

// Opening: the schemes in both forms first, then every file.
QString SchemeOpenDialogFilter();
// Saving: the ".zpx" scheme file.
QString SchemeSaveDialogFilter();
