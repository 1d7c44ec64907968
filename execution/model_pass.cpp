// One floating-point switch and one fault-guard frame per pass of model
// calls instead of per call.

#include "execution/model_pass.h"

#include <exception>
#include <string>

#include "execution/block_call_stack.h"
#include "execution/engine_model_gate.h"
#include "execution/fp_registers.h"
#include "execution/fp_state.h"
#include "execution/model_block.h"
#include "execution/model_fault_guard.h"
#include "scheme/block.h"
#include "scheme/block_hooks.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"
#include "scheme/model_call_records.h"

thread_local constinit TModelPassState* gActiveModelPass = nullptr;

namespace {

// A model changed the x87 control word: the pass's word back, and the
// flags it raised cleared so that no later unmasking can trap on them.
__attribute__((noinline, cold)) void PassResetX87(uint16_t word) {
  __asm__ volatile("fnclex");
  LoadX87ControlWord(word);
}

inline void PassEnterEngineState(const TModelPassState& pass) {
  if (ReadX87ControlWord() != pass.X87) PassResetX87(pass.X87);
  if (ReadX87StatusWord() & kFPAllExceptionMasks) __asm__ volatile("fnclex");
  LoadSseRegister(pass.EngineSse & ~kFPSseExceptionFlags);
}

// The failure goes to the exception path while the block is still the
// current block of the stack, in the engine's floating-point state.
void PassReportFailure(TModelPassState& pass, TBlock* block, int32_t mode,
                       const TModelFault& fault) {
  TModelPassPause pause(pass);
  ReportModelCallFailure(block, mode, fault);
}

// Called inside the handler of the model's exception.
__attribute__((noinline, cold)) void PassExceptionFailure(TModelPassState& pass, TBlock* block,
                                                          int32_t mode) {
  TModelFault fault;
  NoteModelException(fault);
  PassReportFailure(pass, block, mode, fault);
}

__attribute__((noinline, cold)) void PassRunDelayedCalls(TModelPassState& pass) {
  TModelPassPause pause(pass);
  TBFStack::RunDelayedCalls();
}

// The step of the block whose model faulted ends as a failed call ends in
// the block's own step: the cycle's passes break off.
__attribute__((noinline, cold)) void PassSignalFailure(TModelPassState& pass, TDllBlock* stepBlock,
                                                       TModelPassKind kind) {
  UnblockModelFaultSignals();
  // The model's own words, whatever it left, never reach what follows.
  if (ReadX87ControlWord() != pass.X87) PassResetX87(pass.X87);
  LoadSseRegister(pass.ModelSse);
  TBlock* block = pass.Block;
  const int32_t mode = pass.Mode;
  pass.Block = nullptr;
  TBFStack& stack = *pass.Stack;
  if (block) {
    ResetBlockHookRuns(block->Hooks);
    // Entries of nested calls the fault jumped over are dropped.
    stack.Truncate(pass.Depth + 1);
    TModelFault fault;
    fault.Kind = TModelFaultKind::Signal;
    fault.Signal = pass.Frame.Signal;
    fault.What = ModelSignalName(fault.Signal);
    PassReportFailure(pass, block, mode, fault);
    block->BlockData.ExceptionTag = 0;
    stack.PopEntry();
    if (TBFStack::DelayedCallsHinted() && TBFStack::DelayedCallsWaiting())
      PassRunDelayedCalls(pass);
  }
  ModelCalcBreak() = true;
  if (kind == TModelPassKind::ModelStep) pass.ModelCalled = true;
  if ((stepBlock->BlockData.Flags & mbfRedraw) && stepBlock->Parent)
    stepBlock->Parent->RefreshMark = true;
}

// The block fields a step reads lie on several cache lines of a large
// object; fetching them a few blocks ahead hides their latency.
constexpr int32_t kPassPrefetchAhead = 4;

inline void PassPrefetchBlock(const TDllBlock* block) {
  __builtin_prefetch(&block->Options);
  __builtin_prefetch(&block->ModelFlags);
  __builtin_prefetch(&block->ModelFunc);
  __builtin_prefetch(&block->BlockData.Flags);
  __builtin_prefetch(&block->BlockData.ExceptionTag);
  __builtin_prefetch(&block->Hooks);
  __builtin_prefetch(block->VarValues());
}

}  // namespace

TModelPassPause::TModelPassPause(TModelPassState& pass) : pass_(pass) {
  gActiveModelPass = nullptr;
  PassEnterEngineState(pass_);
}

TModelPassPause::~TModelPassPause() {
  LoadSseRegister(pass_.ModelSse);
  gActiveModelPass = &pass_;
}

bool CallInModelPass(TModelPassState& pass, const TModelCall& call, int32_t& answer) {
  TBlock* block = call.Block;
  const int32_t mode = call.Mode;
  TBFStack& stack = *pass.Stack;
  stack.PushEntry(block, CanvasOfModelCall(call, stack));
  pass.Block = block;
  pass.Mode = mode;
  int32_t result = 0;
  bool ok = true;
  // The flags of the engine code and the previous model are cleared.
  LoadSseRegister(pass.ModelSse);
  gInnermostModelFaultFrame = &pass.Frame;
  try {
    if (mode != 0 && !block->Hooks.Empty())
      RunBlockHooksOfCall(block->Hooks, mode, &block->BlockData, call.Record);
    result = reinterpret_cast<ZpxModelFn>(block->ModelFunc)(mode, &block->BlockData, call.Record);
  } catch (...) {
    gInnermostModelFaultFrame = pass.Frame.Outer;
    ok = false;
    LoadSseRegister(pass.ModelSse);
    if (ReadX87ControlWord() != pass.X87) PassResetX87(pass.X87);
    PassExceptionFailure(pass, block, mode);
  }
  if (ok) {
    gInnermostModelFaultFrame = pass.Frame.Outer;
    LoadSseRegister(pass.ModelSse);
    if (ReadX87ControlWord() != pass.X87) PassResetX87(pass.X87);
  }
  pass.Block = nullptr;
  block->BlockData.ExceptionTag = 0;
  stack.PopEntry();
  if (TBFStack::DelayedCallsHinted() && TBFStack::DelayedCallsWaiting())
      PassRunDelayedCalls(pass);
  answer = ok ? result : 0;
  return ok;
}

__attribute__((noinline)) bool RunModelPass(TDllBlock* const* blocks, int32_t first, int32_t end,
                                            TModelPassKind kind) {
  if (first >= end) return false;
  if (!ModelFaultGuardReady()) EnsureModelFaultGuard();
  TModelPassState pass;
  pass.Stack = &BFStack();
  pass.Depth = pass.Stack->Count();
  pass.X87 = ReadX87ControlWord();
  {
    const TFPControlWords engine = FPReadControlWords();
    pass.EngineSse = engine.Sse;
  }
  pass.ModelSse = FPModelDefault() & ~kFPSseExceptionFlags;
  pass.Frame.Outer = gInnermostModelFaultFrame;
  pass.Index = first;
  TModelPassState* const outerPass = gActiveModelPass;
  bool& brk = ModelCalcBreak();
  if (sigsetjmp(pass.Frame.Jump, 0) != 0) {
    // A model of the pass faulted; the handler has closed the frame.
    PassSignalFailure(pass, blocks[pass.Index], kind);
    pass.Index = pass.Index + 1;
  } else {
    LoadSseRegister(pass.ModelSse);
  }
  gActiveModelPass = &pass;
  // The index lives in the pass, where the fault path finds it. With the
  // engine's own gate installed the pass makes its calls directly.
  if (kind == TModelPassKind::ModelStep && ModelCallGate() == &EngineModelGate()) {
    for (int32_t i = pass.Index; i < end && !brk; ++i) {
      pass.Index = i;
      if (i + kPassPrefetchAhead < end) PassPrefetchBlock(blocks[i + kPassPrefetchAhead]);
      if (blocks[i]->PassStep(pass)) pass.ModelCalled = true;
    }
  } else if (kind == TModelPassKind::ModelStep) {
    for (int32_t i = pass.Index; i < end && !brk; ++i) {
      pass.Index = i;
      if (blocks[i]->ModelStep(nullptr)) pass.ModelCalled = true;
    }
  } else {
    for (int32_t i = pass.Index; i < end && !brk; ++i) {
      pass.Index = i;
      blocks[i]->PreModel();
    }
  }
  gActiveModelPass = outerPass;
  PassEnterEngineState(pass);
  return pass.ModelCalled;
}
