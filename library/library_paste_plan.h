#pragma once
// The file names of a paste into the block library: one file per top-level
// object of the pasted scheme, and the rule that keeps the paste's work
// folder inside the temporary folder (the paste deletes it afterwards).

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// True when `workFolder` may serve a paste and be deleted after it: a
// strict sub-folder of the non-empty `tempFolder`, without ".." components.
bool IsLibraryPasteWorkFolder(const QString& workFolder, const QString& tempFolder);

struct TLibraryPasteObject {
  QString Name;
  bool Subsystem = false;
};

// Writes the objects in order into `targetFolder`: the first under
// `firstName` when one is given (made safe), every other under its own
// name made safe and unique against the base names of the folder's files
// (letter case ignored) and of the files written before it. An object whose
// file exists or cannot be made is skipped. `write` writes object `index`
// to `path`. Gives the paths handed to `write`.
QStringList WriteLibraryPasteObjects(const std::vector<TLibraryPasteObject>& objects,
                                     const QString& targetFolder, const QString& firstName,
                                     const QString& schemeExtension,
                                     const QString& blockExtension,
                                     const std::function<void(size_t index, const QString& path)>& write);
