#pragma once
// Qt's own file dialogs, as the program shows them (QFileDialog as a
// widget): the dates and sizes of their file list follow the interface
// language's locale (QtDialogLocale), not the process's C locale, and the
// list's columns and the places beside it take the width of what they show
// once a folder is read, so that no name, size or date is cut. Installed
// once for the application; main thread only.

void InstallFileDialogLooks();
