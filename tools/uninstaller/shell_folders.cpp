#include "tools/uninstaller/shell_folders.h"

#include <QDir>
#include <QStandardPaths>

#include <cstdlib>

#include "foundation/document_opening.h"
#include "foundation/program_folders.h"
#include "platform/native_file_names.h"
#include "tools/uninstaller/folder_helpers.h"

namespace uninstaller {

QString GetShellFolder(TShellFolder folder) {
  switch (folder) {
    case TShellFolder::ProgramFiles: return QStringLiteral("/opt");
    case TShellFolder::CommonDocuments: return QStringLiteral("/usr/local/share");
    case TShellFolder::CommonAppData: return QStringLiteral("/var/lib");
    case TShellFolder::Personal: {
      QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
      if (documents.isEmpty()) documents = QDir::homePath();
      while (documents.size() > 1 && documents.endsWith(u'/')) documents.chop(1);
      return documents;
    }
  }
  return {};
}

QString SystemTempPath() {
  // Under its own bytes (Qt's name of a TMPDIR that is not UTF-8 would
  // name another folder); as given when it does not exist.
  QString temp = SystemTempFolderName();
  if (temp.isEmpty()) {
    const char* given = std::getenv("TMPDIR");
    temp = QDir::cleanPath(given && *given ? FileNameFromNative(given) : QStringLiteral("/tmp"));
  }
  while (temp.size() > 1 && temp.endsWith(u'/')) temp.chop(1);
  return temp;
}

QString ProductTempFolder() { return UserTempFolder(); }

void ExploreFolder(const QString& path) {
  QString p = path;
  while (p.size() > 1 && p.endsWith(u'/')) p.chop(1);
  if (p.isEmpty()) return;
  while (!FolderExists(p)) {
    const qsizetype slash = p.lastIndexOf(u'/');
    QString parent = slash < 0 ? QString() : p.left(slash);
    if (slash == 0) parent = QStringLiteral("/");
    if (parent.isEmpty() || parent == p) break;
    p = parent;
  }
  DocumentOpener()->ExploreFolder(p);
}

}  // namespace uninstaller
