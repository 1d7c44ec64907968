// Library objects and their side files.

#include "library/library_side_files.h"
#include "platform/file_system.h"

#include <QFileInfo>

#include <algorithm>

namespace {

constexpr char16_t kLibraryNameReplaced[] = u"<>/|:$*?.%\\\"'";

// A point before the last separator belongs to a folder name: "/a.b/c" gives -1, "/a.b/c.d" gives
// the second point. Both kinds of slash count as separators.
qsizetype LibraryExtensionStart(const QString& path) {
  const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
  const qsizetype dot = path.lastIndexOf(u'.');
  return dot > slash ? dot : -1;
}

}  // namespace

QString ReplaceLibraryExtension(const QString& path, const QString& extension) {
  const qsizetype dot = LibraryExtensionStart(path);
  return (dot < 0 ? path : path.left(dot)) + extension;
}

// A point at the very start does not begin an extension, so ".std" stays whole, while "a.b.c"
// gives "a.b".
QString LibraryBaseName(const QString& path) {
  QString name = path;
  while (name.endsWith(u'/')) name.chop(1);
  name = name.mid(name.lastIndexOf(u'/') + 1);
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot > 0 ? name.left(dot) : name;
}

// Trailing slashes go first, so that "/lib/Sys/" with ".cfg" gives "/lib/Sys.cfg" and not a file
// inside the folder.
QString ObjectSideFileName(const QString& mainPath, bool isFolder, const QString& extension) {
  if (isFolder) {
    QString folder = mainPath;
    while (folder.endsWith(u'/')) folder.chop(1);
    return folder + extension;
  }
  return ReplaceLibraryExtension(mainPath, extension);
}

// Whether the path is a folder is asked of the disk, and that answer picks the naming rule for
// both files.
TObjectConfigFiles ObjectConfigFileNames(const QString& mainPath) {
  TObjectConfigFiles files;
  files.IsFolder = IsFolderPath(mainPath);
  files.CfdPath = ObjectSideFileName(mainPath, files.IsFolder, QString::fromUtf16(kSideConfigDefault));
  files.CfgPath = ObjectSideFileName(mainPath, files.IsFolder, QString::fromUtf16(kSideConfigUser));
  return files;
}

// Replaces character by character, so the length stays and different names can become equal: "a:b"
// and "a.b" both give "a_b".
QString SanitizeLibraryName(const QString& name) {
  QString result = name;
  const QString replaced = QString::fromUtf16(kLibraryNameReplaced);
  for (QChar& c : result)
    if (replaced.contains(c)) c = u'_';
  return result;
}

bool IsPlainLibraryName(const QString& name) {
  if (name.trimmed().isEmpty() || name == u"." || name == u"..") return false;
  // NUL is tested separately because the replaced set does not contain it.
  return SanitizeLibraryName(name) == name && !name.contains(QChar(0));
}
