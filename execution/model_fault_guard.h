#pragma once
// Containment of faults inside model code. A model runs inside a guard
// frame; a memory fault, bus error, floating-point trap or illegal
// instruction raised on the thread while such a frame is open jumps back to
// the innermost frame (the signal handlers run on a per-thread alternate
// stack, so a model that overflowed its stack is caught too), and a C++
// exception out of a model is caught there. The caller then reports the
// failure and the program goes on. Destructors of the model's own frames do
// not run after a fault: containment is best effort.
//
// Outside any guard frame the handlers pass the signal on to the handler
// that was installed before them (or the default action), so faults of the
// program itself stay fatal.
//
// The guard calls nothing of the kernel per call: the handlers are
// installed once for the process and the alternate stack once per thread.

#include <cstdint>
#include <string>

class TBlock;

enum class TModelFaultKind : uint8_t { None, Signal, Exception };

struct TModelFault {
  TModelFaultKind Kind = TModelFaultKind::None;
  int Signal = 0;
  std::string What;  // the exception's text or the signal's name
};

// Installs the process's handlers (once) and the calling thread's alternate
// signal stack (once per thread). The gate calls it before its first call
// on a thread; cheap afterwards.
void EnsureModelFaultGuard();
// Whether the calling thread has its guard ready.
bool ModelFaultGuardReady();

// Runs the block's hooks for `mode` (none in mode 0) and then the model
// function `fn` under a guard frame. False when a hook or the model failed;
// `fault` then says how. Needs EnsureModelFaultGuard on this thread first.
bool RunModelGuarded(TBlock* block, void* fn, int32_t mode, void* record, int32_t& result,
                     TModelFault& fault);

// Runs `fn(context)` under a guard frame (for callers other than the gate:
// compiler and tool modules, callbacks that models hand to the program,
// model threads). After a failure the thread's scheme-lock holds are back
// at their number on entry; entries of the block-call stack that a crash
// jumped over are for the caller to drop.
bool RunGuarded(void (*fn)(void*), void* context, TModelFault& fault);

// Inside a catch handler: `fault` becomes an exception fault with the
// exception's text, when it has one.
void NoteModelException(TModelFault& fault);

// "SIGSEGV", "SIGBUS", "SIGFPE", "SIGILL", "SIGABRT" or the number.
std::string ModelSignalName(int signal);
