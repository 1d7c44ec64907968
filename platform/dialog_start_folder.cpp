/*
 * Tests each candidate folder in turn; a relative path is refused because it would depend on the
 * current folder, and the home folder is returned without any test.
 */
#include "platform/dialog_start_folder.h"
#include "platform/file_system.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
bool UsableFolder(const QString& folder) {
  return !folder.isEmpty() && QFileInfo(folder).isAbsolute() && IsFolderPath(folder);
}
}  // namespace

QString DialogStartFolder(const QString& own, const QString& last) {
  if (UsableFolder(own)) return own;
  if (UsableFolder(last)) return last;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return UsableFolder(documents) ? documents : QDir::homePath();
}
