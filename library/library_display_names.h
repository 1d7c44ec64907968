#pragma once
// Display names of library folders ("libname.lst": the first line, cut to
// 80 characters and trimmed) and the captions that pair a display name with
// the folder's own name, "Математика (\Math)".

#include <QString>
#include <QStringList>

QString ReadLibraryDisplayName(const QString& folder, QStringList* lines = nullptr);
bool WriteLibraryDisplayName(const QString& folder, const QString& name, QStringList* lines = nullptr);

// The folder name alone when the display name is empty, else
// display name + " (\" + folder name + ")".
QString MakeDisplayNodeText(const QString& folderName, const QString& displayName);
// The folder name of such a caption (a plain name comes back unchanged).
QString FolderNameOfNodeText(const QString& text);
