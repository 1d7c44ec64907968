#include "platform/process_watch.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

TProcessWatch::~TProcessWatch() { Stop(); }

bool TProcessWatch::Watch(int64_t pid) {
  Stop();
  // A number beyond the process ids would wrap into a negative one, which
  // the system takes for a group of processes or for every process.
  if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
#ifdef SYS_pidfd_open
  const long fd = ::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0);
  if (fd >= 0) {
    fd_ = static_cast<int>(fd);
    pid_ = pid;
    return true;
  }
  if (errno == ESRCH) return false;
#endif
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return false;
  pid_ = pid;
  return true;
}

bool TProcessWatch::Ended() const {
  if (pid_ <= 0) return false;
  if (fd_ >= 0) {
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
  }
  return ::kill(static_cast<pid_t>(pid_), 0) != 0 && errno == ESRCH;
}

void TProcessWatch::Stop() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  pid_ = 0;
}
