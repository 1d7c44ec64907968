#pragma once
// Files and folders at the operating-system level: folder enumeration with
// the wildcard rules of the original system's file search, entry kinds that
// tell symbolic links apart (walks never follow them), folder creation,
// copies and moves that treat a link as the link itself, owner-write bits,
// last-write times, advisory locks, and whole-file replacement through a
// temporary file in the same folder.
//
// Paths are native QStrings ('/' delimiters). No function here changes the
// process's working directory. A relative path is taken as the system takes
// it (relative to the working directory).

#include <QString>

#include <cstddef>
#include <functional>

#include "platform/file_time.h"
#include "platform/save_temp_file.h"

enum class TDirEntryKind {
  File,          // a regular file
  Folder,        // a real directory (never a link)
  LinkToFolder,  // a symbolic link whose target is a directory
  Link,          // any other symbolic link (to a file, or dangling)
  Other,         // fifo, socket, device
};

// Wildcard matching of one name as the original system's file search does
// it: '*' any run of characters, '?' exactly one, everything else literal,
// letter case ignored; a pattern ending in ".*" also matches the name without
// that dot ("*.*" matches every name, "a.*" matches "a").
bool MatchSearchWildcard(const QString& pattern, const QString& name);
bool HasSearchWildcards(const QString& pattern);

// Splits a search pattern (folder + "/" + name pattern) at its last '/'.
// A pattern without '/' gives an empty folder (the working directory).
void SplitSearchPattern(const QString& pattern, QString* folder, QString* namePattern);

// Calls `visit` for every entry of `folder` (except "." and "..") whose name
// matches `namePattern`, in the order the system returns them. A name pattern
// without wildcards names one entry and is looked up exactly. Gives false
// when the folder cannot be read (nothing is visited then).
bool ForEachDirEntry(const QString& folder, const QString& namePattern,
                     const std::function<void(const QString& name, TDirEntryKind kind)>& visit);

// The kind of the entry at `path` itself (a link is not followed); false
// when there is no such entry.
bool GetEntryKind(const QString& path, TDirEntryKind* kind);
// True when the path exists as any entry (a dangling link included).
bool EntryExists(const QString& path);
// True when the path leads to a directory (links followed).
bool IsFolderPath(const QString& path);
// True when the path leads to a file that is not a directory (links followed).
bool IsFilePath(const QString& path);

// Creates the folder and every missing parent; true when it is a folder
// afterwards.
bool MakeFolderPath(const QString& path);
// Creates exactly this folder (its parent must exist); false when the name
// is taken already.
bool MakeNewFolder(const QString& path);
// Removes an empty folder (never a link).
bool RemoveEmptyFolder(const QString& path);
// Removes a file or a link (never a folder; a link's target is untouched).
bool RemoveFileEntry(const QString& path);

// The one rule for every routine that replaces or overwrites a file: an
// existing target (links followed) without the owner's write bit is
// read-only and is not replaced, whoever runs the program (root included:
// the kernel would let root write it). Folders and missing paths are not
// read-only targets.
bool IsReadOnlyTarget(const QString& path);

// Moves a file or a link (the link itself) to `target`, replacing an
// existing file there in one step. Fails when the target is a folder or a
// read-only target. Across
// file systems a regular file or a link is copied and the source removed.
bool MoveFileEntry(const QString& source, const QString& target);

// Copies a regular file (contents, permission bits and last-write time) or a
// link (as a link with the same text) to `target`. An existing target is
// kept and the copy fails when `overwrite` is false; otherwise it is replaced
// in one step, unless it is read-only (owner write bit clear). Other entry
// kinds and folders are not copied (false).
bool CopyFileEntry(const QString& source, const QString& target, bool overwrite);

// Read-only attribute = the owner's write bit (links followed).
// GetOwnerWritable gives false when the path does not exist.
bool GetOwnerWritable(const QString& path, bool* writable);
// Sets or clears only the owner write bit; false when that fails.
bool SetOwnerWritable(const QString& path, bool writable);
// Whether this process (by its effective user and groups) may add and
// delete entries of the folder: write and search rights on it.
bool MayChangeFolder(const QString& folder);

// Last-write time of an open file.
bool FileDescriptorWriteTime(int fd, FILETIME* time);

// Advisory exclusive lock without waiting ("held by another program" is a
// file on which another open description holds a lock). The lock goes with
// the descriptor.
bool TryLockExclusive(int fd);

// Opens an existing file for reading (close-on-exec); -1 on failure.
int OpenFileForReading(const QString& path);
void CloseFileDescriptor(int fd);

// Creates a new, empty file (it must not exist), then removes it again;
// true when that worked.
bool ProbeCreateNewFile(const QString& path);

// An open folder for walks that must never leave the tree: a child folder is
// opened relative to its parent and never through a symbolic link, so a
// folder swapped for a link meanwhile is not entered.
class TFolderHandle {
 public:
  TFolderHandle() = default;
  ~TFolderHandle();
  TFolderHandle(const TFolderHandle&) = delete;
  TFolderHandle& operator=(const TFolderHandle&) = delete;

  // The path itself may be a link to a folder.
  bool Open(const QString& path);
  // Fails when `name` is not a real folder of `parent`.
  bool OpenChild(const TFolderHandle& parent, const QString& name);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  // Every entry except "." and "..", as ForEachDirEntry gives them.
  bool List(const std::function<void(const QString& name, TDirEntryKind kind)>& visit) const;
  // Removes a file or a link (never a folder) of this folder.
  bool RemoveFile(const QString& name) const;
  // Removes an empty sub-folder of this folder.
  bool RemoveFolder(const QString& name) const;

 private:
  int fd_ = -1;
};

// Replaces a whole file: the bytes go to a temporary file in the target's
// folder (platform/save_temp_file.h: made new there with O_EXCL|O_NOFOLLOW
// through the folder's descriptor, what killed saves of the same target
// left is removed first), which is flushed to the disk and renamed over
// the target only in Commit, so a failed write never leaves a truncated
// file and nothing is ever written into what the target's name held. A
// folder in the path's last place that is another user's link is refused
// (OpenSaveFolder). A link as target is followed (its target file is
// replaced) only with TTargetLink::FollowOwn and only when it is this
// user's or the administrator's; any other link is replaced by the new
// file and what it leads to stays as it was. Begin fails when the target
// is read-only, when another program holds a lock on it, or when the
// temporary file cannot be made. Without Commit the temporary file is
// removed. After a failure, Failure() and FailureErrno() say why.
enum class TFileReplacementFailure : uint8_t {
  None,
  NoName,    // an empty path
  Folder,    // the target is a folder
  ReadOnly,  // the target is read-only
  Locked,    // another program holds a lock on the target
  TempFile,  // the folder cannot be opened or the temporary file made (errno)
  Write,     // writing the bytes failed (errno)
  Commit,    // flushing or renaming over the target failed (errno)
};

enum class TTargetLink : uint8_t {
  FollowOwn,  // a link of this user's (or the administrator's) is followed
  Replace,    // a link is never followed: the new file takes its name
};

class TFileReplacement {
 public:
  TFileReplacement() = default;
  ~TFileReplacement();
  TFileReplacement(const TFileReplacement&) = delete;
  TFileReplacement& operator=(const TFileReplacement&) = delete;

  bool Begin(const QString& path, TTargetLink link = TTargetLink::FollowOwn);
  bool Write(const void* data, size_t size);
  bool Commit();
  void Abort();

  // The new file, open for writing, between Begin and Commit (for its mode
  // and times); -1 otherwise.
  int Fd() const { return temp_.Fd(); }
  TFileReplacementFailure Failure() const { return failure_; }
  int FailureErrno() const { return failureErrno_; }

 private:
  bool Fail(TFileReplacementFailure failure, int error = 0);

  QString target_;
  TSaveTempFile temp_;
  int lockFd_ = -1;
  bool failed_ = false;
  TFileReplacementFailure failure_ = TFileReplacementFailure::None;
  int failureErrno_ = 0;
};

// The one way every writer of the program puts a whole file in place:
// TFileReplacement with TTargetLink::Replace, the bytes written, flushed
// and renamed over the target. False when any of it failed (the target is
// then as it was; foundation/file_write_reasons.h words why for a message).
bool ReplaceWholeFile(const QString& path, const QByteArray& bytes);

// Why the entry `path` is open to other users, in words for a message
// ("it belongs to another user", "other users may write into it", ...);
// empty when it belongs to the effective user and neither its group nor
// others may write it. A symbolic link in its place is looked through only
// when it is this user's or the administrator's. A shared folder with the
// sticky bit (such as the system's temporary folder) is open to others:
// anybody may add entries to it.
QString OpenToOthersReason(const QString& path);

// Adds `bytes` at the end of the regular file `path` (made, 0666 less the
// file mode mask, when missing), never through a link at the name (ELOOP)
// nor into a folder that is another user's link (OpenSaveFolder).
bool AppendToFileNoFollow(const QString& path, const QByteArray& bytes);

// Reads up to `size` bytes with one system call (retrying interruptions);
// gives the bytes read, or -1 on error. WriteOnce alike.
long ReadOnce(int fd, void* buffer, size_t size);
long WriteOnce(int fd, const void* buffer, size_t size);
// The file's size; false when it cannot be read.
bool FileDescriptorSize(int fd, long long* size);
