#include "platform/handle_io.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>

namespace {

int64_t HandleIoNowMs() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

// The end of a transfer's time (-1: none).
class THandleIoDeadline {
 public:
  explicit THandleIoDeadline(int timeoutMs)
      : end_(timeoutMs < 0 ? -1 : HandleIoNowMs() + timeoutMs) {}
  // What is left of it for poll (-1: wait without bound).
  int LeftMs() const {
    if (end_ < 0) return -1;
    const int64_t left = end_ - HandleIoNowMs();
    return left <= 0 ? 0 : int(left);
  }

 private:
  int64_t end_;
};

void SetHandleIoFailure(THandleIoFailure* why, THandleIoFailure failure) {
  if (why) *why = failure;
}

// Waits until `fd` is ready for `events` or the deadline passed.
bool WaitHandleReady(int fd, short events, const THandleIoDeadline& deadline,
                     THandleIoFailure* why) {
  pollfd p{fd, events, 0};
  for (;;) {
    const int n = ::poll(&p, 1, deadline.LeftMs());
    if (n > 0) return true;
    if (n == 0) {
      SetHandleIoFailure(why, THandleIoFailure::TimedOut);
      return false;
    }
    if (errno != EINTR) {
      SetHandleIoFailure(why, THandleIoFailure::Error);
      return false;
    }
  }
}

}  // namespace

bool ReadFdExact(int fd, void* buffer, size_t count, int timeoutMs, THandleIoFailure* why) {
  SetHandleIoFailure(why, THandleIoFailure::None);
  auto* out = static_cast<uint8_t*>(buffer);
  const THandleIoDeadline deadline(timeoutMs);
  size_t done = 0;
  while (done < count) {
    if (!WaitHandleReady(fd, POLLIN, deadline, why)) return false;
    // Once poll said readable, a read takes what has come without waiting.
    const ssize_t n = ::read(fd, out + done, count - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    // The end of the stream: the writer has gone.
    if (n == 0) {
      SetHandleIoFailure(why, THandleIoFailure::Ended);
      return false;
    }
    if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
      SetHandleIoFailure(why, THandleIoFailure::Error);
      return false;
    }
  }
  return true;
}

bool WriteFdAll(int fd, const void* bytes, size_t count, int timeoutMs, THandleIoFailure* why) {
  SetHandleIoFailure(why, THandleIoFailure::None);
  if (count == 0) return true;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    SetHandleIoFailure(why, THandleIoFailure::Error);
    return false;
  }
  const bool socket = S_ISSOCK(st.st_mode);
  // A blocking pipe takes a write of up to PIPE_BUF bytes at once once poll
  // found room; a longer one would wait until the reader took the rest.
  const int flags = ::fcntl(fd, F_GETFL);
  const bool pipeChunks = S_ISFIFO(st.st_mode) && (flags < 0 || !(flags & O_NONBLOCK));
  const auto* in = static_cast<const uint8_t*>(bytes);
  const THandleIoDeadline deadline(timeoutMs);
  size_t done = 0;
  while (done < count) {
    if (!WaitHandleReady(fd, POLLOUT, deadline, why)) return false;
    size_t offer = count - done;
    ssize_t n;
    if (socket) {
      n = ::send(fd, in + done, offer, MSG_DONTWAIT | MSG_NOSIGNAL);
    } else {
      if (pipeChunks && offer > PIPE_BUF) offer = PIPE_BUF;
      n = ::write(fd, in + done, offer);
    }
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && (errno == EPIPE || errno == ECONNRESET)) {
      SetHandleIoFailure(why, THandleIoFailure::Ended);
      return false;
    }
    if (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
      SetHandleIoFailure(why, THandleIoFailure::Error);
      return false;
    }
  }
  return true;
}

bool IsStreamDescriptor(int fd) {
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  return S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode);
}

void KeepDescriptorPrivate(int fd) {
  const int flags = ::fcntl(fd, F_GETFD);
  if (flags >= 0) ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
}

void IgnoreBrokenPipeSignal() { std::signal(SIGPIPE, SIG_IGN); }
