#pragma once
// The result files a session keeps: at most a fixed number exist at once;
// registering one more deletes the oldest, and the end of the session
// deletes those left. Only files the session wrote itself are registered,
// so nothing else is ever deleted here. Main thread.
//
// A result file is written whole under a temporary name in its folder and
// then renamed, so a reader never sees half a file.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class TSessionResultFiles {
 public:
  // At most `maxResults` files (0 or less: none kept track of).
  void Reset(int32_t maxResults);
  // Keeps `name`: the same name in any letter case refreshes its entry;
  // otherwise it takes a free entry or the oldest one (whose file goes).
  void RegisterResultFile(const QString& name);
  // Deletes every kept file that still exists and forgets them.
  void DeleteAll();
  int32_t Count() const;
  bool Contains(const QString& name) const;

  // The clock the entries are stamped with (tests set it).
  uint64_t (*Now)() = nullptr;

 private:
  struct TSessionTempFile {
    bool InUse = false;
    QString Name;
    QString Key;
    uint64_t Time = 0;
  };
  TSessionTempFile& TakeResultSlot();
  uint64_t Stamp() const;

  int32_t capacity_ = 0;
  std::vector<TSessionTempFile> entries_;
};

// UTF-8 with a byte-order mark, each line followed by CR LF; through a
// temporary file in the same folder and a rename. False when not written.
bool WriteSessionTextFile(const QString& fileName, const QStringList& lines);
