/*
 * Finds an executable on PATH and runs it under a time limit, with empty input and both output
 * streams merged into one string. RunProgram starts the child, drains the pipe without blocking
 * and then reaps the child. Callers should look at Started and Finished before ExitCode.
 */
#include "program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace zpxcommon {

namespace {

bool IsExecutableFile(const std::string& path) {
  // The regular-file test is needed because folders can pass X_OK too.
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The monotonic clock keeps the deadline right when the system time is changed.
double MonotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

// Reads what the pipe holds; false at its end (or on an error).
bool DrainPipe(int fd, std::string& output, size_t limit) {
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      // Past the limit, bytes are still read but dropped, so the child does not block on a full
      // pipe. With 260000 of 262144 bytes stored, a read of 4096 adds 2144.
      const size_t room = output.size() < limit ? limit - output.size() : 0;
      output.append(buffer, static_cast<size_t>(got) < room ? static_cast<size_t>(got) : room);
      continue;
    }
    if (got == 0) return false;
    if (errno == EINTR) continue;
    // An empty pipe whose writer is still open gives EAGAIN, which means carry on polling.
    return errno == EAGAIN || errno == EWOULDBLOCK;
  }
}

}  // namespace

std::string FindOnPath(const std::string& name) {
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos) return IsExecutableFile(name) ? name : std::string();
  const char* path = std::getenv("PATH");
  const std::string folders = path ? path : "";
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    // An empty entry is the current folder, which a tool never searches.
    if (end > start) {
      std::string candidate = folders.substr(start, end - start);
      if (candidate.back() != '/') candidate += '/';
      candidate += name;
      if (IsExecutableFile(candidate)) return candidate;
    }
    start = end + 1;
  }
  return {};
}

TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                       int timeoutSeconds, size_t outputLimit) {
  TProgramRun run;
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return run;
  std::vector<char*> argv;
  // The pointers borrow from arguments, which must stay unchanged until the spawn.
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held this write end, the read end would never report its end.
  close(pipeEnds[1]);
  if (spawned != 0) {
    close(pipeEnds[0]);
    return run;
  }
  run.Started = true;
  fcntl(pipeEnds[0], F_SETFL, fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK);

  // Read until the pipe ends (the program and whatever it started closed
  // it) or the time is up.
  const double deadline = MonotonicSeconds() + timeoutSeconds;
  bool open = true;
  bool timedOut = false;
  while (open) {
    const double left = deadline - MonotonicSeconds();
    if (left <= 0) {
      timedOut = true;
      break;
    }
    pollfd watch{pipeEnds[0], POLLIN, 0};
    // The added 1 rounds up: with 0.4 ms left, poll waits 1 ms instead of spinning on a zero
    // timeout.
    const int ready = poll(&watch, 1, static_cast<int>(left * 1000) + 1);
    if (ready < 0 && errno != EINTR) break;
    if (ready > 0) open = DrainPipe(pipeEnds[0], run.Output, outputLimit);
  }
  close(pipeEnds[0]);
  // The kill comes before waitpid, which would otherwise block for as long as the child runs.
  if (timedOut) kill(pid, SIGKILL);
  int status = 0;
  pid_t waited;
  do {
    waited = waitpid(pid, &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited == pid && !timedOut && WIFEXITED(status)) {
    run.Finished = true;
    run.ExitCode = WEXITSTATUS(status);
  }
  return run;
}

}  // namespace zpxcommon
