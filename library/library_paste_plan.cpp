/*
 * Checks the folder a library paste works in and turns the pasted objects into files of a library
 * folder. The writer gathers the base names of the folder's files in one list and adds each name
 * it writes, so later objects avoid the earlier ones. The content comes from the caller's
 * callback, which runs once for each path that can be created.
 */
#include "library/library_paste_plan.h"

#include <QDir>
#include <QFileInfo>

#include "foundation/folder_trees.h"
#include "foundation/path_macros.h"
#include "foundation/unique_names.h"
#include "library/library_side_files.h"
#include "platform/native_file_names.h"

namespace {

QString WithoutTrailingSlash(QString path) {
  while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
  return path;
}

// Compares whole components, with "\" counted as a separator: "a\..\b" is caught while "a..b"
// passes.
bool HasParentComponent(const QString& path) {
  QString p = path;
  p.replace(u'\\', u'/');
  return p.split(u'/').contains(QStringLiteral(".."));
}

}  // namespace

bool IsLibraryPasteWorkFolder(const QString& workFolder, const QString& tempFolder) {
  if (workFolder.isEmpty() || HasParentComponent(workFolder) || HasParentComponent(tempFolder))
    return false;
  const QString temp = WithoutTrailingSlash(NormalizePath(tempFolder));
  if (temp.isEmpty() || temp == QStringLiteral("/") || !temp.startsWith(u'/')) return false;
  const QString work = WithoutTrailingSlash(NormalizePath(workFolder));
  // The slash belongs to the prefix: for "/tmp" the folder "/tmp/x" passes, while "/tmp" itself
  // and "/tmpx" do not.
  return work.size() > temp.size() + 1 && work.startsWith(temp + u'/');
}

QStringList WriteLibraryPasteObjects(const std::vector<TLibraryPasteObject>& objects,
                                     const QString& targetFolder, const QString& firstName,
                                     const QString& schemeExtension,
                                     const QString& blockExtension,
                                     const std::function<void(size_t, const QString&)>& write) {
  QString folder = targetFolder;
  if (!folder.endsWith(u'/')) folder += u'/';
  QStringList names;
  QStringList files = FolderEntryNames(folder, TListedEntries::Files);
  files.sort();
  for (const QString& name : files) {
    if (name.startsWith(u'.')) continue;
    // Extensions are dropped, so a name is taken whatever kind of file holds it.
    names.append(LibraryBaseName(folder + name));
  }
  QStringList written;
  for (size_t i = 0; i < objects.size(); ++i) {
    const TLibraryPasteObject& object = objects[i];
    const QString extension = object.Subsystem ? schemeExtension : blockExtension;
    QString name;
    // The given first name is not made unique; if its file cannot be created, the object is
    // skipped.
    if (i == 0 && !firstName.isEmpty()) {
      name = SanitizeLibraryName(firstName);
    } else {
      bool found = false;
      name = QString::fromStdString(MakeUniqueName(
          &names, SanitizeLibraryName(object.Name).toStdString(), &found, nullptr, true));
    }
    const QString path = folder + name + u'.' + extension;
    if (!CanCreateFile(path)) continue;
    write(i, path);
    written.append(path);
    names.append(name);
  }
  return written;
}
