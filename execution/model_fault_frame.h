#pragma once
// One guard frame of the fault guard (model_fault_guard.h). A signal raised
// on the thread while a frame is the innermost one jumps back to the point
// where the frame's owner called sigsetjmp on `Jump`, with `Signal` set and
// the frame already closed (the innermost frame is then `Outer` again).
//
// The owner of a frame that stays open across many model calls (a model
// pass) makes it the innermost frame only for the duration of each call, so
// a fault of the program's own code between the calls stays fatal.

#include <csetjmp>

struct TModelFaultFrame {
  sigjmp_buf Jump;
  TModelFaultFrame* Outer = nullptr;
  volatile int Signal = 0;
};

// The thread's innermost open frame, or null (read by the signal handler).
extern thread_local constinit TModelFaultFrame* gInnermostModelFaultFrame;

// After a jump: unblocks the guarded signals a wrapping handler may have
// blocked for its run. Only the failure path pays this call.
void UnblockModelFaultSignals();
