#pragma once
// Watches another process for its end: a pidfd (Linux 5.3 and later) that
// becomes readable when the process ends, so a process id used again by a
// new process is never taken for the old one. Without pidfd the watch
// falls back to testing whether the id still exists.

#include <cstdint>

class TProcessWatch {
 public:
  TProcessWatch() = default;
  ~TProcessWatch();
  TProcessWatch(const TProcessWatch&) = delete;
  TProcessWatch& operator=(const TProcessWatch&) = delete;

  // Starts watching `pid`; false when no such process exists.
  bool Watch(int64_t pid);
  bool Watching() const { return pid_ > 0; }
  // True once the watched process has ended (at once, without waiting).
  bool Ended() const;
  void Stop();

 private:
  int64_t pid_ = 0;
  int fd_ = -1;
};
