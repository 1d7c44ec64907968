#pragma once
// A folder into which another program drops files, watched for names that
// appear and for files whose writing has ended. The watch reports a change
// as soon as the folder's names or contents change and can be woken from
// any thread; between wakes it keeps the names of the files that are being
// written (created or changed and not closed yet), so that a reader takes a
// file only once its writer has closed it or moved it in whole.
//
// When the system's queue of changes overflowed, the watch no longer knows
// which files are being written: it says so (Unsure), and the reader falls
// back on taking a file only once its size and last-write time stayed the
// same between two listings.

#include <QString>

#include <cstdint>
#include <mutex>
#include <set>

class TInboxWatch {
 public:
  enum class TWake { Changed, Woken, TimedOut, Failed };

  TInboxWatch();
  ~TInboxWatch();
  TInboxWatch(const TInboxWatch&) = delete;
  TInboxWatch& operator=(const TInboxWatch&) = delete;

  // Starts watching `folder` (not its subfolders); false when it cannot be
  // watched. The wake works from then on.
  bool Open(const QString& folder);
  // The same for a folder that may not exist yet: a missing one (its
  // parents made first) is made under a passing name beside it, watched,
  // and then moved into place, so that it is watched from the moment it
  // appears. A program that waits for the folder and writes a file into it
  // at once is seen writing that file.
  bool OpenCreating(const QString& folder);
  void Close();

  // Waits for a change of the folder, a Wake or `timeoutMs` (negative:
  // without end). One thread waits; Open and Close are not called while
  // it does. A wake is consumed by the Wait that reports it; changes
  // seen are taken into the unfinished names before it returns.
  TWake Wait(int32_t timeoutMs);
  // Ends the current or the next Wait with Woken. Any thread.
  void Wake();

  // Takes the changes that have arrived without waiting. A lister lists
  // first and drains after, so that a file created before its listing is
  // known as unfinished when it is judged. True when any change arrived:
  // it may concern a file the listing did not see yet.
  bool Drain();
  // The file `name` (no folder) was seen created or written and has not
  // been closed after writing, moved in, moved away or deleted since.
  bool Unfinished(const QString& name) const;
  // The queue of changes overflowed since the last ClearUnsure.
  bool Unsure() const;
  void ClearUnsure();

 private:
  bool ReadEvents();

  int notify_ = -1;
  int wake_ = -1;
  mutable std::mutex mutex_;
  std::set<QString> unfinished_;
  bool unsure_ = false;
  bool gone_ = false;
  // Moves of the folder itself that OpenCreating made and still has to
  // pass over when they arrive.
  int ownMoves_ = 0;
};
