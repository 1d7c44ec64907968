#pragma once
// The processes the copier waits for besides its writer (the command
// WATCH): at most 64, each watched for its end from the moment it was
// added, so that a process id taken over by a new process is never waited
// for by mistake.

#include <cstdint>
#include <memory>
#include <vector>

#include "tools/common/tool_processes.h"

namespace copier {

inline constexpr int kMaxWatchedProcesses = 64;

class TWaitForProcessesClose {
 public:
  TWaitForProcessesClose() = default;
  TWaitForProcessesClose(const TWaitForProcessesClose&) = delete;
  TWaitForProcessesClose& operator=(const TWaitForProcessesClose&) = delete;

  int Count() const { return static_cast<int>(watches_.size()); }
  // False when 64 are held already, for pid 0 and for a process that does
  // not exist.
  bool Add(uint32_t pid);
  // Lets the process at the index go; the later ones move down a place.
  // Nothing for an index out of range.
  void Remove(int index);
  // Lets every ended process go; true when none is left.
  bool DropEnded();
  void Clear() { watches_.clear(); }

 private:
  std::vector<std::unique_ptr<TProcessEndWatch>> watches_;
};

}  // namespace copier
