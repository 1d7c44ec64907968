#include "tools/copier/wait_for_processes_close.h"

namespace copier {

bool TWaitForProcessesClose::Add(uint32_t pid) {
  if (Count() >= kMaxWatchedProcesses || pid == 0) return false;
  auto watch = std::make_unique<TProcessEndWatch>();
  if (!watch->Watch(pid)) return false;
  watches_.push_back(std::move(watch));
  return true;
}

void TWaitForProcessesClose::Remove(int index) {
  if (index < 0 || index >= Count()) return;
  watches_.erase(watches_.begin() + index);
}

bool TWaitForProcessesClose::DropEnded() {
  for (int i = Count() - 1; i >= 0; --i)
    if (watches_[static_cast<size_t>(i)]->Ended()) Remove(i);
  return watches_.empty();
}

}  // namespace copier
