#pragma once
// New names in a library folder: a name that clashes (letter case ignored)
// with a taken one gets the smallest free number after its base, counted
// over every taken name of the same base ("Sys", "Sys1", "Sys3" make
// "Sys2").

#include <QString>
#include <QStringList>

QString MakeUniqueLibraryName(const QString& name, const QStringList& taken);

// The names a new object of `folder` must not take: `listed` (the captions'
// folder names of a window's list) and the folder's sub-folders on disk.
QStringList TakenLibraryNames(const QString& folder, const QStringList& listed);
