#pragma once
// A model pass: one walk of the calculation cycle over its model blocks
// (the pre-model steps or the model steps). Switching the floating-point
// control words for each call costs far more than a model step, so a pass
// loads the models' words once at its start and gives the engine's words
// back at its end. Between the calls of the pass the thread stays in the
// models' state: the SSE word is loaded again (cheap while its masks stay
// the same) when each call begins and when the pass ends, and the x87 word
// is checked after each call, so a model that changed them passes nothing
// on to the next model; the engine code between the calls is plain integer
// bookkeeping that neither a trap nor a rounding mode can reach. Whatever
// else the engine runs during a pass (delayed calls, the failure path,
// calls of blocks that mask all exceptions) runs in the engine's own state.
// The x87 unit (long double) has the models' word as the SSE unit has
// theirs (the same exceptions trap); its exception flags are cleared where
// the pass loads that word, when a model changed it and at the end of the
// pass, not between every two calls: reading its status word costs more
// than a step. A flag a model raised unmasked traps at that model's next
// long double operation, inside its own call.
//
// The steps of a pass's table are calls at one depth of the block-call
// stack, one after the other: the pass keeps one entry for them, filled
// again for each call, and pops it before anything else runs in the pass
// (delayed calls, a block that masks all exceptions) and at its end.
//
// A pass also keeps one fault-guard frame for all its calls: the frame is
// the innermost one only while a model of the pass runs, and a fault jumps
// back to the pass, which reports it against the block being called and
// ends that block's step as a failed call does.
//
// The per-call path allocates nothing, takes no lock and calls nothing of
// the kernel.

#include <cstdint>

#include "execution/engine_linkage.h"
#include "execution/model_fault_frame.h"

class TBFStack;
class TBlock;
class TDllBlock;
struct TModelCall;
struct TModelPassStep;

enum class TModelPassKind : uint8_t { PreModel, ModelStep };

// The state of the pass open on a thread.
struct TModelPassState {
  TModelFaultFrame Frame;
  TBFStack* Stack = nullptr;  // the block-call stack
  // The block whose model runs now: the pass's fault frame catches while it
  // is set (each store is made where it stands).
  TBlock* volatile Block = nullptr;
  int32_t Mode = 0;
  int32_t Depth = 0;  // block-call stack depth of the pass's own calls
  // The thread's scheme-lock holds when the call began, noted (HoldsNoted)
  // by the scheme lock before the call first changes them; a call that
  // changed none has nothing to give back.
  int32_t LockHolds = 0;
  volatile bool HoldsNoted = false;
  uint32_t ModelSse = 0;
  uint32_t EngineSse = 0;
  uint16_t ModelX87 = 0;
  uint16_t EngineX87 = 0;
  volatile int32_t Index = 0;
  volatile bool ModelCalled = false;
  // The entry of the last table step's call is still on the block-call
  // stack: the next table step fills it again instead of a pop and a push,
  // anything else pops it first (FlushPassEntry).
  volatile bool EntryKept = false;
};

// The pass open on this thread, or null (also while the pass runs engine
// code in the engine's state).
ZPX_ENGINE_THREAD_DATA extern thread_local constinit TModelPassState* gActiveModelPass;

// The thread's scheme-lock holds are about to change from `holds`: while a
// call of the thread's open pass runs, the pass notes them as those the
// call began with, once a call (the scheme lock calls it before each
// change).
inline void NoteModelPassHoldsChanging(int32_t holds) {
  TModelPassState* const pass = gActiveModelPass;
  if (pass && pass->Block && !pass->HoldsNoted) [[unlikely]] {
    pass->LockHolds = holds;
    pass->HoldsNoted = true;
  }
}

// A run's loop on its thread: the engine's floating-point words are read
// once when it begins, and the thread's pass set-up (the fault guard, the
// block-call stack) is found once, rather than at every
// pass of every cycle. The passes of the loop leave the engine in these
// words; a pass nested in another one still reads the registers. Scopes
// nest: the outermost one holds.
//
// Loading an SSE word whose exception masks differ from the loaded one
// costs as much as a dozen model steps, and a cycle would load two (the
// models' at the start of its pass, the engine's at its end). A pass asked
// to keep the models' words (RunModelPass's `keepModelWords`, given by a
// cycle of a loop that runs nothing but cycles between them) leaves the
// thread in them when it ends without a failure; the engine's come back
// with LeaveModelWords, which the cycle and the loop call before any code
// of theirs that may compute in floating point (only copies, integer
// bookkeeping and the clock run in the models' words), and at the latest
// when the scope ends.
class TModelPassRunScope {
 public:
  TModelPassRunScope();
  ~TModelPassRunScope();
  TModelPassRunScope(const TModelPassRunScope&) = delete;
  TModelPassRunScope& operator=(const TModelPassRunScope&) = delete;

  uint16_t EngineX87 = 0;
  uint32_t EngineSse = 0;
  TBFStack* Stack = nullptr;
  // The thread is in the models' words a pass left it in.
  bool ModelWordsKept = false;

 private:
  TModelPassRunScope* outer_ = nullptr;
};

// The engine's floating-point words back on this thread when a pass of its
// run's loop kept the models' ones (nothing otherwise: a load of a
// thread-local flag).
void LeaveModelWords();
// Whether a pass left this thread in the models' words (for tests).
bool ModelWordsKept();

// Runs the steps of blocks[first, end) in one pass while the calculation's
// break flag stays clear. True when a model step called its model. A model
// step pass with the engine's own gate walks `steps` (the step table of
// `blocks`, index for index) when given, and makes its calls directly.
// `keepModelWords`: see TModelPassRunScope (only a pass of a run's loop,
// not nested in another pass, keeps them).
bool RunModelPass(TDllBlock* const* blocks, const TModelPassStep* steps, int32_t first,
                  int32_t end, TModelPassKind kind, bool keepModelWords = false);

// The gate's call of a block at the pass's own depth (the gate calls
// blocks that mask all exceptions itself, in a pause of the pass).
bool CallInModelPass(TModelPassState& pass, const TModelCall& call, int32_t& answer);

// Suspends the pass for a stretch of engine code: the engine's words, no
// active pass and the pass's fault frame closed until the end of the scope.
// An exception that leaves the scope ends the pass too: it stays closed.
class TModelPassPause {
 public:
  explicit TModelPassPause(TModelPassState& pass);
  ~TModelPassPause();
  TModelPassPause(const TModelPassPause&) = delete;
  TModelPassPause& operator=(const TModelPassPause&) = delete;

 private:
  TModelPassState& pass_;
  int exceptions_;
};
