#pragma once
// Lets `perf record --control fifo:CTL` sample only the timed part of a
// bench: with ZPX_BENCH_PERF_CTL naming perf's control fifo, a bench that
// calls ProfileTimed(true) when its timer resumes and ProfileTimed(false)
// when it pauses sends perf "enable" and "disable" there. Without the
// variable both calls do nothing.

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

inline void ProfileTimed(bool on) {
  static const int fd = [] {
    const char* path = std::getenv("ZPX_BENCH_PERF_CTL");
    return path && *path ? ::open(path, O_WRONLY | O_CLOEXEC) : -1;
  }();
  if (fd < 0) return;
  static const char kEnable[] = "enable\n";
  static const char kDisable[] = "disable\n";
  const char* text = on ? kEnable : kDisable;
  const size_t size = on ? sizeof kEnable - 1 : sizeof kDisable - 1;
  if (::write(fd, text, size) < 0) return;
}
