/*
 * File services for the rest of the program: the read-only state, deletion, listing, full paths
 * and the writing of text lines. Permissions are judged by the owner's write bit. Listings are
 * built by appending to the caller's list, with folder names joined by backslashes. Text is
 * written to a temporary file that replaces the target as the last step, so a failure before that
 * leaves the old file as it was.
 */
#include "file_helpers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "foundation/utf_codec.h"
#include "library_files.h"
#include "platform/native_file_names.h"
#include "platform/save_temp_file.h"
#include "service_table.h"
#include "text_helpers.h"

namespace wv3 {

namespace {
// Gives false both for a name that has no native form and for a failed stat, so callers treat the
// two alike.
bool StatWv3File(const QString& fileName, struct stat* info) {
  const QByteArray path = NativeFileName(fileName);
  return !path.isEmpty() && ::stat(path.constData(), info) == 0;
}

// The lines up to the last one that is not blank.
qsizetype MeaningfulLineCount(const QStringList& lines) {
  qsizetype n = lines.size();
  while (n > 0 && TrimControlsAndBlanks(lines[n - 1]).isEmpty()) --n;
  return n;
}

// Blank lines at the end are ignored, so "a", "b", "" equals "a", "b"; a blank line in the middle
// counts, and the rest must match exactly.
bool SameMeaningfulLines(const QStringList& a, const QStringList& b) {
  const qsizetype n = MeaningfulLineCount(a);
  if (n != MeaningfulLineCount(b)) return false;
  for (qsizetype i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}
}  // namespace

void SetFileReadOnly(const QString& fileName, bool readOnly) {
  struct stat info {};
  if (!StatWv3File(fileName, &info)) return;
  const bool isReadOnly = (info.st_mode & S_IWUSR) == 0;
  if (isReadOnly == readOnly) return;
  // Going read-only clears all three write bits, but going back sets the owner's alone: 0664
  // becomes 0444 and then 0644.
  const mode_t mode = readOnly ? (info.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH))
                               : (info.st_mode | S_IWUSR);
  ::chmod(NativeFileName(fileName).constData(), mode & 07777);
}

// A file that can't be examined, a missing one included, counts as read-only.
bool IsFileReadOnly(const QString& fileName) {
  struct stat info {};
  if (!StatWv3File(fileName, &info)) return true;
  return (info.st_mode & S_IWUSR) == 0;
}

// When the removal fails, a file that was read-only stays writable.
bool DeleteFileForced(const QString& fileName) {
  struct stat info {};
  if (StatWv3File(fileName, &info) && (info.st_mode & S_IWUSR) == 0)
    SetFileReadOnly(fileName, false);
  return QFile::remove(fileName);
}

void ListFilesInFolder(QStringList* list, const QString& folder, const QString& mask,
                       const QString& prefix) {
  if (!list) return;
  QDir dir(folder);
  dir.setNameFilters({mask.isEmpty() ? QStringLiteral("*") : mask});
  dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
  dir.setSorting(QDir::Name);
  for (const QString& name : dir.entryList())
    if (!name.startsWith(u'.')) list->append(prefix + name);
}

void ListFilesRecursive(QStringList* list, const QString& folder, const QString& mask,
                        const QString& prefix, bool recursive) {
  ListFilesInFolder(list, folder, mask, prefix);
  if (!recursive) return;
  QDir dir(folder);
  dir.setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
  dir.setSorting(QDir::Name);
  for (const QFileInfo& sub : dir.entryInfoList()) {
    // Links to folders are not entered, so a link pointing back up the tree can't make the
    // recursion endless.
    if (sub.fileName().startsWith(u'.') || sub.isSymLink()) continue;
    ListFilesRecursive(list, sub.filePath(), mask, prefix + sub.fileName() + u'\\', true);
  }
}

std::unique_ptr<QStringList> FindFiles(const QString& folder, const QString& mask,
                                       bool recursive) {
  auto list = std::make_unique<QStringList>();
  ListFilesRecursive(list.get(), folder, mask, QString(), recursive);
  // No match gives a null pointer and not an empty list, so callers must test it.
  if (list->isEmpty()) list.reset();
  return list;
}

QString FullFilePathW(const QString& fileName) {
  ZPX_WCHAR* full = Svc.zpxGetFullFilePathW(UStrChars(fileName), nullptr, nullptr);
  if (!full) return QString();
  const QString path = UStrFromChars(full);
  Svc.zpxFree(full);
  return path;
}

// Returns true without writing when the present lines already match.
bool WriteLinesIfChanged(const QString& fileName, const QStringList* lines, bool onlyIfChanged) {
  if (fileName.isEmpty() || !lines) return false;
  if (onlyIfChanged && QFileInfo(fileName).isFile()) {
    QStringList present;
    if (LoadUtf8Lines(&present, fileName, false) && SameMeaningfulLines(present, *lines))
      return true;
  }
  QByteArray bytes("\xEF\xBB\xBF");
  for (const QString& line : *lines) {
    bytes += line.toUtf8();
    bytes += "\r\n";
  }
  // Made new beside the target and renamed over it: a link at the name is
  // replaced, never written through, and what a killed write left there
  // goes with the next write.
  TSaveTempFile file;
  if (!file.Create(fileName)) return false;
  struct stat old {};
  if (::fstatat(file.FolderFd(), file.TargetName().constData(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
    // A folder at the target name is refused. A regular file hands its permission bits on to the
    // new one; a link does not.
    if (S_ISDIR(old.st_mode)) return false;
    if (S_ISREG(old.st_mode)) ::fchmod(file.Fd(), old.st_mode & 0777);
  }
  const char* data = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    // A write may take just part of the data, so the loop continues from where it stopped and
    // tries again after a signal.
    const ssize_t n = ::write(file.Fd(), data, size_t(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    left -= n;
  }
  // The data is flushed to disk before the new file takes the name.
  return ::fsync(file.Fd()) == 0 && file.PlaceOverTarget();
}

}  // namespace wv3
