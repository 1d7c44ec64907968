#pragma once
// File names as the system holds them: bytes, which need not be UTF-8. A
// name the system or the user hands over (a command-line argument, an
// environment variable, an entry of a folder) becomes text by UTF-8, and
// each byte that is no part of a valid UTF-8 sequence is kept as the lone
// surrogate U+DC80..U+DCFF of its value; such a text goes back to the
// system as the very bytes it came from. Qt's own file-name conversions
// would turn those bytes into U+FFFD and so name another file: the
// program's file calls take their names through these.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

#include <string>

// The bytes of the name (UTF-8; a kept byte as itself).
QByteArray NativeFileName(const QString& name);
// The name of those bytes: NativeFileName gives them back unchanged.
QString FileNameFromNative(const QByteArray& bytes);
QString FileNameFromNative(const char* bytes);
// Whether the name holds a byte that is not UTF-8.
bool HoldsNonUtf8Bytes(const QString& name);
// The name in upper case with every kept byte left as it is (QString's own
// case conversions turn such a byte into U+FFFD).
QString FileNameInUpperCase(const QString& name);
// The same in lower case.
QString FileNameInLowerCase(const QString& name);
// The name Qt gives the entry of these bytes (its file dialogs, its folder
// listings): U+FFFD for what is not UTF-8, a name that leads to no file.
QString QtFileName(const QString& name);
// A path as Qt names it turned back into the system's bytes: each part that
// holds U+FFFD and leads nowhere as spelled is the first entry of its folder
// (in byte order) that Qt names so; a part no entry matches (the new file
// of a save) stays as it is.
QString FileNameOfQtName(const QString& qtName);
// The name as messages show it, in UTF-8: a kept byte is written "\xE9".
std::string ShownFileName(const QString& name);
// The same for a window: a caption, a menu item or a message box.
QString ShownFileNameText(const QString& name);

// The calls below look at the file system under a name's own bytes.

// True when the path leads to a regular file (links followed): no folder,
// pipe, device or socket.
bool IsRegularFilePath(const QString& path);
// True when the path leads to anything (links followed; a dangling link is
// no entry here).
bool PathLeadsToEntry(const QString& path);
// The path with every link, "." and ".." resolved, under the bytes the
// system holds; empty when it leads nowhere.
QString CanonicalPath(const QString& path);
// The working folder under its own bytes; empty when the system cannot
// name it (a folder nested past the path limit).
QString WorkingFolderName();
// The system's folder for temporary files (TMPDIR, else /tmp) under its
// own bytes, links resolved, without a trailing '/'; empty when it does not
// exist.
QString SystemTempFolderName();
// The program's executable under its own bytes (links resolved).
QString ExecutableFileName();
// The path made absolute against the working folder, under that folder's
// own bytes (Qt's working folder would turn a byte that is not UTF-8 into
// U+FFFD); ".", ".." and doubled '/' are cleaned out.
QString AbsolutePathOf(const QString& path);
// The folder of that absolute path ("/" for an entry of the root; empty
// for an empty path).
QString AbsoluteFolderOf(const QString& path);

// The names of a folder's entries under their own bytes, unsorted, "."
// and ".." left out (hidden names are kept): Files the regular files and
// the links to them, Folders the real folders (no link), All every entry.
// Empty when the folder cannot be read.
enum class TListedEntries : uint8_t { Files, Folders, All };
QStringList FolderEntryNames(const QString& folder, TListedEntries which);

// What QFileInfo tells of an entry, looked up once under the name's own
// bytes (QFileInfo would look up another name for one that is not UTF-8).
class TNativeFileInfo {
 public:
  explicit TNativeFileInfo(const QString& path);
  bool exists() const { return exists_; }  // links followed
  bool isFile() const { return exists_ && regular_; }
  bool isDir() const { return exists_ && folder_; }
  bool isSymLink() const { return link_; }
  qint64 size() const { return size_; }

 private:
  bool exists_ = false;
  bool regular_ = false;
  bool folder_ = false;
  bool link_ = false;
  qint64 size_ = 0;
};
