#pragma once
// The temporary file a save writes beside its target and then renames over
// it, so that a failed save leaves the previous file as it was. Its name
// tells which target it belongs to: ".NAME.zpx-save-XXXXXXXX.tmp" (NAME the
// target's name, cut to fit the system's name length; X a hexadecimal
// digit). The save holds an exclusive lock on it (flock) from
// its creation until it has the target's name.
//
// A save takes the first of a few fixed numbers (0 to f) whose name is free,
// and a random one only when all of those are held.
//
// A save killed before the rename leaves its file behind, unlocked: the
// next save of the same target removes those, looking up the fixed names
// only (so a write costs the same in a folder of thousands of files), and
// listing the folder for the others only when it must take a random number.
// Only the entries of the target's own folder whose name has exactly that
// form, that are regular files of this user and that no one holds locked are
// removed; the folder is worked through its descriptor and no link is ever
// followed.

#include <QByteArray>
#include <QString>

// The name a temporary file of a save of the target named `targetName`
// (its last part, as the system spells it) begins with.
QByteArray SaveTempNamePrefix(const QByteArray& targetName);
// Whether `name` is one of those names.
bool IsSaveTempName(const QByteArray& name, const QByteArray& targetName);

// Removes from the open folder `folderFd` what killed saves of the target
// named `targetName` left there; a temporary file another save still holds
// locked is kept. The number of files removed.
int RemoveKilledSaveLeftovers(int folderFd, const QByteArray& targetName);
// The same for the fixed names alone, without listing the folder.
int RemoveKilledSaveLeftoversInSlots(int folderFd, const QByteArray& targetName);

// Opens the folder a save writes into (O_DIRECTORY; O_PATH when it may be
// written but not listed). A symbolic link in the folder's place is entered
// only when it belongs to this user or the administrator: another user's
// link, say in a shared temporary folder, would take the save into a folder
// of their choosing, and is refused with ELOOP. The descriptor or -1
// (errno set).
int OpenSaveFolder(const QByteArray& folder);

class TSaveTempFile {
 public:
  TSaveTempFile() = default;
  // A file not yet renamed is removed.
  ~TSaveTempFile();
  TSaveTempFile(const TSaveTempFile&) = delete;
  TSaveTempFile& operator=(const TSaveTempFile&) = delete;

  // Opens the folder of `target` (OpenSaveFolder; the target itself is not
  // looked at),
  // removes the leftovers of killed saves of it and makes a new temporary
  // file there (mode 0666 less the file mode mask), locked and open for
  // reading and writing. False (errno set) when the folder cannot be opened or no file
  // can be made.
  bool Create(const QString& target);
  int Fd() const { return fd_; }
  // The open folder, for looking at the target within it.
  int FolderFd() const { return folderFd_; }
  // The target's last part as the system spells it.
  const QByteArray& TargetName() const { return targetName_; }

  // Renames the file over the target within the folder and closes it; the
  // lock is held until the rename is done. With `replace` false an entry
  // already at the target's name stays and the rename fails (EEXIST).
  // False (errno set) when the rename or the close failed; after a failed
  // rename the file is removed.
  bool PlaceOverTarget(bool replace = true);
  // Closes and removes a file not yet renamed.
  void Drop();

 private:
  int folderFd_ = -1;
  int fd_ = -1;
  QByteArray targetName_;
  QByteArray tempName_;
};
