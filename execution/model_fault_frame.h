#pragma once
// One guard frame of the fault guard (model_fault_guard.h). A signal raised
// on the thread while a frame is the innermost one jumps back to the point
// where the frame's owner called sigsetjmp on `Jump`, with `Signal` set and
// the frame already closed (the innermost frame is then `Outer` again).
//
// A frame that stays open across many model calls (a model pass) names
// the block whose call runs (`Calling`): the frame catches only while that
// is not null, and the handler passes over it to the outer frames while
// the owner's own code runs between the calls, so a fault of the program
// there is not taken for a model's.

#include <csetjmp>

#include "execution/engine_linkage.h"

class TBlock;

struct TModelFaultFrame {
  sigjmp_buf Jump;
  TModelFaultFrame* Outer = nullptr;
  TBlock* const volatile* Calling = nullptr;
  volatile int Signal = 0;
};

// The thread's innermost open frame, or null (read by the signal handler).
ZPX_ENGINE_THREAD_DATA extern thread_local constinit TModelFaultFrame* gInnermostModelFaultFrame;

// After a jump: unblocks the guarded signals a wrapping handler may have
// blocked for its run. Only the failure path pays this call.
void UnblockModelFaultSignals();
