// The trial load of a model library in a forked child.

#include "execution/library_load_probe.h"

#include <dlfcn.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <exception>
#include <thread>

#include "execution/model_fault_guard.h"

namespace {

constexpr int kProbeExitLoaded = 0;
constexpr int kProbeExitThrew = 2;
constexpr int kProbeExitNotLoaded = 3;

// The child ends at once: nothing of the parent's (exit handlers, checks of
// tools that watch the process) runs in it.
[[noreturn]] void EndLibraryProbeChild(int code) {
  syscall(SYS_exit_group, code);
  _exit(code);
}

// In the child: faults end it with their signal, nothing is flushed or
// destroyed on the way out.
[[noreturn]] void RunLibraryProbeChild(const char* path, pid_t parent) {
  // The child must not outlive the program, nor keep what the program holds:
  // its inherited descriptors would keep the program's file locks (the
  // running-copies block, the running flag) after the program itself ended.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) EndLibraryProbeChild(kProbeExitNotLoaded);
  syscall(SYS_close_range, 3u, ~0u, 0u);
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
  }
  // An exception out of load-time code cannot pass the loader: it ends in
  // std::terminate, which here tells it apart from other aborts.
  std::set_terminate([] { EndLibraryProbeChild(kProbeExitThrew); });
  try {
    void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    EndLibraryProbeChild(handle ? kProbeExitLoaded : kProbeExitNotLoaded);
  } catch (...) {
    EndLibraryProbeChild(kProbeExitThrew);
  }
}

}  // namespace

TLibraryProbe ProbeLibraryLoad(const std::string& path, int timeoutMs, std::string* what) {
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0) return TLibraryProbe::Undecided;
  if (child == 0) RunLibraryProbeChild(path.c_str(), parent);
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) break;
    if (done < 0) return TLibraryProbe::Undecided;
    if (std::chrono::steady_clock::now() >= end) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return TLibraryProbe::Undecided;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (WIFSIGNALED(status)) {
    if (what) *what = ModelSignalName(WTERMSIG(status));
    return TLibraryProbe::Crashes;
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == kProbeExitThrew) return TLibraryProbe::Throws;
  return TLibraryProbe::Loads;
}
