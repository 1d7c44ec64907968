// The model-call gate.

#include "execution/engine_model_gate.h"
#include "execution/engine_scheme_hooks.h"

#include "execution/calc_run_state.h"
#include "execution/delayed_calls.h"
#include "execution/private_data_framing.h"

#include "execution/block_call_stack.h"
#include "execution/engine_host.h"
#include "execution/fp_state.h"
#include "execution/model_exception_report.h"
#include "execution/model_fault_guard.h"
#include "execution/model_pass.h"
#include "execution/scheme_lock.h"
#include "execution/sync_action_kinds.h"
#include "execution/sync_actions.h"
#include "scheme/block.h"

QPainter* CanvasOfModelCall(const TModelCall& call, const TBFStack& stack) {
  switch (call.CanvasKind) {
    case TModelCanvas::Given: return call.Canvas;
    case TModelCanvas::StackTop: return stack.CurrentCanvas();
    case TModelCanvas::Base: break;
  }
  return stack.BaseCanvas();
}

namespace {
thread_local bool tLastModelFailureReported = false;
}  // namespace

bool TakeLastModelFailureReported() {
  const bool reported = tLastModelFailureReported;
  tLastModelFailureReported = false;
  return reported;
}

void ReportModelCallFailure(TBlock* block, int32_t mode, const TModelFault& fault) {
  // A failure the model handled (its exception mode answered 0) or keeps
  // quiet (its flags) is not reported.
  tLastModelFailureReported = false;
  try {
    if (HandleModelException(block, mode)) {
      tLastModelFailureReported = true;
      ReportModelException(block, mode, fault.What.empty() ? nullptr : fault.What.c_str());
    }
  } catch (...) {
    // Nothing of a failure leaves the gate.
  }
}

namespace {

// Cold path: the failure goes to the exception path while the block is
// still the current block of the stack.
__attribute__((noinline, cold)) void HandleGateFailure(TBlock* block, int32_t mode, TFPState& fp,
                                                       TBFStack& stack, int32_t depth,
                                                       int32_t lockHolds,
                                                       const TModelFault& fault) {
  // Holds of the scheme lock the model (or a callback it handed over) took
  // and the failure skipped the release of.
  SB_RestoreThreadHolds(lockHolds);
  // Entries of nested calls a fault jumped over are dropped; the report
  // runs in the program's own floating-point state, not the model's.
  if (fault.Kind == TModelFaultKind::Signal) stack.Truncate(depth + 1);
  fp.Restore();
  ReportModelCallFailure(block, mode, fault);
}

// The call of a block outside a model pass, or nested in a model's call.
bool GateCallWithOwnState(const TModelCall& call, int32_t& answer) {
  TBlock* block = call.Block;
  void* fn = block->ModelFunc;
  if (!ModelFaultGuardReady()) EnsureModelFaultGuard();
  TBFStack& stack = BFStack();
  TFPState fp;
  const int32_t depth = stack.Count();
  const int32_t lockHolds = SB_ThreadHolds();
  stack.Push(block, CanvasOfModelCall(call, stack), fp);
  int32_t result = 0;
  TModelFault fault;
  const bool ok = RunModelGuarded(block, fn, call.Mode, call.Record, result, fault);
  if (!ok) HandleGateFailure(block, call.Mode, fp, stack, depth, lockHolds, fault);
  stack.Pop(fp);
  answer = ok ? result : 0;
  return ok;
}

}  // namespace

bool TEngineModelGate::Call(const TModelCall& call, int32_t& answer) {
  answer = 0;
  TBlock* block = call.Block;
  if (!block || !block->ModelFunc) return false;
  // The calls a model pass makes itself run in the pass's state.
  if (TModelPassState* pass = gActiveModelPass; pass && BFStack().Count() == pass->Depth) {
    if (!(block->BlockData.Flags & kBlockMasksFPExceptions))
      return CallInModelPass(*pass, call, answer);
    TModelPassPause pause(*pass);
    return GateCallWithOwnState(call, answer);
  }
  return GateCallWithOwnState(call, answer);
}

bool TEngineModelGate::CalcIsRunning() { return EngineHost()->CalcIsRunning(); }

bool TEngineModelGate::CalcMode() { return EngineHost()->CalcMode(); }

bool TEngineModelGate::OnMainThread() { return OnEngineMainThread(); }

void TEngineModelGate::QueueMoveInform(TBlock* block, const ZPX_MOVEDATA& record) {
  SyncActions().Add(new TSyncBlkMoveInform(block, record), false);
}

void TEngineModelGate::AddRefreshTime(double ms) { CalcRun().AddRefreshTime(ms); }

void TEngineModelGate::QueueWinRefreshDelayed(TBlock* block) {
  SyncActions().Add(new TSyncWinRefreshDelayed(block), true);
}

TEngineModelGate& EngineModelGate() {
  static TEngineModelGate gate;
  return gate;
}

void InstallEngineModelGate() {
  InstallModelCallGate(&EngineModelGate());
  // The private-data services and the delayed-call queue come with the gate.
  InstallEngineModelDataServices();
  InstallDelayedCalls();
  InstallEngineSchemeHooks();  // the scheme lock and mouse calls of subsystem-wide calls
}
