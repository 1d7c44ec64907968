#pragma once
// What keeps two programs on one scheme file from overwriting each other's
// saves without a word.
//
// The stamp: the scheme's file as this program last read or wrote it
// (platform/file_stamp.h). A save over that file while the file on disk no
// longer matches the stamp overwrites somebody else's work: the document
// asks first, and callers that cannot ask refuse.
//
// The mark: while this program holds unsaved changes of a scheme that has a
// file, it holds a small shared block of the user's run-time folder named
// after the file's canonical path (platform/shared_block_file.h). A program
// that opens the file sees the block held and tells its user. The kernel
// drops the hold of a program that ends in any way, so a killed program
// leaves no mark that counts.

#include <QString>

#include <memory>

#include "platform/file_stamp.h"

class TSharedBlockFile;

class TSchemeDiskGuard {
 public:
  TSchemeDiskGuard();
  ~TSchemeDiskGuard();
  TSchemeDiskGuard(const TSchemeDiskGuard&) = delete;
  TSchemeDiskGuard& operator=(const TSchemeDiskGuard&) = delete;

  // The scheme is read from / was written to `path`: the stamp is taken
  // anew. (Taken before reading, a change during the read still counts.)
  void Stamp(const QString& path) { stamp_ = TFileStamp::Take(path); }
  // The scheme has no file of its own any more.
  void Forget() { stamp_ = TFileStamp(); }
  const TFileStamp& FileStamp() const { return stamp_; }
  // Whether writing `path` would overwrite a change made on disk since the
  // stamp: only for the stamped file, and only when it was changed or
  // replaced (writing a file that is gone loses nothing).
  bool WouldOverwriteChange(const QString& path) const;

  // Holds the mark of `path` while `modified` (and a path is given), else
  // gives it up. A mark of another path is given up first.
  void FollowModified(bool modified, const QString& path);
  bool HoldsMark() const;
  // True while some program (this one included) holds the mark of `path`.
  static bool ModifiedElsewhere(const QString& path);
  // The name of the mark's shared block for `path`.
  static QString MarkName(const QString& path);

 private:
  TFileStamp stamp_;
  std::unique_ptr<TSharedBlockFile> mark_;
  QString markPath_;  // the path the held mark was asked for
};
