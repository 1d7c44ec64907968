#pragma once
// The copier's deferred commands, in the order they arrived, and their form
// in the hand-over data file: per command a byte 1 and the command's
// record, then a byte 0.
//
// Command record (little-endian): code, number, check CRC-32, check
// FNV-1a-64 (low, high), size high, size low, string count n, n again, n
// length-prefixed strings (checked_file_io.h), then the check block of all
// bytes of the record before it. The deferred flag, the times and the
// answer are not kept: a loaded command has none.

#include <cstdint>
#include <functional>
#include <memory>

#include "tools/common/copier_command.h"
#include "tools/copier/pointer_list.h"

namespace copier {

bool SaveCommandToFile(int fd, const TSharedMemCommand& command);
// Fails when the counts differ, a string's length words do not add up to
// 0, the file ends early or the check block differs.
bool LoadCommandFromFile(int fd, TSharedMemCommand* command);

class TSharedMemCommandList {
 public:
  using TRunner = std::function<bool(TSharedMemCommand& command)>;

  TSharedMemCommandList() = default;
  ~TSharedMemCommandList() { Clear(); }
  TSharedMemCommandList(const TSharedMemCommandList&) = delete;
  TSharedMemCommandList& operator=(const TSharedMemCommandList&) = delete;

  int32_t Count() const { return list_.Count(); }
  // Commands still held (entries that ran are null).
  int32_t PendingCount() const;
  TSharedMemCommand* Item(int32_t index) const { return static_cast<TSharedMemCommand*>(list_.Item(index)); }

  void Add(std::unique_ptr<TSharedMemCommand> command);
  void Clear();
  // Runs entry `index`: false for a null entry or an index out of range,
  // and when `run` says the command was not consumed (it stays); otherwise
  // the command is deleted and its entry set to null.
  bool RunDeferred(int32_t index, const TRunner& run);

  bool SaveToFile(int fd) const;
  bool LoadFromFile(int fd);

 private:
  TVList list_;
};

}  // namespace copier
