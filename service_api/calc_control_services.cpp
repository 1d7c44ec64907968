// Service functions by which models steer time and the calculation: block
// timers, the thread and mode questions, start, stop and reset, the
// initial-calculation wave, transfers now, the scheme lock, deletions of
// blocks and connections, modified marks, exclusive calculation and the
// models' own threads. What must not run inside a cycle, or while the
// object is still being called, goes through the main-thread queue.

#include <algorithm>
#include <utility>
#include <vector>

#include "execution/block_call_stack.h"
#include "execution/calc_arrays.h"
#include "execution/calc_timers.h"
#include "execution/engine_host.h"
#include "execution/exclusive_calc.h"
#include "execution/initial_calc_wave.h"
#include "execution/model_block.h"
#include "execution/run_commands.h"
#include "execution/run_control_host.h"
#include "execution/scheme_lock.h"
#include "execution/sync_action_kinds.h"
#include "execution/sync_refresh_window.h"
#include "execution/user_threads.h"
#include "foundation/installed_slot.h"
#include "foundation/shell_services.h"
#include "foundation/sync_actions_request.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/live_blocks.h"
#include "scheme/macro_block.h"
#include "service_api/calc_control_host.h"
#include "service_api/model_command_queue.h"
#include "service_api/scheme_update_switch.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

namespace {

TCalcControlHost gDefaultCalcControlHost;
TInstalledSlot<TCalcControlHost*> gCalcControlHost;

// Lock site numbers of the debug log.
constexpr int32_t kSiteLockBlockData = 26;
constexpr int32_t kSiteSyncCall = 27;
// A connection's flag value while an editor operation holds it.
constexpr uint32_t kConnBusy = 0x4;

TBlock* CalcControlCallingBlock() {
  if (BFStack().Count() <= 0) return nullptr;
  TBlock* block = BFStack().CurrentBlock();
  return IsLiveBlock(block) ? block : nullptr;
}

// A timer of the set, never dereferenced before it is found there.
TCalcTimer* CalcControlTimer(void* handle) {
  auto* timer = static_cast<TCalcTimer*>(handle);
  return timer && CalcTimers().Contains(timer) ? timer : nullptr;
}

TDllBlock* CalcControlModelBlock(void* handle) {
  TBlock* block = ServiceBlockOrCaller(handle);
  if (!block || block->GetKind() != bkModel) return nullptr;
  return dynamic_cast<TDllBlock*>(block);
}

// Arrays for a wave or a transfer outside calculation mode; true when they
// were built here and are to be freed again.
bool PrepareArraysForWave() {
  if (CalcArrays().Exists() || InitialCalcInProgress() != 0) return false;
  TMacroBlock* root = ServiceRootSystem();
  if (!root) return false;
  CalcArrays().Prepare(root, false);
  return true;
}

bool CalcControlCanEdit(TMacroBlock* subsystem) {
  const int32_t permission = CalcControlHost()->WindowEditPermission(subsystem);
  if (permission >= 0) return permission != 0;
  if (subsystem->EditorFlags & efNoEdit) return false;
  for (TMacroBlock* outer = subsystem->Parent; outer; outer = outer->Parent)
    if (outer->EditorFlags & efNoEditChildren) return false;
  return true;
}

// The initial transfer of outputs after a reset: a model block's own, a
// subsystem's passed on to every model block inside it.
void CalcControlResetTransfer(TBlock* block) {
  if (auto* model = dynamic_cast<TDllBlock*>(block)) {
    model->ResetTransfer();
    return;
  }
  if (block->GetKind() != bkSubsystem) return;
  for (TBlock* child = static_cast<TMacroBlock*>(block)->FirstChild; child; child = child->Next)
    CalcControlResetTransfer(child);
}

void CalcControlResetNow(TBlock* block) {
  TSyncResetCalc reset(block);
  reset.Execute(true);
  CalcControlResetTransfer(block);
  CalcControlHost()->RedrawSchemeWindows();
}

// A reset asked for during the run: after the stop it does what a reset
// outside the run does, the initial transfer and the redrawn windows too.
class TServiceResetCalc : public TSyncResetCalc {
 public:
  using TSyncResetCalc::TSyncResetCalc;
  bool Execute(bool atStop) override {
    if (!atStop) return false;
    if (Block) CalcControlResetNow(Block);
    return true;
  }
};

}  // namespace

TCalcControlHost::~TCalcControlHost() = default;

void TCalcControlHost::StartCalc() { StartCommand(true); }

bool TCalcControlHost::NeverStarted() {
  return NeverStartedMark && RunControlHost()->InitialTransfer;
}

TCalcControlHost* CalcControlHost() {
  return gCalcControlHost ? gCalcControlHost.Current() : &gDefaultCalcControlHost;
}

TCalcControlHost* InstallCalcControlHost(TCalcControlHost* host) {
  return gCalcControlHost.Install(host);
}

extern "C" {

void* ZPX_CALL zpxSetBlockTimer(void* handle, uint32_t delay, int32_t mode, int32_t on) {
  try {
    TBlock* owner = CalcControlCallingBlock();
    if (!owner) return nullptr;
    TCalcTimer* existing = nullptr;
    if (handle) {
      existing = CalcControlTimer(handle);
      if (!existing) return nullptr;
    }
    return CalcTimers().SetTimer(existing, owner, delay, mode, on != 0, false);
  } catch (...) {
    return nullptr;
  }
}

int32_t ZPX_CALL zpxGetBlockTimerDescr(void* handle, ZPX_TIMERDESCRIPTION* description) {
  try {
    TCalcTimer* timer = CalcControlTimer(handle);
    if (!timer) return 0;
    if (description &&
        description->servSize >= static_cast<int32_t>(offsetof(ZPX_TIMERDESCRIPTION, Mode) + 4)) {
      TTimerDescriptionRecord record;
      record.servSize = static_cast<int32_t>(sizeof(record));
      CalcTimers().Describe(timer, &record);
      description->Delay = record.Delay;
      description->StartTime = record.StartTime;
      description->On = record.On;
      description->Mode = record.Mode;
    }
    return 1;
  } catch (...) {
    return 0;
  }
}

void ZPX_CALL zpxDeleteBlockTimer(void* handle) {
  try {
    TBlock* caller = CalcControlCallingBlock();
    if (TCalcTimer* timer = CalcControlTimer(handle); timer && caller)
      CalcTimers().DeleteTimer(timer, caller);
  } catch (...) {
  }
}

void ZPX_CALL zpxStopBlockTimer(void* handle) {
  try {
    if (TCalcTimer* timer = CalcControlTimer(handle)) CalcTimers().StopTimer(timer);
  } catch (...) {
  }
}

int32_t ZPX_CALL zpxRestartBlockTimer(void* handle, uint32_t delay) {
  try {
    if (TCalcTimer* timer = CalcControlTimer(handle)) CalcTimers().RestartTimer(timer, delay);
  } catch (...) {
  }
  return delay != 0 ? 1 : 0;
}

int32_t ZPX_CALL zpxCallerThreadType(void) { return OnEngineMainThread() ? 0 : 1; }

int32_t ZPX_CALL zpxSystemInEditMode(void) { return EngineHost()->CalcMode() ? 0 : 1; }

int32_t ZPX_CALL zpxCalcProcessIsRunning(void) { return EngineHost()->CalcIsRunning() ? 1 : 0; }

int32_t ZPX_CALL zpxCalcProcessNeverStarted(void) {
  return CalcControlHost()->NeverStarted() ? 1 : 0;
}

// The start joins the main window's command queue from any thread: it runs
// on the main thread once the call that asked has returned (a model that
// starts the calculation while the scheme loads sees the load finish
// first), as the Start command does, and not at all when the calculation
// runs by then.
void ZPX_CALL zpxStartCalc(void) {
  try {
    if (EngineHost()->CalcIsRunning()) return;
    TModelCommand start;
    start.Code = kModelCommandStartCalc;
    ModelCommandQueue().Add(std::move(start));
  } catch (...) {
  }
}

void ZPX_CALL zpxStopCalc(void) { EngineHost()->StopCalc(); }

void ZPX_CALL zpxResetSystemState(void* handle) {
  try {
    TBlock* block = handle ? ServiceBlock(handle) : ServiceRootSystem();
    if (!block) return;
    if (EngineHost()->CalcIsRunning()) {
      RunControlHost()->PendingAction = rpaRestart;
      SyncActions().Add(new TServiceResetCalc(block), true);
      EngineHost()->StopCalc();
      return;
    }
    CalcControlResetNow(block);
  } catch (...) {
  }
}

int32_t ZPX_CALL zpxDoInitialCalc(void* handle, int32_t flags) {
  const bool allBlocks = (flags & 0x2) != 0;
  TDllBlock* start = nullptr;
  if (!allBlocks) {
    start = CalcControlModelBlock(handle);
    if (!start) return 0;
  }
  const int32_t inProgress = InitialCalcInProgress();
  bool built = false;
  TInitialDataTransferHolder holder;
  try {
    built = PrepareArraysForWave();
    InitialCalcInProgress() = 1;
    if (start) holder.AddAgent(start, 1, (flags & 0x1) == 0);
    RunInitialCalculation(holder, allBlocks, start, (flags & 0x4) != 0);
  } catch (...) {
    holder.Clear();
  }
  InitialCalcInProgress() = inProgress;
  if (built)
    if (TMacroBlock* root = ServiceRootSystem()) CalcArrays().Free(root);
  return 0;
}

void ZPX_CALL zpxActivateOutputConnections(void* handle, int32_t onlyIfReady) {
  try {
    TDllBlock* block = CalcControlModelBlock(handle);
    if (!block) return;
    if (!EngineHost()->CalcMode() && block->Transfers.Count() == 0) block->BuildTransfers();
    if (onlyIfReady) {
      block->TransferReady();
      return;
    }
    block->RunDataTransfer();
  } catch (...) {
  }
}

void ZPX_CALL zpxExecuteBlockSetup(void* handle) {
  try {
    TBlock* block = ServiceBlock(handle);
    if (!block || !(block->ModelFlags & bmSetup)) return;
    SyncActions().Add(new TSyncBlockSetup(block), true);
    if (EngineHost()->CalcIsRunning())
      EngineHost()->StopCalc();
    else
      CalcControlHost()->PostQueueRun();
  } catch (...) {
  }
}

void ZPX_CALL zpxLockBlockData(void) { SB_Acquire(kSiteLockBlockData); }

// A release by a thread that holds nothing changes nothing (the lock
// checks its owner).
void ZPX_CALL zpxUnlockBlockData(void) { SB_Release(); }

int32_t ZPX_CALL zpxBlockDataSyncCall(ZPX_SYNCCALLFUNC function, void* data) {
  if (!function) return 0;
  TSchemeLockHold hold(kSiteSyncCall);
  return function(data);
}

void ZPX_CALL zpxDeleteBlock(void* handle) {
  try {
    TBlock* block = ServiceBlock(handle);
    if (!block || !block->Parent) return;
    TCalcControlHost* host = CalcControlHost();
    if (host->ModelDialogShowing() || host->OpenModelDialogs(block) > 0) return;
    // Nor while a service dialog or message box is open.
    if (ModalBoxMark) return;
    TMacroBlock* parent = block->Parent;
    // Not only a block deleting itself: a block whose model (or a model
    // inside it) is still being called must outlive that call.
    const bool running = EngineHost()->CalcIsRunning();
    if (running || BFStack().HoldsBlockOrChild(block)) {
      SyncActions().Add(new TSyncDeleteBlock(block), true);
      SyncActions().Add(new TSyncRefreshWindow(parent, nullptr, 0, 0, 0), true);
      if (!running) host->PostQueueRun();
      return;
    }
    delete block;
    EngineHost()->MarkCalcArraysForRebuild();
    CalcArrays().MarkForRebuild();
    CompileConnectionsOrMark(parent);
  } catch (...) {
  }
}

void ZPX_CALL zpxDeleteConnection(void* handle) {
  try {
    TConnection* connection = ServiceConnection(handle);
    if (!connection || !connection->Parent) return;
    TMacroBlock* parent = connection->Parent;
    const bool running = EngineHost()->CalcIsRunning();
    if (running || (connection->Flags & kConnBusy)) {
      SyncActions().Add(new TSyncDeleteConn(connection), true);
      SyncActions().Add(new TSyncRefreshWindow(parent, nullptr, 0, 0, 0), true);
      if (!running) CalcControlHost()->PostQueueRun();
      return;
    }
    delete connection;
    EngineHost()->MarkCalcArraysForRebuild();
    CalcArrays().MarkForRebuild();
    CompileConnectionsOrMark(parent);
  } catch (...) {
  }
}

void ZPX_CALL zpxSetSystemUpdate(int32_t on) { SetSchemeUpdates(on != 0); }

void ZPX_CALL zpxSetModifiedFlag(int32_t modified) {
  CalcControlHost()->SetSchemeModified(modified != 0);
}

void ZPX_CALL zpxSetSysModifiedFlag(void* handle, int32_t modified) {
  try {
    TCalcControlHost* host = CalcControlHost();
    if (!modified) {
      host->SetSchemeModified(false);
      return;
    }
    auto* subsystem = static_cast<TMacroBlock*>(ServiceBlock(handle, TServiceBlockKind::Subsystem));
    if (!subsystem) {
      host->SetSchemeModified(true);
      return;
    }
    if (CalcControlCanEdit(subsystem)) host->MarkSubsystemModified(subsystem);
  } catch (...) {
  }
}

int32_t ZPX_CALL zpxCanEditSystem(void* handle) {
  try {
    TBlock* block = handle ? ServiceBlock(handle) : ServiceRootSystem();
    if (!block || block->GetKind() != bkSubsystem) return 0;
    return CalcControlCanEdit(static_cast<TMacroBlock*>(block)) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t ZPX_CALL zpxSetExclusiveCalc(void* handle, int32_t on) {
  try {
    if (!CalcArrays().Exists()) return 0;
    auto* subsystem = static_cast<TMacroBlock*>(ServiceBlock(handle, TServiceBlockKind::Subsystem));
    if (!subsystem) return 0;
    if (on) return ExclusiveCalcSystems().Push(subsystem) ? 1 : 0;
    ExclusiveCalcSystems().Remove(subsystem);
    return 1;
  } catch (...) {
    return 0;
  }
}

void* ZPX_CALL zpxAuxThreadStart(ZPX_AUXTHREADFUNC run, ZPX_AUXTHREADFUNC end, intptr_t userData) {
  if (!run) return nullptr;
  try {
    return TAuxUserThread::Start(reinterpret_cast<TAuxThreadFn>(run),
                                 reinterpret_cast<TAuxThreadFn>(end), userData);
  } catch (...) {
    return nullptr;
  }
}

void ZPX_CALL zpxAuxThreadSync(void* thread, ZPX_AUXTHREADSYNCFUNC callback, intptr_t data) {
  if (!thread || !callback) return;
  auto* own = static_cast<TAuxUserThread*>(thread);
  // Only a listed thread is touched.
  if (!AuxUserThreads().Contains(own)) return;
  own->SyncCall(reinterpret_cast<TAuxThreadSyncFn>(callback), data);
}

void ZPX_CALL zpxAuxThreadAskStop(void* thread) {
  if (thread) AuxUserThreads().AskStop(static_cast<TAuxUserThread*>(thread));
}

}  // extern "C"
