/*
 * Splits command lines, starts child processes and follows each one until it is reaped.
 * SpawnProcess makes a handle; the wait functions sleep on its process descriptor, or in short
 * steps without one, and ask TryReap whether the child has ended. The first successful reap stores
 * the result in the handle, where ProcessExitCode finds it, so the code stays -1 until some wait
 * has run. The handle has no lock, and CloseProcessHandle must be the last call on it.
 */
#include "platform/process_launch.h"

#include "platform/native_file_names.h"

#include <QFile>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

extern char** environ;

class TProcessHandle {
 public:
  pid_t Pid = -1;
  int PidFd = -1;
  bool Ended = false;
  int ExitCode = -1;
};

namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// A signal end maps past 128, as in shells: SIGKILL (9) gives 137.
void NoteStatus(TProcessHandle* p, int status) {
  p->Ended = true;
  if (WIFEXITED(status)) p->ExitCode = WEXITSTATUS(status);
  else if (WIFSIGNALED(status)) p->ExitCode = 128 + WTERMSIG(status);
}

// Reaps the process when it has ended; true when it has.
bool TryReap(TProcessHandle* p, bool block) {
  // Once reaped, the pid may belong to a new process, so it is never waited for again.
  if (p->Ended) return true;
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(p->Pid, &status, block ? 0 : WNOHANG);
    if (r == p->Pid) {
      NoteStatus(p, status);
      return true;
    }
    if (r == 0) return false;
    if (errno == EINTR) continue;
    // ECHILD: someone else reaped it (or children are reaped automatically).
    p->Ended = true;
    // The real status is lost here, so ExitCode stays -1 although Ended is set.
    return true;
  }
}

int64_t MonotonicMs() {
  struct timespec ts {};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

}  // namespace

QStringList SplitWindowsCommandLine(const QString& s) {
  QStringList out;
  const qsizetype n = s.size();
  qsizetype i = 0;
  while (i < n && IsBlank(s[i])) ++i;
  if (i >= n) return out;
  // The program: quotes group, no escapes.
  QString program;
  bool quoted = false;
  for (; i < n; ++i) {
    const QChar c = s[i];
    if (c == u'"') {
      quoted = !quoted;
      continue;
    }
    if (!quoted && IsBlank(c)) break;
    program += c;
  }
  // The program is added even when it is empty, as for a line that starts with "" and a blank;
  // SpawnProcess then answers ENOENT.
  out << program;
  for (;;) {
    while (i < n && IsBlank(s[i])) ++i;
    if (i >= n) break;
    QString arg;
    quoted = false;
    while (i < n) {
      const QChar c = s[i];
      if (!quoted && IsBlank(c)) break;
      if (c == u'\\') {
        qsizetype count = 0;
        while (i < n && s[i] == u'\\') {
          ++count;
          ++i;
        }
        // Three backslashes and a quote give one backslash and a literal quote. After two, the
        // quote is left unread, and the next turn takes it as a grouping one.
        if (i < n && s[i] == u'"') {
          arg += QString(count / 2, u'\\');
          if (count % 2) {
            arg += u'"';
            ++i;
          }
        } else {
          arg += QString(count, u'\\');
        }
        continue;
      }
      if (c == u'"') {
        // Inside quotes a doubled quote adds one and the part stays open: "a""b" gives a"b.
        if (quoted && i + 1 < n && s[i + 1] == u'"') {
          arg += u'"';
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
        continue;
      }
      arg += c;
      ++i;
    }
    // Added even when empty, so "" passes an empty argument.
    out << arg;
  }
  return out;
}

TProcessHandle* SpawnProcess(const QStringList& arguments, const QString& workingFolder,
                             int* error, bool quietStdio) {
  if (error) *error = 0;
  if (arguments.isEmpty() || arguments.front().isEmpty()) {
    if (error) *error = ENOENT;
    return nullptr;
  }
  std::vector<QByteArray> encoded;
  encoded.reserve(static_cast<size_t>(arguments.size()));
  for (const QString& a : arguments) encoded.push_back(NativeFileName(a));
  std::vector<char*> argv;
  // These pointers reach into `encoded`, which must stay unchanged until the spawn call returns.
  for (QByteArray& a : encoded) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const QByteArray folder = NativeFileName(workingFolder);
  // The child changes folder before it runs the program, so a relative argv[0] with a '/' is
  // looked up from workingFolder.
  if (!workingFolder.isEmpty()) posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  if (quietStdio) {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  // Ignored signals and the signal mask outlive exec, so both are reset for the child.
  for (int sig : {SIGPIPE, SIGCHLD, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM})
    sigaddset(&defaults, sig);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself; errno is not the source.
  if (rc != 0) {
    if (error) *error = rc;
    return nullptr;
  }
  auto* p = new TProcessHandle;
  p->Pid = pid;
  // A process descriptor lets the wait sleep until the process ends.
#ifdef SYS_pidfd_open
  p->PidFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (p->PidFd >= 0) fcntl(p->PidFd, F_SETFD, FD_CLOEXEC);
#endif
  return p;
}

TProcessWait WaitForProcess(TProcessHandle* p, uint32_t milliseconds) {
  if (!p) return TProcessWait::Failed;
  if (TryReap(p, false)) return TProcessWait::Ended;
  const bool forever = milliseconds == 0xFFFFFFFFu;
  if (forever) {
    TryReap(p, true);
    return TProcessWait::Ended;
  }
  const int64_t deadline = MonotonicMs() + milliseconds;
  for (;;) {
    // Computed anew each round, because poll can return early: interrupted, or after the cap
    // below, which keeps the timeout within an int.
    const int64_t left = deadline - MonotonicMs();
    if (left <= 0) return TryReap(p, false) ? TProcessWait::Ended : TProcessWait::TimedOut;
    if (p->PidFd >= 0) {
      struct pollfd pfd {p->PidFd, POLLIN, 0};
      const int r = poll(&pfd, 1, static_cast<int>(left > 1000000 ? 1000000 : left));
      if (r < 0 && errno != EINTR) return TProcessWait::Failed;
    } else {
      // Kernels without process descriptors: look again in short steps.
      struct timespec step {0, 5 * 1000 * 1000};
      nanosleep(&step, nullptr);
    }
    if (TryReap(p, false)) return TProcessWait::Ended;
  }
}

int WaitForAnyProcess(TProcessHandle* const* processes, int count, uint32_t milliseconds) {
  if (!processes || count <= 0) return -1;
  const int64_t deadline = MonotonicMs() + milliseconds;
  std::vector<struct pollfd> fds;
  for (;;) {
    fds.clear();
    bool allPollable = true;
    for (int i = 0; i < count; ++i) {
      TProcessHandle* p = processes[i];
      if (!p) continue;
      // The lowest index wins when several have ended; null entries are skipped but keep their
      // place in the count.
      if (TryReap(p, false)) return i;
      if (p->PidFd >= 0)
        fds.push_back({p->PidFd, POLLIN, 0});
      else
        allPollable = false;
    }
    const int64_t left = deadline - MonotonicMs();
    if (left <= 0) return -1;
    // One process without a descriptor puts the whole set on 5 ms steps, since poll would not wake
    // for its end.
    if (allPollable && !fds.empty()) {
      const int r = poll(fds.data(), fds.size(), static_cast<int>(left > 1000000 ? 1000000 : left));
      if (r < 0 && errno != EINTR) return -1;
    } else {
      // Kernels without process descriptors: look again in short steps.
      struct timespec step {0, 5 * 1000 * 1000};
      nanosleep(&step, nullptr);
    }
  }
}

long ProcessId(const TProcessHandle* p) { return p ? static_cast<long>(p->Pid) : -1; }

int ProcessExitCode(const TProcessHandle* p) { return p && p->Ended ? p->ExitCode : -1; }

void CloseProcessHandle(TProcessHandle* p) {
  if (!p) return;
  if (!TryReap(p, false)) {
    const pid_t pid = p->Pid;
    // The thread gets the pid by value because the handle is deleted below, perhaps before the
    // child ends.
    std::thread([pid] {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  }
  if (p->PidFd >= 0) close(p->PidFd);
  delete p;
}

QString SystemErrorText(int error) {
  char buffer[256];
  // The GNU strerror_r returns the text, which need not be in `buffer`.
  const char* text = strerror_r(error, buffer, sizeof buffer);
  return QString::fromLocal8Bit(text);
}
