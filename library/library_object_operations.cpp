// Operations on whole library objects.

#include "library/library_object_operations.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include "foundation/file_helpers.h"
#include "foundation/folder_trees.h"
#include "foundation/program_folders.h"
#include "interface_texts/message_boxes.h"
#include "library/library_host.h"
#include "library/library_order_lists.h"
#include "library/library_side_files.h"
#include "library/library_text_files.h"
#include "library/list_view_data.h"
#include "platform/readable_file.h"
#include "service_api/autocomp_block_text.h"
#include "platform/file_system.h"
#include "platform/native_file_names.h"

namespace {

// Copies, moves, renames and deletes a library object as one unit: its main file or folder first,
// then the side files that share its name under other extensions. The operations on whole objects
// check their paths against the two library folders before they change anything, and gather later
// failures in one result. CopyLibraryObject and ReplaceLibraryMainFile share CopyLibraryMainFile,
// which keeps an old target aside until the new copy exists. Renaming goes on to the order lists
// of the folder, where default lists are read but user lists are written.
const char16_t* const kCopiedSideFiles[] = {u".bmp", u".b16", u".b32", u".ico", u".i16",
                                            u".i32", u".txt", u".cfd", u".cfg", u".pth"};
// Holds ".std" besides the extensions of the copied list, so that deleting an object leaves no
// marker behind. An extension added to one list usually belongs in the other too.
const char16_t* const kDeletedSideFiles[] = {u".bmp", u".b16", u".b32", u".ico", u".i16", u".i32",
                                             u".txt", u".cfd", u".cfg", u".std", u".pth"};

// Shows the hourglass while an operation runs.
class TLibraryBusyCursor {
 public:
  TLibraryBusyCursor() {
    // The override cursor belongs to the GUI application, so a process without one skips it. The
    // destructor makes the same test, which keeps set and restore in pairs on Qt's cursor stack.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~TLibraryBusyCursor() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      QGuiApplication::restoreOverrideCursor();
  }
};

// Compares whole components, so "a..b" passes while "a/../b" does not. Backslashes become slashes
// first, otherwise "a\..\b" would look like one harmless component.
bool HasDotComponent(const QString& path) {
  for (const QString& part : QString(path).replace(u'\\', u'/').split(u'/'))
    if (part == u"." || part == u"..") return true;
  return false;
}

// Compares text, so the caller passes both paths already cleaned and with forward slashes.
bool StrictlyInsideFolder(const QString& path, QString folder) {
  // Without this test an empty folder would become "/" below and match absolute paths that start
  // with a slash.
  if (folder.isEmpty()) return false;
  // The closing slash keeps siblings out: with "/lib" as folder, "/lib2/a" does not start with
  // "/lib/". The size test then refuses the folder itself.
  if (!folder.endsWith(u'/')) folder += u'/';
  return path.size() > folder.size() && path.startsWith(folder);
}

// A folder that is not set stays empty, which StrictlyInsideFolder answers with false.
QString LibraryFolderRoot(TDualString& folder) {
  const QString path = folder.GetUnicode();
  return path.isEmpty() ? QString() : QDir::cleanPath(path);
}

// A path refused by every operation.
bool RefusedLibraryPath(const QString& path) { return path.isEmpty() || HasDotComponent(path); }

QString SideFileOf(const QString& mainPath, const char16_t* extension) {
  return ReplaceLibraryExtension(mainPath, QString::fromUtf16(extension));
}

// A missing file counts as success; false means that the entry is there and could not be removed.
bool RemoveIfPresent(const QString& path) {
  const QString existing = ExistingLibraryPath(path);
  return existing.isEmpty() || RemoveFileEntry(existing);
}

// A free name beside `path` for the old target while its replacement is
// written.
QString AsideNameFor(const QString& path) {
  // Takes the first number not in use: with "a.old0" present, the old target "a" goes to "a.old1".
  for (int n = 0;; ++n) {
    const QString candidate = path + QStringLiteral(".old") + QString::number(n);
    if (!PathLeadsToEntry(candidate)) return candidate;
  }
}

// Copies (or moves) the main file; the old target stays until the new
// copy exists, and a move deletes its source only after that.
bool CopyLibraryMainFile(const QString& source, const QString& target, bool move) {
  // An object without a main file is no error here, so CopyLibraryObject still goes on to its side
  // files. Callers that need the file must test for it themselves.
  if (!PathLeadsToEntry(source)) return true;
  {
    // Opening the source proves it readable before the target is touched. The inner block closes
    // the file again before the copy starts.
    QFile readable;
    if (!OpenReadableFile(readable, source)) return false;
  }
  // Source and target may be one file under two spellings. Going on would rename the source aside
  // and leave nothing to copy. A missing target has an empty canonical path and so does not match.
  if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath()) return true;
  QString aside;
  if (PathLeadsToEntry(target)) {
    aside = AsideNameFor(target);
    if (!QFile::rename(target, aside)) return false;
  }
  // Success needs both the reported result and an entry really present under the target name.
  const bool copied = CopyAutocompBlockFile(source, target) && PathLeadsToEntry(target);
  if (!copied) {
    // Whatever part of the copy was written must go first, because QFile::rename does not
    // overwrite an existing file and the old target could not get its name back.
    if (PathLeadsToEntry(target)) RemoveFileEntry(target);
    if (!aside.isEmpty()) QFile::rename(aside, target);
    return false;
  }
  bool ok = aside.isEmpty() || RemoveFileEntry(aside);
  if (move) ok = DeleteAutocompBlockFile(source) && ok;
  return ok;
}

}  // namespace

// The component test comes before cleanPath, which would fold ".." away and hide it. Relative
// paths are refused, since they depend on the current folder.
bool IsInsideLibraryFolders(const QString& path) {
  if (RefusedLibraryPath(path) || !QDir::isAbsolutePath(path)) return false;
  const QString clean = QDir::cleanPath(path);
  return StrictlyInsideFolder(clean, LibraryFolderRoot(ProgramFolders.BlockLibrary)) ||
         StrictlyInsideFolder(clean, LibraryFolderRoot(ProgramFolders.BlockPanel));
}

// Looks at three names, whatever the kind of the new object: the bare name, the scheme file and
// the block file. A folder and a block may therefore not share a name.
bool CheckLibraryNameFree(bool isFolder, const QString& newPath, bool showMessage) {
  QStringList taken;
  if (isFolder) {
    // Slashes at the end go first, otherwise the extensions would be added behind the slash. They
    // are appended, not substituted, so a dot in a folder name stays part of it.
    QString folder = newPath;
    while (folder.endsWith(u'/')) folder.chop(1);
    taken = {folder, folder + SchemeExtensionWithDot(), folder + BlockExtensionWithDot()};
  } else {
    taken = {ReplaceLibraryExtension(newPath, QString()),
             ReplaceLibraryExtension(newPath, SchemeExtensionWithDot()),
             ReplaceLibraryExtension(newPath, BlockExtensionWithDot())};
  }
  bool free = true;
  for (int i = 0; i < taken.size() && free; ++i) {
    const QString existing = ExistingLibraryPath(taken[i]);
    if (existing.isEmpty()) continue;
    // The first candidate names a folder, the others files.
    const bool isDir = IsFolderPath(existing);
    // An entry of the other kind does not count: a plain file without extension leaves the bare
    // name free, and so does a folder whose name ends in the block extension.
    free = i == 0 ? !isDir : isDir;
  }
  if (!free && showMessage) {
    // The string must live until the message call returns, because the placeholder array keeps
    // only a pointer into it.
    const std::string name = ReplaceLibraryExtension(newPath, QStringLiteral(".*")).toUtf8().toStdString();
    const char* const placeholders[] = {"%NAME", name.c_str(), nullptr};
    MessageBoxByKeyFmt(48, "Library_BlockOrLibExists",
                       u"Блок или библиотека с таким именем уже существуют:\n%NAME", placeholders);
  }
  return free;
}

bool CopyLibraryObject(const QString& sourcePath, const QString& targetPath, bool move,
                       bool* isFolder) {
  const bool folder = IsFolderPath(sourcePath);
  // Set before the checks, so the caller learns the kind even when the operation is refused.
  if (isFolder) *isFolder = folder;
  // The source of a copy may lie anywhere, but the target must be inside the library folders. A
  // move also removes its source, hence the stricter test that follows.
  if (RefusedLibraryPath(sourcePath) || !IsInsideLibraryFolders(targetPath)) return false;
  if (move && !IsInsideLibraryFolders(sourcePath)) return false;
  TLibraryBusyCursor busy;
  bool ok;
  if (folder) {
    // A folder never goes into itself or one of its own sub-folders.
    const QString source = QDir::cleanPath(sourcePath) + u'/';
    // The slash at the end of the source separates "/lib/A/B", which is refused, from "/lib/AB",
    // which is allowed. The second comparison catches the folder itself, whose cleaned path has no
    // slash at its end.
    if (QDir::cleanPath(targetPath).startsWith(source) || QDir::cleanPath(targetPath) + u'/' == source)
      return false;
    ok = move ? MoveFolderTree(sourcePath, targetPath) : CopyFolderTree(sourcePath, targetPath, false);
  } else {
    ok = CopyLibraryMainFile(sourcePath, targetPath, move);
  }
  // A failed move leaves the object whole where it was.
  if (move && !ok) return false;
  // The call stands left of "&& ok", so the remaining side files are still tried after one has
  // failed.
  for (const char16_t* extension : kCopiedSideFiles)
    ok = CopyObjectSideFile(sourcePath, targetPath, QString::fromUtf16(extension), move) && ok;
  if (move) ok = CopyObjectSideFile(sourcePath, targetPath, QString::fromUtf16(kSideStandard), true) && ok;
  return ok;
}

bool ReplaceLibraryMainFile(const QString& sourcePath, const QString& targetPath) {
  if (RefusedLibraryPath(sourcePath) || !IsInsideLibraryFolders(targetPath)) return false;
  // CopyLibraryMainFile reports success for a missing source, so the file has to be checked here.
  // Folders are refused as well.
  if (!IsRegularFilePath(sourcePath)) return false;
  // The shared copy routine would return true for the same file without copying anything, while
  // this operation answers false.
  if (PathLeadsToEntry(targetPath) &&
      QFileInfo(sourcePath).canonicalFilePath() == QFileInfo(targetPath).canonicalFilePath())
    return false;
  TLibraryBusyCursor busy;
  return CopyLibraryMainFile(sourcePath, targetPath, false);
}

bool CopyObjectSideFile(const QString& sourcePath, const QString& targetPath,
                        const QString& extension, bool move) {
  const QString source = ExistingLibraryPath(ReplaceLibraryExtension(sourcePath, extension));
  // Objects rarely have the full set of side files, so a missing one is success.
  if (source.isEmpty()) return true;
  const QString target = ReplaceLibraryExtension(targetPath, extension);
  if (!IsInsideLibraryFolders(target)) return false;
  if (move) return MoveFileReplacing(source, target);
  // QFile::copy fails when the target exists, so the old side file has to go first.
  if (PathLeadsToEntry(target) && !RemoveFileEntry(target)) return false;
  return QFile::copy(source, target);
}

bool RenameObjectSideFile(const QString& sourcePath, const QString& targetPath,
                          const QString& extension) {
  const QString source = ExistingLibraryPath(ReplaceLibraryExtension(sourcePath, extension));
  if (source.isEmpty()) return true;
  return MoveFileReplacing(source, ReplaceLibraryExtension(targetPath, extension));
}

// Renames the main entry first and stops if that fails, so side files and order lists change only
// after the object has its new name.
bool RenameLibraryObject(const QString& mainPath, const QString& newBaseName) {
  if (!IsPlainLibraryName(newBaseName) || !IsInsideLibraryFolders(mainPath)) return false;
  const QFileInfo info(mainPath);
  const bool folder = info.isDir();
  const QString parent = info.path() + u'/';
  // A file keeps its last extension: "Pump.sch" renamed to "Valve" becomes "Valve.sch". A folder
  // gets the new name alone, even if its old name holds a dot.
  const QString suffix = folder || info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
  const QString newPath = parent + newBaseName + suffix;
  if (!IsInsideLibraryFolders(newPath)) return false;
  if (folder) {
    if (!QDir().rename(mainPath, newPath)) return false;
  } else if (!MoveAutocompBlockFile(mainPath, newPath)) {
    return false;
  }
  // The object already has its new name here. A side file that cannot follow turns the result
  // false but does not stop the other steps.
  bool ok = true;
  for (const char16_t* extension : kCopiedSideFiles)
    ok = RenameObjectSideFile(mainPath, newPath, QString::fromUtf16(extension)) && ok;
  // The results of this step and of the order lists are not part of the return value; a folder
  // without order lists is normal.
  RemoveIfPresent(SideFileOf(mainPath, kSideStandard));
  RenameInOrderLists(mainPath, newBaseName);
  return ok;
}

// Replaces the first line that names the object, ignoring case and outer blanks. False means no
// list or no such line, and then nothing is written.
bool RenameInOrderList(const QString& oldName, const QString& newName,
                       const QString& defaultListPath, const QString& userListPath) {
  // The user list wins over the default list when both exist.
  QString source = ExistingLibraryPath(userListPath);
  if (source.isEmpty()) source = ExistingLibraryPath(defaultListPath);
  if (source.isEmpty()) return false;
  QStringList lines = ReadLibraryLines(source);
  bool replaced = false;
  for (QString& line : lines) {
    if (line.trimmed().compare(oldName, Qt::CaseInsensitive) != 0) continue;
    line = newName;
    replaced = true;
    break;
  }
  if (!replaced) return false;
  // The result goes to the user list even when the lines came from the default list, so the
  // default file stays as it was and a user list appears beside it.
  WriteLibraryLines(userListPath, lines);
  return true;
}

bool RenameInOrderLists(const QString& oldMainPath, const QString& newBaseName) {
  const QFileInfo info(oldMainPath);
  const QDir folder = info.dir();
  const QString oldName = LibraryBaseName(oldMainPath);
  // The folder's own order is kept in "order.def" and "order.lst"; the loops below handle the
  // named pairs, ".ord" as default and ".oru" as user list.
  bool any = RenameInOrderList(oldName, newBaseName, folder.filePath(QStringLiteral("order.def")),
                               folder.filePath(QStringLiteral("order.lst")));
  QStringList done;
  for (const QString& file : LibraryFolderEntries(folder.path(), false)) {
    if (!file.endsWith(QStringLiteral(".oru"), Qt::CaseInsensitive)) continue;
    const QString stem = file.chopped(4);
    if (RenameInOrderList(oldName, newBaseName, folder.filePath(stem + QStringLiteral(".ord")),
                          folder.filePath(file))) {
      // Remembers the pairs already changed, in lower case so that "Main.oru" and "main.ord" count
      // as one pair.
      done.append(FileNameInLowerCase(stem));
      any = true;
    }
  }
  // The second pass finds default lists that have no user list yet. Without the test against the
  // finished stems, a pair could be edited twice and a second matching line renamed too.
  for (const QString& file : LibraryFolderEntries(folder.path(), false)) {
    if (!file.endsWith(QStringLiteral(".ord"), Qt::CaseInsensitive)) continue;
    const QString stem = file.chopped(4);
    if (done.contains(FileNameInLowerCase(stem))) continue;
    // The call comes before "|| any"; the other way round, one earlier success would keep the
    // remaining lists from being updated.
    any = RenameInOrderList(oldName, newBaseName, folder.filePath(file),
                            folder.filePath(stem + QStringLiteral(".oru"))) ||
          any;
  }
  return any;
}

bool DeleteObjectSideFile(const TListViewData& item, const QString& extension) {
  const QString side = ExistingLibraryPath(ObjectSideFileName(item.FullPath, item.IsFolder, extension));
  if (side.isEmpty()) return true;
  return IsInsideLibraryFolders(side) && RemoveFileEntry(side);
}

bool DeleteLibraryObject(const TListViewData& item) {
  if (!IsInsideLibraryFolders(item.FullPath)) return false;
  TLibraryBusyCursor busy;
  bool ok = true;
  const QFileInfo info(item.FullPath);
  // Goes by what is on disk, not by the item's folder flag. An object that has already vanished
  // leaves the result true, and its side files are still cleared.
  if (info.isDir()) {
    ok = DeleteFolderTree(item.FullPath, true);
  } else if (info.exists()) {
    ok = DeleteAutocompBlockFile(item.FullPath);
  }
  for (const char16_t* extension : kDeletedSideFiles)
    ok = DeleteObjectSideFile(item, QString::fromUtf16(extension)) && ok;
  return ok;
}

bool DeleteDuplicateSideFile(const QString& objectPath, const QString& linkTargetPath,
                             const QString& extension) {
  const QString own = ExistingLibraryPath(ReplaceLibraryExtension(objectPath, extension));
  const QString target = ExistingLibraryPath(ReplaceLibraryExtension(linkTargetPath, extension));
  // A file missing on either side, or different contents, means there is no duplicate and counts
  // as success. Only the object's own file is ever removed, not the one of the link target.
  if (own.isEmpty() || target.isEmpty() || !SameFileContents(own, target)) return true;
  return IsInsideLibraryFolders(own) && RemoveFileEntry(own);
}
