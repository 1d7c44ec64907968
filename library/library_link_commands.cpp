#include "library/library_link_commands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "foundation/library_links.h"
#include "foundation/path_macros.h"
#include "library/library_object_operations.h"
#include "library/library_side_files.h"
#include "platform/readable_file.h"
#include "platform/file_system.h"

namespace {

constexpr char kLinkFileBom[] = "\xEF\xBB\xBF";

// Writes the whole file or leaves what stood there.
bool WriteWholeLibraryFile(const QString& fileName, const std::string& bytes) {
  return ReplaceWholeFile(fileName, QByteArray(bytes.data(), qsizetype(bytes.size())));
}

bool SameFileBytes(const QString& first, const QString& second) {
  QFile a, b;
  if (!OpenReadableFile(a, first) || !OpenReadableFile(b, second)) return false;
  if (a.size() != b.size()) return false;
  constexpr qint64 kChunk = 64 * 1024;
  while (!a.atEnd()) {
    if (a.read(kChunk) != b.read(kChunk)) return false;
  }
  return true;
}

// Deletes the file when it is there; false when it stays.
bool RemoveLibraryFile(const QString& path) {
  if (!QFileInfo::exists(path)) return true;
  return IsInsideLibraryFolders(path) && QFile::remove(path);
}

bool SameObjectName(const QString& first, const QString& second) {
  return ReplaceLibraryExtension(first, QString())
             .compare(ReplaceLibraryExtension(second, QString()), Qt::CaseInsensitive) == 0;
}

// Whether `path` is one of the object's files, however either is spelled:
// doubled separators, "." and ".." parts, and a path that is a symbolic link
// to one of them (or lies in a linked folder) all name the same file.
bool IsAmongObjectFiles(const QString& path, const QString& objectPath) {
  const QString plainObject = QDir::cleanPath(QFileInfo(objectPath).absoluteFilePath());
  if (SameObjectName(QDir::cleanPath(QFileInfo(path).absoluteFilePath()), plainObject)) return true;
  // The object's own files lie beside it: only its folder is resolved.
  const QFileInfo object(plainObject);
  const QString objectFolder = object.dir().canonicalPath();
  const QString real = QFileInfo(path).canonicalFilePath();
  return !real.isEmpty() && !objectFolder.isEmpty() &&
         SameObjectName(real, objectFolder + u'/' + object.fileName());
}

}  // namespace

std::string LibraryLinkFileBytes(const QString& targetPath) {
  // Written in its plain form: doubled separators and "." parts would
  // make another text each time the link is read and written again, and
  // blanks at the ends are no part of what a link reads.
  // A relative name is taken as a link's reader takes it.
  // Taken as the reader takes it (separators, a relative name, the letter
  // case of an existing file); trimming can leave a separator at the end,
  // cleaning a blank or a relative name ("."): until nothing changes, within
  // a few rounds.
  QString plain = targetPath;
  for (int round = 0; round < 8; ++round) {
    QString next = ExpandPath(plain);
    // Each change shortens the text or only turns separators, so this ends.
    for (QString cleaned = QDir::cleanPath(next).trimmed(); cleaned != next;
         cleaned = QDir::cleanPath(next).trimmed())
      next = cleaned;
    if (next == plain) break;
    plain = next;
  }
  const QString stored = CollapsePathMacros(plain, false, QString(), false).trimmed();
  return std::string(kLinkFileBom) + stored.toUtf8().toStdString() + "\n";
}

QString LinkChoiceTarget(const QString& chosen) {
  if (chosen.isEmpty()) return QString();
  if (QFileInfo(chosen).suffix().compare(QStringLiteral("pth"), Qt::CaseInsensitive) != 0) return chosen;
  return ResolveLibraryLink(chosen);
}

TLinkCommandResult WriteLibraryLink(const QString& linkFile, const QString& targetPath) {
  if (!IsInsideLibraryFolders(linkFile)) return TLinkCommandResult::Refused;
  return WriteWholeLibraryFile(linkFile, LibraryLinkFileBytes(targetPath)) ? TLinkCommandResult::Done
                                                                          : TLinkCommandResult::WriteFailed;
}

TLinkCommandResult ReplaceLibraryObjectWithLink(const QString& objectPath, const QString& targetPath) {
  // A target among the object's own files would go with them.
  if (targetPath.isEmpty() || IsAmongObjectFiles(targetPath, objectPath)) return TLinkCommandResult::Nothing;
  if (!IsInsideLibraryFolders(objectPath)) return TLinkCommandResult::Refused;
  const TLinkCommandResult written =
      WriteLibraryLink(ReplaceLibraryExtension(objectPath, QString::fromUtf16(kSideLink)), targetPath);
  // Without its link the object keeps its content.
  if (written != TLinkCommandResult::Done) return written;
  bool removed = true;
  for (const char* extension : {".zpx", ".blk"})
    removed = RemoveLibraryFile(ReplaceLibraryExtension(objectPath, QLatin1String(extension))) && removed;
  const TObjectConfigFiles configs = ObjectConfigFileNames(objectPath);
  if (QFileInfo::exists(configs.CfgPath) && SameFileBytes(configs.CfgPath, configs.CfdPath))
    removed = RemoveLibraryFile(configs.CfgPath) && removed;
  // Icons and a description of the link's own stay beside it.
  for (const char* extension : {".bmp", ".b16", ".b32", ".ico", ".i16", ".i32", ".txt"}) {
    const QString own = ReplaceLibraryExtension(objectPath, QLatin1String(extension));
    const QString target = ReplaceLibraryExtension(targetPath, QLatin1String(extension));
    if (QFileInfo::exists(own) && QFileInfo::exists(target) && SameFileBytes(own, target))
      removed = RemoveLibraryFile(own) && removed;
  }
  return removed ? TLinkCommandResult::Done : TLinkCommandResult::DeleteFailed;
}

TLinkCommandResult ToggleLibraryStandardMark(const QString& mainPath, bool isFolder, bool* standard) {
  const QString mark = ObjectSideFileName(mainPath, isFolder, QString::fromUtf16(kSideStandard));
  const bool marked = QFileInfo::exists(mark);
  if (standard) *standard = marked;
  if (!IsInsideLibraryFolders(mark)) return TLinkCommandResult::Refused;
  if (marked) {
    if (!QFile::remove(mark)) return TLinkCommandResult::DeleteFailed;
  } else if (!WriteWholeLibraryFile(mark, std::string(kLinkFileBom) + "std")) {
    return TLinkCommandResult::WriteFailed;
  }
  if (standard) *standard = !marked;
  return TLinkCommandResult::Done;
}
