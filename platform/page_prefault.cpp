#include "platform/page_prefault.h"

#include <atomic>
#include <cerrno>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#if defined(__linux__) && !defined(MADV_POPULATE_WRITE)
#define MADV_POPULATE_WRITE 23  // Linux 5.14
#endif

bool PrefaultForWriting(void* begin, size_t bytes) {
#if defined(__linux__)
  static std::atomic<bool> unsupported{false};
  if (!begin || bytes == 0 || unsupported.load(std::memory_order_relaxed)) return false;
  static const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  // The page holding `begin` is mapped, as `begin` is; a page reaching past
  // the end may not be, so only whole pages before the end are asked for.
  const uintptr_t first = reinterpret_cast<uintptr_t>(begin) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(begin) + bytes) & ~(page - 1);
  if (end <= first) return false;
  if (madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE) == 0) return true;
  if (errno == EINVAL) unsupported.store(true, std::memory_order_relaxed);
  return false;
#else
  (void)begin;
  (void)bytes;
  return false;
#endif
}
