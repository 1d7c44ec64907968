// Signal handlers on an alternate stack that jump back to the innermost
// guard frame of the faulting thread.

#include "execution/model_fault_guard.h"
#include "execution/model_fault_frame.h"

#include <csetjmp>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <mutex>

#include <pthread.h>
#include <unistd.h>

#include "execution/scheme_lock.h"
#include "scheme/block.h"
#include "model_api/record_reach.h"
#include "model_api/zpx_call_modes.h"
#include "scheme/block_hooks.h"

namespace {

// A plain thread-local: safe to read in a signal handler.
thread_local bool tFaultGuardReady = false;

// SIGABRT: abort() in model code (a failed assertion, a library giving up)
// ends the call like a crash. glibc's abort() lets go of its own lock
// before it raises the signal, so jumping out of the handler leaves it
// usable.
constexpr int kGuardedSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kGuardedSignalCount = 5;
struct sigaction gPreviousActions[kGuardedSignalCount];
std::once_flag gHandlersInstalled;

int GuardedSignalIndex(int signal) {
  for (int i = 0; i < kGuardedSignalCount; ++i) {
    if (kGuardedSignals[i] == signal) return i;
  }
  return -1;
}

void ModelFaultSignalHandler(int signal, siginfo_t* info, void* context) {
  TModelFaultFrame* frame = gInnermostModelFaultFrame;
  // A frame open across calls whose owner runs its own code between them
  // is passed over.
  while (frame && frame->Calling && !*frame->Calling) frame = frame->Outer;
  if (frame) {
    gInnermostModelFaultFrame = frame->Outer;
    frame->Signal = signal;
    siglongjmp(frame->Jump, 1);
  }
  // A fault of the program itself: whoever handled it before decides.
  const int index = GuardedSignalIndex(signal);
  const struct sigaction& previous = gPreviousActions[index < 0 ? 0 : index];
  if ((previous.sa_flags & SA_SIGINFO) && previous.sa_sigaction) {
    previous.sa_sigaction(signal, info, context);
    return;
  }
  if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler != SIG_DFL &&
      previous.sa_handler != SIG_IGN) {
    previous.sa_handler(signal);
    return;
  }
  // The default action: the faulting instruction runs again and ends the
  // process; a signal sent by kill is raised again.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  if (info && info->si_code <= 0) raise(signal);
}

void InstallModelFaultHandlers() {
  struct sigaction action {};
  action.sa_sigaction = ModelFaultSignalHandler;
  // No signal is blocked while the handler runs, so the jump out of it
  // needs no saved signal mask (sigsetjmp without the mask calls no kernel).
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < kGuardedSignalCount; ++i) {
    sigaction(kGuardedSignals[i], &action, &gPreviousActions[i]);
  }
}

// The alternate stack of one thread, freed when the thread ends.
struct TThreadAltStack {
  void* Memory = nullptr;
  ~TThreadAltStack() {
    if (!Memory) return;
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && current.ss_sp == Memory) {
      stack_t off{};
      off.ss_flags = SS_DISABLE;
      sigaltstack(&off, nullptr);
    }
    std::free(Memory);
  }
};

void EnsureThreadAltStack() {
  static thread_local TThreadAltStack altStack;
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;
  size_t size = 64 * 1024;
  const long wanted = sysconf(_SC_SIGSTKSZ);
  if (wanted > 0 && size_t(wanted) * 4 > size) size = size_t(wanted) * 4;
  void* memory = std::malloc(size);
  if (!memory) return;
  stack_t stack{};
  stack.ss_sp = memory;
  stack.ss_size = size;
  stack.ss_flags = 0;
  if (sigaltstack(&stack, nullptr) != 0) {
    std::free(memory);
    return;
  }
  altStack.Memory = memory;
}


}  // namespace

void NoteModelException(TModelFault& fault) {
  fault.Kind = TModelFaultKind::Exception;
  try {
    throw;
  } catch (const std::exception& e) {
    fault.What = e.what();
  } catch (...) {
    fault.What.clear();
  }
}

thread_local constinit TModelFaultFrame* gInnermostModelFaultFrame = nullptr;

// A handler that was entered through another library's wrapper (a
// sanitizer) may have blocked the signal for its run; the jump skipped the
// unblocking.
void UnblockModelFaultSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kGuardedSignals) sigaddset(&set, signal);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void EnsureModelFaultGuard() {
  if (tFaultGuardReady) return;
  std::call_once(gHandlersInstalled, InstallModelFaultHandlers);
  EnsureThreadAltStack();
  tFaultGuardReady = true;
}

bool ModelFaultGuardReady() { return tFaultGuardReady; }

std::string ModelSignalName(int signal) {
  switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return std::to_string(signal);
  }
}

__attribute__((noinline)) bool RunModelGuarded(TBlock* block, void* fn, int32_t mode, void* record,
                                               int32_t& result, TModelFault& fault) {
  TModelFaultFrame frame;
  frame.Outer = gInnermostModelFaultFrame;
  if (sigsetjmp(frame.Jump, 0) != 0) {
    // The handler has already closed the frame.
    UnblockModelFaultSignals();
    fault.Kind = TModelFaultKind::Signal;
    fault.Signal = frame.Signal;
    fault.What = ModelSignalName(frame.Signal);
    // Hook runs cut short by the jump end here.
    ResetBlockHookRuns(block->Hooks);
    return false;
  }
  gInnermostModelFaultFrame = &frame;
  try {
    if (mode != ZPX_BFM_INIT && !block->Hooks.Empty()) {
      RunBlockHooksOfCall(block->Hooks, mode, &block->BlockData, record);
    }
    result = reinterpret_cast<ZpxModelFn>(fn)(mode, &block->BlockData, record);
  } catch (...) {
    gInnermostModelFaultFrame = frame.Outer;
    NoteModelException(fault);
    return false;
  }
  gInnermostModelFaultFrame = frame.Outer;
  return true;
}

__attribute__((noinline)) bool RunGuarded(void (*fn)(void*), void* context, TModelFault& fault) {
  EnsureModelFaultGuard();
  TModelFaultFrame frame;
  frame.Outer = gInnermostModelFaultFrame;
  // What the guarded code may leave behind when a failure cuts it short
  // (the block-call stack is the caller's to mend: it belongs to the
  // thread that holds the scheme lock, which this one need not be).
  const int32_t lockHolds = SB_ThreadHolds();
  if (sigsetjmp(frame.Jump, 0) != 0) {
    UnblockModelFaultSignals();
    SB_RestoreThreadHolds(lockHolds);
    fault.Kind = TModelFaultKind::Signal;
    fault.Signal = frame.Signal;
    fault.What = ModelSignalName(frame.Signal);
    return false;
  }
  gInnermostModelFaultFrame = &frame;
  try {
    fn(context);
  } catch (...) {
    gInnermostModelFaultFrame = frame.Outer;
    SB_RestoreThreadHolds(lockHolds);
    NoteModelException(fault);
    return false;
  }
  gInnermostModelFaultFrame = frame.Outer;
  return true;
}
