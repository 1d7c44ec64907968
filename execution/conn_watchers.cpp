#include "execution/conn_watchers.h"

#include <algorithm>

#include "execution/calc_arrays.h"
#include "foundation/tolerant_compare.h"
#include "scheme/block.h"
#include "scheme/conn_watcher_state.h"
#include "scheme/macro_block.h"
#include "variables/huge_double.h"

namespace {

constexpr int32_t kModeCtrlStart = 502;
constexpr int32_t kModeCtrlEnd = 504;
constexpr int32_t kModeCtrlProcess = 505;
// Questions that lead to new watchers that lead to new questions: the
// rounds are bounded so that a model that always asks cannot hang the
// preparation.
constexpr int32_t kWatcherAskRoundLimit = 1000;

TMacroBlock* WatcherRootOf(TBlock* block) {
  TMacroBlock* root = block ? block->Parent : nullptr;
  if (!root && block && block->GetKind() == bkSubsystem) root = static_cast<TMacroBlock*>(block);
  while (root && root->Parent) root = root->Parent;
  return root;
}

}  // namespace

TConnWatcherHelper::TConnWatcherHelper(TBlock* block, const char* name, int32_t varIndex,
                                       int32_t id, uint32_t flags,
                                       const ZPX_CWCREATEDATA* params)
    : Id(id) {
  Block = block;
  if (name && *name) {
    VarName = name;
    VarIndex = -1;
  } else {
    VarIndex = varIndex;
  }
  WatchFlags = flags;
  Params.servSize = sizeof(ZPX_CWCREATEDATA);
  Params.RelDelta = Params.MinDeltaRel = Params.AbsDelta = -1.0;
  if (params && params->servSize >= offsetof(ZPX_CWCREATEDATA, CheckBadProcess)) {
    Params.Ticks = params->Ticks;
    Params.RelDelta = params->RelDelta;
    Params.MinDeltaRel = params->MinDeltaRel;
    Params.AbsDelta = params->AbsDelta;
    if (params->servSize >= offsetof(ZPX_CWCREATEDATA, MinBadProcessTicks) + 4) {
      Params.CheckBadProcess = params->CheckBadProcess;
      Params.MinBadProcessTicks = params->MinBadProcessTicks;
    }
  }
  BadTickLimit = std::max(5, Params.MinBadProcessTicks);
  ConnWatcherHelpers().Add(this);
}

TConnWatcherHelper::~TConnWatcherHelper() { ConnWatcherHelpers().Remove(this); }

bool TConnWatcherHelper::CompareValues(double oldValue, double newValue) {
  if (Changed == 0 || BadCheckActive) {
    TToleranceParams tolerance;
    tolerance.RelDelta = Params.RelDelta;
    tolerance.MinDeltaRel = Params.MinDeltaRel;
    tolerance.AbsDelta = Params.AbsDelta;
    double difference = 0;
    if (!CompareWithTolerance(tolerance, &difference, oldValue, newValue)) MarkChanged(difference);
  }
  return Changed != 0;
}

void TConnWatcherHelper::MarkChanged(double difference) {
  if (Changed == 0) ConnWatcherHelpers().ChangedInPass = true;
  Changed = 1;
  if (!BadCheckActive) return;
  if (IsHugeDouble(difference))
    LargestDifference = HugeDouble;
  else if (!IsHugeDouble(LargestDifference) && difference > LargestDifference)
    LargestDifference = difference;
}

void TConnWatcherHelper::Reset() {
  Changed = PreviousChanged = 0;
  Off = true;
  LargestDifference = 0;
  PreviousLargest = HugeDouble;
  PreviousValid = false;
  BadCheckActive = Params.CheckBadProcess != 0;
  BadTickLimit = std::max(ReachedCount + 5, Params.MinBadProcessTicks);
  BadTicks = 0;
  QuietTicks = 0;
  QuietReported = QuietPending = false;
}

void TConnWatcherHelper::Report(bool on) {
  PreviousValid = false;
  BadTicks = 0;
  LargestDifference = 0;
  if (Off == !on) return;
  Off = !on;
  if (!Block) return;
  ZPX_CONNCHANGEDATA record{};
  record.Object = this;
  record.Id = Id;
  record.Changes = Changed;
  record.Error = 0;
  record.ObjBlock = Block;
  if (on)
    Block->CallConnChangeOn(&record, nullptr);
  else
    Block->CallConnChangeError(&record, nullptr);
}

void TConnWatcherHelper::CheckTicks(bool& mayIdle) {
  if (!Block || Deleted) return;
  if (WatchFlags & cwfNoAutoReports) {
    if (BadCheckActive) LargestDifference = 0;
    return;
  }
  if (BadCheckActive && !Off && !QuietPending && ++BadTicks > BadTickLimit) {
    BadTicks = 0;
    if (PreviousValid && !(LargestDifference < PreviousLargest)) {
      Off = true;
      ZPX_CONNCHANGEDATA record{};
      record.Object = this;
      record.Id = Id;
      record.Changes = 1;
      record.Error = 1;
      record.ObjBlock = Block;
      Block->CallConnChangeOn2(&record, nullptr);
      LargestDifference = 0;
      return;
    }
    PreviousLargest = LargestDifference;
    LargestDifference = 0;
    PreviousValid = true;
  }
  const int32_t c = Changed;
  if (c == PreviousChanged) {
    if (c == 1) {
      QuietTicks = 0;
      QuietPending = QuietReported = false;
    } else if (Params.Ticks > 0 && !QuietReported) {
      mayIdle = false;
      if (++QuietTicks >= Params.Ticks) {
        QuietReported = true;
        QuietPending = false;
        Report(false);
      }
    }
    return;
  }
  PreviousChanged = c;
  QuietTicks = 0;
  QuietReported = false;
  mayIdle = false;
  if (c == 1) {
    if (QuietPending)
      QuietPending = false;  // the values moved again before the quiet report
    else
      Report(true);
  } else if (Params.Ticks > 0) {
    QuietPending = true;
  } else {
    QuietReported = true;
    Report(false);
  }
}

// ------------------------------------------------------------------ list

TConnWatcherHelperList& ConnWatcherHelpers() {
  static TConnWatcherHelperList list;
  return list;
}

void TConnWatcherHelperList::Add(TConnWatcherHelper* watcher) {
  watcher->Key = NextKey++;
  watcher->Reset();
  Watchers.push_back(watcher);
  if (Watchers.size() == 1) {
    AddSchemeObjectListener(this);
    InstallCalcCycleWatchers(this);
  }
}

void TConnWatcherHelperList::Remove(TConnWatcherHelper* watcher) {
  auto it = std::find(Watchers.begin(), Watchers.end(), watcher);
  if (it == Watchers.end()) return;
  Watchers.erase(it);
  // The value comparers of the scheme must not keep it: every attachment
  // goes, and the next cycle builds the arrays (and attachments) anew.
  TMacroBlock* root = WatcherRootOf(watcher->Block);
  if (!root) root = AttachedRoot;
  if (root) {
    root->ReleaseWatcherLinks();
    CalcArrays().MarkForRebuild();
  }
  if (Watchers.empty()) {
    InstallCalcCycleWatchers(nullptr);
    RemoveSchemeObjectListener(this);
  }
}

void TConnWatcherHelperList::BlockDestroying(TBlock* block) {
  for (TConnWatcherHelper* watcher : Watchers) {
    if (watcher->Block == block) {
      watcher->Block = nullptr;
      watcher->Deleted = true;
    }
    std::erase(watcher->ListedBlocks, block);
  }
  std::erase(Controllers, block);
}

void TConnWatcherHelperList::SubsystemDestroying(TMacroBlock* subsystem) {
  if (subsystem == AttachedRoot) AttachedRoot = nullptr;
}

void TConnWatcherHelperList::Build(TMacroBlock* root) {
  const bool savedBusy = Busy;
  Busy = true;
  Controllers.clear();
  TConnWatcherState& state = ConnWatcherState();
  const int32_t savedKey = state.CurrentKey;
  state.ListChanged = false;
  if (!root) {
    Busy = savedBusy;
    return;
  }
  AttachedRoot = root;
  root->ReleaseWatcherLinks();
  root->CollectConnChangeBlocks(Controllers);
  const std::vector<TBlock*> controllers = Controllers;
  for (TBlock* controller : controllers) {
    controller->ClearConnChangeAsks();
    controller->CallModeRecursive(kModeCtrlStart, false);
  }
  size_t attached = 0;
  for (int32_t round = 0; round < kWatcherAskRoundLimit; ++round) {
    // Watchers made while the questions were asked join here.
    for (; attached < Watchers.size(); ++attached) {
      TConnWatcherHelper* watcher = Watchers[attached];
      state.CurrentKey = watcher->Key;
      CollectWatchedLinks(*watcher, false);
    }
    state.CurrentKey = savedKey;
    if (!state.ListChanged) break;
    state.ListChanged = false;
    for (TBlock* controller : Controllers) controller->AskConnChanges();
    if (attached == Watchers.size() && !state.ListChanged) break;
  }
  for (TBlock* controller : std::vector<TBlock*>(Controllers)) {
    controller->CallModeRecursive(kModeCtrlEnd, false);
    controller->ClearConnChangeAsks();
  }
  state.CurrentKey = savedKey;
  Busy = savedBusy;
}

void TConnWatcherHelperList::BeforeCycle() {
  for (TConnWatcherHelper* watcher : Watchers) {
    watcher->Changed = 0;
    watcher->BadCheckActive = watcher->Params.CheckBadProcess != 0;
  }
  ChangedInPass = false;
}

void TConnWatcherHelperList::AfterCycle(bool& mayWait) {
  const bool savedBusy = Busy;
  Busy = true;
  ChangedInPass = false;
  for (TBlock* controller : std::vector<TBlock*>(Controllers))
    controller->CallModeRecursive(kModeCtrlProcess, false);
  for (TConnWatcherHelper* watcher : std::vector<TConnWatcherHelper*>(Watchers))
    watcher->CheckTicks(mayWait);
  Busy = savedBusy;
}

void TConnWatcherHelperList::ResetAll() {
  for (TConnWatcherHelper* watcher : Watchers) watcher->Reset();
}
