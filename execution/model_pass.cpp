// One floating-point switch and one fault-guard frame per pass of model
// calls instead of per call.

#include "execution/model_pass.h"

#include <bit>
#include <cstring>
#include <exception>
#include <string>

#include "execution/block_call_stack.h"
#include "execution/cache_prefetch.h"
#include "execution/engine_model_gate.h"
#include "execution/fp_registers.h"
#include "execution/fp_state.h"
#include "execution/model_block.h"
#include "execution/model_fault_guard.h"
#include "execution/model_step_table.h"
#include "execution/pass_attention.h"
#include "execution/scheme_lock.h"
#include "model_api/zpx_call_modes.h"
#include "scheme/block.h"
#include "scheme/block_hooks.h"
#include "scheme/macro_block.h"
#include "model_api/record_reach.h"
#include "scheme/model_call_gate.h"

thread_local constinit TModelPassState* gActiveModelPass = nullptr;

namespace {
ZPX_ENGINE_THREAD_DATA thread_local constinit TModelPassRunScope* tModelPassRun = nullptr;

// The engine's own gate, found once: every model pass compares the
// installed gate with it.
const TModelCallGate* EngineGate() {
  static const TModelCallGate* const gate = &EngineModelGate();
  return gate;
}
}  // namespace

TModelPassRunScope::TModelPassRunScope() : outer_(tModelPassRun) {
  if (outer_) {
    EngineX87 = outer_->EngineX87;
    EngineSse = outer_->EngineSse;
    Stack = outer_->Stack;
    return;
  }
  EnsureModelFaultGuard();
  const TFPControlWords engine = FPReadControlWords();
  EngineX87 = engine.X87;
  EngineSse = engine.Sse;
  Stack = &BFStack();
  tModelPassRun = this;
}

namespace {

// A model changed the x87 control word: the pass's word back, and the
// flags it raised cleared so that no later unmasking can trap on them.
__attribute__((noinline, cold)) void PassResetX87(uint16_t word) {
  __asm__ volatile("fnclex");
  LoadX87ControlWord(word);
}

inline void ClearX87Flags() {
  if (ReadX87StatusWord() & kFPAllExceptionMasks) __asm__ volatile("fnclex");
}

// The models' x87 word, with the flags the code before left cleared: the
// word unmasks exceptions, and a flag of one of them would trap the next
// model's first long double operation.
inline void EnterModelX87(uint16_t word) {
  ClearX87Flags();
  if (ReadX87ControlWord() != word) LoadX87ControlWord(word);
}

inline void EnterEngineWords(uint16_t x87, uint32_t engineSse) {
  if (ReadX87ControlWord() != x87) PassResetX87(x87);
  ClearX87Flags();
  LoadSseRegister(engineSse & ~kFPSseExceptionFlags);
}

inline void PassEnterEngineState(const TModelPassState& pass) {
  EnterEngineWords(pass.EngineX87, pass.EngineSse);
}

__attribute__((noinline)) void LeaveKeptModelWords(TModelPassRunScope& run) {
  run.ModelWordsKept = false;
  EnterEngineWords(run.EngineX87, run.EngineSse);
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

// Called inside the handler of an exception that left the model: the frame
// closed, the pass's words back, the failure reported, the call's entry
// popped.
__attribute__((noinline, cold)) void PassCaughtFailure(TModelPassState& pass, TBlock* block,
                                                       int32_t mode) {
  pass.Block = nullptr;
  if (pass.HoldsNoted) SB_RestoreThreadHolds(pass.LockHolds);
  LoadSseRegister(pass.ModelSse);
  if (ReadX87ControlWord() != pass.ModelX87) PassResetX87(pass.ModelX87);
  PassExceptionFailure(pass, block, mode);
  block->BlockData.ExceptionTag = 0;
  pass.Stack->PopEntry();
  if (TBFStack::DelayedCallsHinted() && TBFStack::DelayedCallsWaiting())
    PassRunDelayedCalls(pass);
}

// The step of the block whose model faulted ends as a failed call ends in
// the block's own step: the cycle's passes break off.
__attribute__((noinline, cold)) void PassSignalFailure(TModelPassState& pass, TDllBlock* stepBlock,
                                                       TModelPassKind kind) {
  UnblockModelFaultSignals();
  // The model's own words, whatever it left, never reach what follows.
  if (ReadX87ControlWord() != pass.ModelX87) PassResetX87(pass.ModelX87);
  LoadSseRegister(pass.ModelSse);
  TBlock* block = pass.Block;
  const int32_t mode = pass.Mode;
  pass.Block = nullptr;
  TBFStack& stack = *pass.Stack;
  if (block) {
    // Holds of the scheme lock the model took and the jump skipped the
    // release of are given back before anything else may wait for it.
    if (pass.HoldsNoted) SB_RestoreThreadHolds(pass.LockHolds);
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
  // A reported failure ends the passes of the cycle.
  if (TakeLastModelFailureReported()) ModelCalcBreak() = true;
  if (kind == TModelPassKind::ModelStep) pass.ModelCalled = true;
  if ((stepBlock->BlockData.Flags & mbfRedraw) && stepBlock->Parent)
    stepBlock->Parent->MarkForRefresh();
}

// The block fields a step reads lie on two cache lines of a large object;
// fetching them some blocks ahead hides their latency. From the step table
// every address is known without a load. A scheme too large for the caches
// takes a memory access per line, longer than several steps: sixteen
// blocks ahead covers it, where six left half of it showing.
constexpr int32_t kPassPrefetchAhead = 16;
// A pass over fewer blocks finds their lines in the caches from its last
// cycle on: it fetches nothing ahead.
constexpr int32_t kPassPrefetchMinBlocks = 1024;

inline void PassPrefetchBlock(const TDllBlock* block) {
  PrefetchCacheLine(&block->Options);
  PrefetchCacheLine(&block->ModelFlags);
  PrefetchCacheLine(&block->ModelFunc);
  PrefetchCacheLine(&block->BlockData.Flags);
  PrefetchCacheLine(&block->BlockData.ExceptionTag);
  PrefetchCacheLine(&block->Hooks);
  PrefetchCacheLine(block->VarValues());
}

// A table step knows the block is a pooled model block: its step fields
// are the two cache lines from Options on (see TBlock), where the last
// one read, ModelState, lies.
inline void PassPrefetchStep(const TModelPassStep& step) {
  const TDllBlock* block = step.Block;
  PrefetchCacheLine(&block->Options);
  PrefetchCacheLine(&block->ModelState);
  PrefetchCacheLine(step.Values);
}

// The entry a table step kept on the stack popped: the stack as a pop
// after the call would have left it.
inline void FlushPassEntry(TModelPassState& pass, bool& kept) {
  if (!kept) return;
  kept = false;
  pass.Stack->PopEntry();
}

inline void FlushPassEntry(TModelPassState& pass) {
  bool kept = pass.EntryKept;
  FlushPassEntry(pass, kept);
  pass.EntryKept = kept;
}

// The start and end of a run of table steps: whether the entry of the last
// call is kept lives in a register in between and in the pass only when
// the steps end. While a call runs it is false in the pass, which is what a
// fault resuming the pass finds there.
inline bool BeginPassTableSteps(TModelPassState& pass) {
  const bool kept = pass.EntryKept;
  pass.EntryKept = false;
  pass.Mode = ZPX_BFM_MODEL;
  return kept;
}

inline void EndPassTableSteps(TModelPassState& pass, bool kept) { pass.EntryKept = kept; }

// The call of `block`'s model inside the pass. The models' SSE word is
// loaded when the call begins, not when the last one returned: by then the
// last model's operations have long left the unit, which a load right after
// its return would wait for. Until then the pass runs integer bookkeeping
// only, in whatever SSE word the last model left. A table step
// (`keepEntry`) leaves its entry on the stack for the next one: `kept`
// says whether one is there, before the call and after it. The pass's
// fault frame is open for the whole pass and catches while `pass.Block`
// is set. A table step's mode is the pass's already (set where its steps
// begin).
// A table step also compares the attention word with `quiet` after the call
// and sets `attention` when it differs (the waiting delayed calls it finds
// then are run here; the break and the moves are the loop's). A plain step
// (`plainFn`, a table step's) calls that function, the block's model
// function when its record was built, and has no hooks to run.
template <bool keepEntry, bool plain = false>
__attribute__((always_inline)) inline bool PassCallModel(TModelPassState& pass, TBlock* block,
                                                         int32_t mode, void* record,
                                                         QPainter* canvas, int32_t& answer,
                                                         bool& kept, uint64_t quiet = 0,
                                                         bool* attention = nullptr,
                                                         void* plainFn = nullptr) {
  static_assert(keepEntry || !plain);
  LoadSseRegisterFrom(pass.ModelSse);
  TBFStack& stack = *pass.Stack;
  if (keepEntry && kept) {
    kept = false;
    stack.RefillTopEntry(block, canvas);
  } else {
    stack.PushEntry(block, canvas);
  }
  if (!keepEntry) pass.Mode = mode;
  // The holds the call begins with are noted by the scheme lock when the
  // call first changes them: one store here instead of a look at them.
  pass.HoldsNoted = false;
  pass.Block = block;
  int32_t result = 0;
  try {
    if constexpr (plain) {
      result = reinterpret_cast<ZpxModelFn>(plainFn)(mode, &block->BlockData, record);
    } else {
      if (mode != ZPX_BFM_INIT && !block->Hooks.Empty()) [[unlikely]] {
        RunBlockHooksOfCall(block->Hooks, mode, &block->BlockData, record);
        // Hooks are model code too: what they left never reaches the model.
        LoadSseRegisterFrom(pass.ModelSse);
      }
      result = reinterpret_cast<ZpxModelFn>(block->ModelFunc.Get())(mode, &block->BlockData,
                                                                    record);
    }
  } catch (...) {
    // The failure has its own end of the call: a tail shared with it would
    // be laid out as cold code.
    PassCaughtFailure(pass, block, mode);
    answer = 0;
    return false;
  }
  pass.Block = nullptr;
  if (ReadX87ControlWord() != pass.ModelX87) [[unlikely]] PassResetX87(pass.ModelX87);
  if (block->BlockData.ExceptionTag != 0) [[unlikely]] block->BlockData.ExceptionTag = 0;
  if constexpr (keepEntry) {
    kept = true;
    if (PassAttentionWord() != quiet) [[unlikely]] {
      *attention = true;
      if (TBFStack::DelayedCallsHinted() && TBFStack::DelayedCallsWaiting()) {
        kept = false;
        stack.PopEntry();
        PassRunDelayedCalls(pass);
      }
    }
  } else if (TBFStack::DelayedCallsHinted() && TBFStack::DelayedCallsWaiting()) [[unlikely]] {
    stack.PopEntry();
    PassRunDelayedCalls(pass);
  } else {
    stack.PopEntry();
  }
  answer = result;
  return true;
}

// The redraw mark of the block's parent after a step that called the
// model. The mark is raised already, as a rule, by the block before.
__attribute__((always_inline)) inline void PassMarkParentAfterStep(TDllBlock* block) {
  if (block->BlockData.Flags & mbfRedraw) [[likely]] {
    TMacroBlock* const parent = block->Parent;
    if (parent && !parent->RefreshMark) [[unlikely]] parent->MarkForRefresh();
  }
}

// The model step of one block of the table, the same as its
// ModelStep(nullptr) with the call made by the pass directly; true when
// the model was called. `values` is the block's value area.
// `quiet` and `attention`: see PassCallModel; a step through the gate always
// sets `attention`.
__attribute__((always_inline)) inline bool PassTableStep(TModelPassState& pass, TDllBlock* block,
                                                         uint8_t* values, bool& kept,
                                                         uint64_t quiet, bool& attention) {
  if (block->BlockData.Flags & kBlockMasksFPExceptions) [[unlikely]] {
    // The gate calls it in a pause of the pass, at the pass's depth; until
    // the pause the gate runs in the models' word, not in the last model's.
    LoadSseRegisterFrom(pass.ModelSse);
    FlushPassEntry(pass, kept);
    attention = true;
    return block->ModelStep(nullptr);
  }
  if (!block->BeginPassStepOn(values)) return false;
  int32_t answer = 0;
  if (!PassCallModel<true>(pass, block, ZPX_BFM_MODEL, nullptr, pass.Stack->BaseCanvas(), answer,
                           kept, quiet, &attention)) [[unlikely]] {
    // A reported failure ends the passes of the cycle.
    if (TakeLastModelFailureReported()) ModelCalcBreak() = true;
    attention = true;
  }
  PassMarkParentAfterStep(block);
  return true;
}

// PassTableStep of a plain step (its record holds the model function): the
// same checks and signals, with what the record holds taken from it, not
// read again from the block. Only the block-data record, which the model
// writes too, is read from the block.
__attribute__((always_inline)) inline bool PassPlainStep(TModelPassState& pass,
                                                         const TModelPassStep& step, bool& kept,
                                                         uint64_t quiet, bool& attention) {
  TDllBlock* const block = step.Block;
  ZPX_BLOCKDATA& data = block->BlockData;
  const uint32_t flags = data.Flags;
  if (flags & kBlockMasksFPExceptions) [[unlikely]] {
    LoadSseRegisterFrom(pass.ModelSse);
    FlushPassEntry(pass, kept);
    attention = true;
    return block->ModelStep(nullptr);
  }
  uint8_t* const values = step.Values;
  if (data.VarTreeData != values) [[unlikely]] data.VarTreeData = values;
  // Callable and not suspended: bits 0x2 and 0x100 clear.
  const uint32_t stepFlags = (flags & ~uint32_t(mbfConnNotice | 0x2u | 0x100u)) | mbfRedraw;
  if (stepFlags != flags) [[unlikely]] data.Flags = stepFlags;
  static_assert(std::endian::native == std::endian::little);
  const uint16_t startAndReady = 0x0100;
  std::memcpy(values, &startAndReady, sizeof startAndReady);
  int32_t answer = 0;
  if (!PassCallModel<true, true>(pass, block, ZPX_BFM_MODEL, nullptr, pass.Stack->BaseCanvas(),
                                 answer, kept, quiet, &attention, step.Fn)) [[unlikely]] {
    if (TakeLastModelFailureReported()) ModelCalcBreak() = true;
    attention = true;
  }
  PassMarkParentAfterStep(block);
  return true;
}

// The table steps from the pass's index up to `end` while `brk` stays
// clear; true when a model was called. Between two calls nothing but the
// calls can raise the break, move an area or write a block's run fields, so
// the loop looks at them only when the attention word changed since the
// pass began (`quiet`, with the moves the table was read for); once an area
// moved or a run field was written, the rest of the pass reads each block's
// area and run fields from the block.
template <bool prefetch>
__attribute__((always_inline)) inline bool PassTableSteps(TModelPassState& pass,
                                                          const TModelPassStep* steps, int32_t end,
                                                          uint64_t quiet, bool& brk) {
  bool called = false;
  bool kept = BeginPassTableSteps(pass);
  int32_t i = pass.Index;
  bool moved = ((PassAttentionWord() ^ quiet) >> 32) != 0;
  while (i < end && !brk) {
    bool attention = false;
    if (!moved) [[likely]] {
      // The steps on the table's areas, until a call changed the word.
      do {
        pass.Index = i;
        if (prefetch && i + kPassPrefetchAhead < end)
          PassPrefetchStep(steps[i + kPassPrefetchAhead]);
        const TModelPassStep& step = steps[i];
        if (step.Fn) [[likely]] {
          if (PassPlainStep(pass, step, kept, quiet, attention)) called = true;
        } else if (PassTableStep(pass, step.Block, step.Values, kept, quiet, attention)) {
          called = true;
        }
        ++i;
      } while (!attention && i < end);
      moved = ((PassAttentionWord() ^ quiet) >> 32) != 0;
    } else {
      pass.Index = i;
      TDllBlock* const block = steps[i].Block;
      if (PassTableStep(pass, block, block->VarValues(), kept, quiet, attention)) called = true;
      ++i;
    }
  }
  EndPassTableSteps(pass, kept);
  return called;
}

}  // namespace

TModelPassRunScope::~TModelPassRunScope() {
  if (tModelPassRun != this) return;
  if (ModelWordsKept) LeaveKeptModelWords(*this);
  tModelPassRun = outer_;
}

void LeaveModelWords() {
  TModelPassRunScope* const run = tModelPassRun;
  if (run && run->ModelWordsKept) [[unlikely]] LeaveKeptModelWords(*run);
}

bool ModelWordsKept() {
  const TModelPassRunScope* const run = tModelPassRun;
  return run && run->ModelWordsKept;
}

TModelPassPause::TModelPassPause(TModelPassState& pass)
    : pass_(pass), exceptions_(std::uncaught_exceptions()) {
  gActiveModelPass = nullptr;
  gInnermostModelFaultFrame = pass_.Frame.Outer;
  PassEnterEngineState(pass_);
}

TModelPassPause::~TModelPassPause() {
  if (std::uncaught_exceptions() > exceptions_) return;
  EnterModelX87(pass_.ModelX87);
  LoadSseRegisterFrom(pass_.ModelSse);
  gInnermostModelFaultFrame = &pass_.Frame;
  gActiveModelPass = &pass_;
}

bool CallInModelPass(TModelPassState& pass, const TModelCall& call, int32_t& answer) {
  bool kept = false;
  return PassCallModel<false>(pass, call.Block, call.Mode, call.Record,
                              CanvasOfModelCall(call, *pass.Stack), answer, kept);
}

__attribute__((noinline)) bool RunModelPass(TDllBlock* const* blocks, const TModelPassStep* steps,
                                            int32_t first, int32_t end, TModelPassKind kind,
                                            bool keepModelWords) {
  if (first >= end) return false;
  TModelPassState pass;
  TModelPassState* const outerPass = gActiveModelPass;
  TModelPassRunScope* const runScope = outerPass ? nullptr : tModelPassRun;
  // Unchanged after the jump point, which the compiler cannot tell: read
  // from here after it, from the plain copy before it.
  TModelPassRunScope* const volatile run = runScope;
  if (runScope) [[likely]] {
    pass.Stack = runScope->Stack;
    pass.EngineX87 = runScope->EngineX87;
    pass.EngineSse = runScope->EngineSse;
  } else {
    if (!ModelFaultGuardReady()) EnsureModelFaultGuard();
    pass.Stack = &BFStack();
    const TFPControlWords engine = FPReadControlWords();
    pass.EngineX87 = engine.X87;
    pass.EngineSse = engine.Sse;
  }
  pass.Depth = pass.Stack->Count();
  pass.ModelSse = FPModelDefault() & ~kFPSseExceptionFlags;
  pass.ModelX87 = FPModelX87Default();
  // Once a pass: while the pass runs only its models compute in the x87
  // unit, and each of them leaves it in this word (checked after the call).
  // After a pass that kept the models' words, the flags its models raised
  // are cleared here, not where that pass ended: by now their operations
  // have left the unit, which reading the status word right after the last
  // call would wait for.
  EnterModelX87(pass.ModelX87);
  pass.Frame.Outer = gInnermostModelFaultFrame;
  pass.Frame.Calling = &pass.Block;
  pass.Index = first;
  // Holds this pass's calls change are noted to it, not to the call of the
  // outer pass this one runs in: that call notes them now.
  if (outerPass) NoteModelPassHoldsChanging(SB_ThreadHolds());
  bool& brk = ModelCalcBreak();
  // Read once, before the jump point: a pass resumed after a fault still
  // knows of a move earlier in the pass.
  const uint64_t quiet = QuietPassAttention(PassAttentionWord());
  // With the engine's own gate installed the pass makes its calls directly.
  const bool direct = kind == TModelPassKind::ModelStep && ModelCallGate() == EngineGate();
  if (sigsetjmp(pass.Frame.Jump, 0) != 0) [[unlikely]] {
    // A model of the pass faulted; the handler has closed the frame.
    PassSignalFailure(pass, blocks[pass.Index], kind);
    pass.Index = pass.Index + 1;
  } else if (!direct) [[unlikely]] {
    // Direct steps load the models' word where each call begins; until the
    // first one the pass runs integer bookkeeping only.
    LoadSseRegisterFrom(pass.ModelSse);
  }
  // Open for the whole pass (again after a fault closed it); it catches
  // only during the calls.
  gInnermostModelFaultFrame = &pass.Frame;
  gActiveModelPass = &pass;
  // The index lives in the pass, where the fault path finds it.
  if (direct && steps) [[likely]] {
    // The value areas of the table hold while no area moved since it was
    // built; after a move (a model changed a block's variables) they are
    // read from the blocks. Whether a model was called is kept in a
    // register here (a fault resumes after the jump point with it false;
    // the fault path marks the pass).
    const bool called = end - first >= kPassPrefetchMinBlocks
                            ? PassTableSteps<true>(pass, steps, end, quiet, brk)
                            : PassTableSteps<false>(pass, steps, end, quiet, brk);
    if (called) pass.ModelCalled = true;
  } else if (direct) {
    bool kept = BeginPassTableSteps(pass);
    for (int32_t i = pass.Index; i < end && !brk; ++i) {
      pass.Index = i;
      if (i + kPassPrefetchAhead < end) PassPrefetchBlock(blocks[i + kPassPrefetchAhead]);
      bool attention = false;
      if (PassTableStep(pass, blocks[i], blocks[i]->VarValues(), kept, quiet, attention))
        pass.ModelCalled = true;
    }
    EndPassTableSteps(pass, kept);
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
  FlushPassEntry(pass);
  gInnermostModelFaultFrame = pass.Frame.Outer;
  gActiveModelPass = outerPass;
  // A failure ends the cycle's passes: what follows is the engine's.
  if (keepModelWords && run && !brk) [[likely]] {
    // The x87 flags its models raised are cleared where the next pass
    // begins, or where the engine's words come back; the x87 word was
    // checked after each call.
    // The last model's SSE word never reaches what follows.
    LoadSseRegisterFrom(pass.ModelSse);
    run->ModelWordsKept = true;
    return pass.ModelCalled;
  }
  PassEnterEngineState(pass);
  if (run) run->ModelWordsKept = false;
  return pass.ModelCalled;
}
