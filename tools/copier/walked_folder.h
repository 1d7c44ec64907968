#pragma once
// The folder a command's file lives in, held by its descriptor. The path
// is walked once (link_safe_files.h: no user's link among its folders is
// followed); every later step on the file (its check, opening, backup,
// partial file, rename and delete) works relative to that descriptor, so a
// folder swapped for a link after the walk never takes the file somewhere
// else. The last part of the path is never followed either.
//
// A relative path (the copier is never given one, but a test may) is taken
// relative to the working folder, its folder part opened as it is.

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

#include "platform/native_file_names.h"

namespace copier {

class TWalkedFolder {
 public:
  TWalkedFolder() = default;
  ~TWalkedFolder() { Close(); }
  TWalkedFolder(const TWalkedFolder&) = delete;
  TWalkedFolder& operator=(const TWalkedFolder&) = delete;

  // Walks to the folder of `path`; false (and the tool error) when a folder
  // is missing, is no folder or is a user's link, or the path has no last
  // part.
  bool Open(const QString& path);
  void Close();

  bool IsOpen() const { return fd_ >= 0; }
  int Fd() const { return fd_; }
  // The last part of the path, the entry this folder holds.
  const QString& Name() const { return name_; }

  // The entry `name` of the folder, not followed when it is a link; false
  // when there is none (errno set).
  bool Stat(const QString& name, struct stat* st) const;
  bool StatSelf(struct stat* st) const;
  // Whether the two open folders are one.
  bool SameFolderAs(const TWalkedFolder& other) const;

 private:
  int fd_ = -1;
  QString name_;
};

// A name for the system: its own bytes (platform/native_file_names.h).
inline QByteArray NativeName(const QString& name) { return NativeFileName(name); }

// Removes what copiers that no longer run left in the folder (partial
// files; backups, put back under their target's name when that is free),
// all relative to the descriptor. The number of leftovers handled.
int RemoveDeadCopierLeftoversAt(int folderFd);

// Writes `bytes` as the whole file `name` of an open folder: into the
// copier's partial file beside it, which then takes the name in one step
// (an existing file keeps its permission bits). Nothing is ever written
// into what the name held; a name held by anything but a regular file is
// refused (a link ELOOP, a folder EISDIR, anything else EINVAL). False with
// the tool error set.
bool ReplaceRegularFileAt(int folderFd, const QString& name, const QByteArray& bytes);

// Copies the regular file or link `sourceName` of one open folder to
// `targetName` of another: the bytes (or the link's text) go to the
// copier's partial file beside the target, which then takes the target's
// name in one step, replacing what is there unless `replace` is false
// (EEXIST then). Mode and times of a file go with it. False with the tool
// error set; nothing is left under the partial name then.
bool CopyEntryAt(int sourceFolder, const QString& sourceName, int targetFolder, const QString& targetName,
                 bool replace);

// Moves an entry between two open folders: replacing an existing target
// only when `replace` is true (EEXIST otherwise), never across file systems
// (EXDEV). False with the tool error set.
bool MoveEntryAt(int sourceFolder, const QString& sourceName, int targetFolder, const QString& targetName,
                 bool replace);

}  // namespace copier
