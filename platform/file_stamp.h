#pragma once
// What a file on disk was at one moment: its identity (device and inode),
// its size and its modification time (to the nanosecond). Compared with the
// file as it is now, a stamp tells whether anything changed it since: a
// write in place moves the size or the time, a save by the usual
// write-beside-and-rename gives the name a new inode, and a removal leaves
// nothing. Symbolic links are followed, as the writers follow them.

#include <QString>

#include <cstdint>

enum class TFileChange {
  Unchanged,
  Changed,   // the same file, written since (size or time moved)
  Replaced,  // another file under the name (device or inode differ)
  Gone,      // nothing to be found under the name
};

class TFileStamp {
 public:
  // An empty stamp: it stands for no file.
  TFileStamp() = default;
  // The file under `path` now; empty when there is none (or no path).
  static TFileStamp Take(const QString& path);

  bool Empty() const { return path_.isEmpty(); }
  // The absolute path the stamp was taken of.
  const QString& Path() const { return path_; }
  // Whether `path` names the same place as the stamp (absolute, cleaned).
  bool Names(const QString& path) const;
  // The file under the stamp's path now against the stamp. An empty stamp
  // answers Unchanged: it promised nothing.
  TFileChange Compare() const;

 private:
  QString path_;
  uint64_t device_ = 0;
  uint64_t inode_ = 0;
  int64_t size_ = 0;
  int64_t seconds_ = 0;
  int64_t nanoseconds_ = 0;
};
