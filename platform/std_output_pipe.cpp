/*
 * Puts a pipe in the place of descriptors 1 and 2 and runs one thread that passes what arrives
 * there to a sink. Start makes a data pipe and a wake pipe, keeps copies of the old descriptors
 * and starts the reader before it redirects output. Stop goes the other way: it puts the old
 * descriptors back, writes a byte to the wake pipe and joins the thread. The reader uses the
 * shared TState through a plain pointer, so the read ends and the sink must stay until that join.
 */
#include "platform/std_output_pipe.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <thread>

struct TStdOutputPipe::TState {
  TSink sink;
  int readEnd = -1;
  int writeEnd = -1;
  int wakeRead = -1;
  int wakeWrite = -1;
  int savedOut = -1;
  int savedErr = -1;
  std::thread reader;
  bool active = false;
};

namespace {

void ClosePipeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Delivers everything readable on `fd` until it would block or ends.
// False at the end of the pipe.
bool DrainOutputPipe(int fd, const TStdOutputPipe::TSink& sink) {
  char buffer[16384];
  // Relies on the non-blocking read end that Start sets up: an empty pipe gives EAGAIN, where a
  // blocking read would keep the reader from going back to poll.
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      sink(buffer, size_t(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    return !(got == 0);  // 0: every writer is gone; <0: EAGAIN, wait again
  }
}

void RunOutputReader(TStdOutputPipe::TState* s) {
  // The wake pipe ends a poll that has no time limit. The end of the data pipe cannot serve for
  // this, since a child process may still hold its write end.
  pollfd fds[2] = {{s->readEnd, POLLIN, 0}, {s->wakeRead, POLLIN, 0}};
  for (;;) {
    const int ready = ::poll(fds, 2, -1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      if (!DrainOutputPipe(s->readEnd, s->sink)) break;
    }
    if (fds[1].revents) {
      // Stopping: what writers put in before the descriptors went back is
      // still delivered.
      DrainOutputPipe(s->readEnd, s->sink);
      break;
    }
  }
}

}  // namespace

TStdOutputPipe::TStdOutputPipe() : state_(std::make_unique<TState>()) {}

TStdOutputPipe::~TStdOutputPipe() { Stop(); }

bool TStdOutputPipe::Active() const { return state_->active; }

bool TStdOutputPipe::Start(TSink sink) {
  TState& s = *state_;
  if (s.active || !sink) return false;
  int data[2], wake[2];
  if (::pipe2(data, O_CLOEXEC) != 0) return false;
  if (::pipe2(wake, O_CLOEXEC) != 0) {
    ::close(data[0]), ::close(data[1]);
    return false;
  }
  ::fcntl(data[0], F_SETFL, ::fcntl(data[0], F_GETFL) | O_NONBLOCK);
  s.readEnd = data[0], s.writeEnd = data[1];
  s.wakeRead = wake[0], s.wakeWrite = wake[1];
  s.sink = std::move(sink);
  // Text buffered so far belongs to the old output, so it goes out before the descriptors change.
  std::fflush(stdout);
  std::fflush(stderr);
  // With 3 as the lowest number, a copy never lands on 0, 1 or 2, even when one of them is closed.
  // A failed copy leaves -1, which Stop tests for.
  s.savedOut = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  s.savedErr = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  try {
    s.reader = std::thread(RunOutputReader, &s);
  } catch (...) {
    ClosePipeFd(s.readEnd), ClosePipeFd(s.writeEnd);
    ClosePipeFd(s.wakeRead), ClosePipeFd(s.wakeWrite);
    ClosePipeFd(s.savedOut), ClosePipeFd(s.savedErr);
    return false;
  }
  // dup2 clears close-on-exec: children inherit the console.
  ::dup2(s.writeEnd, STDOUT_FILENO);
  ::dup2(s.writeEnd, STDERR_FILENO);
  s.active = true;
  return true;
}

void TStdOutputPipe::Stop() {
  TState& s = *state_;
  if (!s.active) return;
  // Flushed while 1 and 2 still lead into the pipe, so that buffered text reaches the sink and not
  // the restored output.
  std::fflush(stdout);
  std::fflush(stderr);
  auto restore = [](int saved, int target) {
    if (saved >= 0) {
      ::dup2(saved, target);
    } else {
      // Nothing was open there before: leave the slot on /dev/null rather
      // than on a pipe nobody reads.
      const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
      if (null >= 0) ::dup2(null, target), ::close(null);
    }
  };
  restore(s.savedOut, STDOUT_FILENO);
  restore(s.savedErr, STDERR_FILENO);
  ClosePipeFd(s.writeEnd);
  const char wake = 1;
  while (::write(s.wakeWrite, &wake, 1) < 0 && errno == EINTR) {
  }
  if (s.reader.joinable()) s.reader.join();
  ClosePipeFd(s.readEnd);
  ClosePipeFd(s.wakeRead), ClosePipeFd(s.wakeWrite);
  ClosePipeFd(s.savedOut), ClosePipeFd(s.savedErr);
  s.sink = nullptr;
  s.active = false;
}
