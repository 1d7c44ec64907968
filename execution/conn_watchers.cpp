/*
 * Watches values on behalf of blocks and tells their models when these start changing, settle, or
 * keep changing without getting closer. Build collects the controller blocks and attaches the
 * watchers to the scheme's links. In a cycle, BeforeCycle clears the change marks, CompareValues
 * and MarkChanged set them, and AfterCycle lets controllers pass changes on before CheckTicks
 * sends the reports. The list in ConnWatcherHelpers is shared by the watchers, which enter and
 * leave it in their constructor and destructor. Model calls may create watchers or destroy blocks,
 * so the loops around them go by index and recheck their entries.
 */
#include "execution/conn_watchers.h"

#include <algorithm>

#include "execution/calc_arrays.h"
#include "execution/model_block.h"
#include "foundation/tolerant_compare.h"
#include "model_api/zpx_call_modes.h"
#include "scheme/block.h"
#include "scheme/conn_watcher_state.h"
#include "scheme/macro_block.h"
#include "variables/huge_double.h"

namespace {

// Questions that lead to new watchers that lead to new questions: the
// rounds are bounded so that a model that always asks cannot hang the
// preparation.
constexpr int32_t kWatcherAskRoundLimit = 1000;

// Climbs to the topmost subsystem. A parentless block counts as the root if it is a subsystem
// itself; otherwise the result is null.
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
  // A non-empty name wins over the index, which is then set to -1.
  if (name && *name) {
    VarName = name;
    VarIndex = -1;
  } else {
    VarIndex = varIndex;
  }
  WatchFlags = flags;
  Params.servSize = sizeof(ZPX_CWCREATEDATA);
  Params.RelDelta = Params.MinDeltaRel = Params.AbsDelta = -1.0;
  // A shorter parameter record is ignored as a whole, leaving the three tolerances off; the
  // bad-process fields are taken just from a record long enough to hold both.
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
  TConnWatcherHelperList& list = ConnWatcherHelpers();
  // Made while the list is calling models: the key of the watcher being served is kept, so that
  // Build can walk the links on its behalf.
  if (list.Busy) OriginKey = ConnWatcherState().CurrentKey;
  ControllerSlot = list.ControllerSlotOf(block);
  list.Add(this);
}

TConnWatcherHelper::~TConnWatcherHelper() { ConnWatcherHelpers().Remove(this); }

bool TConnWatcherHelper::CompareValues(double oldValue, double newValue) {
  // Once changed, further values in the cycle matter only to the bad-process check, which needs
  // the largest difference.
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
  if (Changed == 0) {
    TConnWatcherHelperList& list = ConnWatcherHelpers();
    list.ChangedInPass = true;
    // The mark makes AfterCycle ask this controller again in its next pass.
    if (Block && !Deleted) list.MarkController(ControllerSlot);
  }
  Changed = 1;
  if (!BadCheckActive) return;
  // A huge difference has no known size and outranks the others. Otherwise the maximum is kept:
  // 0.5, 2.0, 1.0 leaves 2.0.
  if (IsHugeDouble(difference))
    LargestDifference = HugeDouble;
  else if (!IsHugeDouble(LargestDifference) && difference > LargestDifference)
    LargestDifference = difference;
}

void TConnWatcherHelper::Reset() {
  Changed = PreviousChanged = 0;
  // Starting as off lets the first change through as an "on" report and holds back an "off" report
  // that nothing preceded.
  Off = true;
  LargestDifference = 0;
  PreviousLargest = HugeDouble;
  PreviousValid = false;
  BadCheckActive = Params.CheckBadProcess != 0;
  BadTickLimit = std::max(ReachedCount + 5, Params.MinBadProcessTicks);
  BadTicks = 0;
  QuietTicks = 0;
  QuietReported = QuietPending = false;
  TConnWatcherHelperList& list = ConnWatcherHelpers();
  if (ControllerSlot >= 0 && ControllerSlot < int32_t(list.ControllerMarks.size()))
    list.ControllerMarks[size_t(ControllerSlot)] = 0;
}

void TConnWatcherHelper::Report(bool on) {
  PreviousValid = false;
  BadTicks = 0;
  LargestDifference = 0;
  // The model hears of a switch between on and off, not of a state it already knows; the
  // bad-process window above restarts either way.
  if (Off == !on) return;
  Off = !on;
  if (!Block) return;
  ZPX_CONNCHANGEDATA record{};
  record.Object = ObjectHandle ? ObjectHandle : this;
  record.Id = Id;
  record.Changes = Changed;
  record.Error = 0;
  record.ObjBlock = Block;
  if (on)
    Block->CallConnChangeOn(&record, nullptr);
  else
    Block->CallConnChangeError(&record, nullptr);
}

// Runs once per cycle after the controllers' passes. It clears mayIdle while quiet cycles are
// being counted or a state has just changed, and leaves it alone otherwise. With Ticks 3, a change
// in cycle 1 reports on, cycle 2 is the first quiet one, cycles 3 to 5 count to 3, and cycle 5
// reports off.
void TConnWatcherHelper::CheckTicks(bool& mayIdle) {
  if (!Block || Deleted) return;
  if (WatchFlags & cwfNoAutoReports) {
    if (BadCheckActive) LargestDifference = 0;
    return;
  }
  // Compares windows of BadTickLimit + 1 cycles, so 6 cycles for a limit of 5. Largest differences
  // of 4.0 and then 3.0 are progress; another 3.0 is not smaller and is reported with Error 1.
  if (BadCheckActive && !Off && !QuietPending && ++BadTicks > BadTickLimit) {
    BadTicks = 0;
    if (PreviousValid && !(LargestDifference < PreviousLargest)) {
      // Counts as off from here, so the later quiet phase sends no second report.
      Off = true;
      ZPX_CONNCHANGEDATA record{};
      record.Object = ObjectHandle ? ObjectHandle : this;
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
    // The off report waits for Ticks more quiet cycles; a change before that cancels it, and the
    // model hears nothing of the pause.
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

void TConnWatcherHelperList::MarkController(int32_t slot) {
  if (slot >= 0 && slot < int32_t(ControllerMarks.size())) ControllerMarks[size_t(slot)] = 1;
}

// Gives -1 for a block that is no controller, which MarkController ignores. The null test keeps a
// watcher without a block from matching an entry that BlockDestroying has nulled.
int32_t TConnWatcherHelperList::ControllerSlotOf(const TBlock* block) const {
  if (!block) return -1;
  for (size_t i = 0; i < Controllers.size(); ++i)
    if (Controllers[i] == block) return int32_t(i);
  return -1;
}

void TConnWatcherHelperList::Add(TConnWatcherHelper* watcher) {
  watcher->Key = NextKey++;
  watcher->Reset();
  Watchers.push_back(watcher);
  if (Watchers.size() == 1) {
    AddSchemeObjectListener(this);
    AddCalcCycleWatchers(this);
  }
}

void TConnWatcherHelperList::Remove(TConnWatcherHelper* watcher) {
  auto it = std::find(Watchers.begin(), Watchers.end(), watcher);
  if (it == Watchers.end()) return;
  Watchers.erase(it);
  // The value comparers of the scheme must not keep it: every attachment
  // goes, and the next cycle builds the arrays (and attachments) anew.
  TMacroBlock* root = WatcherRootOf(watcher->Block);
  // The watcher's block may be gone already, so the root of the last Build serves instead.
  if (!root) root = AttachedRoot;
  if (root) {
    root->ReleaseWatcherLinks();
    CalcArrays().MarkForRebuild();
  }
  if (Watchers.empty()) {
    RemoveCalcCycleWatchers(this);
    RemoveSchemeObjectListener(this);
    // No longer told when blocks and subsystems go: keep none of them.
    AttachedRoot = nullptr;
    Controllers.clear();
    ControllerMarks.clear();
  }
}

// Watchers of the block stay in the list, marked as deleted, because their holders may still use
// them. Controller entries are nulled rather than erased, since ControllerSlot values are
// positions in that list.
void TConnWatcherHelperList::BlockDestroying(TBlock* block) {
  for (TConnWatcherHelper* watcher : Watchers) {
    if (watcher->Block == block) {
      watcher->Block = nullptr;
      watcher->Deleted = true;
    }
    // AfterCycle reads the flags of listed blocks, so a destroyed one must not remain.
    std::erase(watcher->ListedBlocks, block);
  }
  for (TBlock*& controller : Controllers)
    if (controller == block) controller = nullptr;
}

void TConnWatcherHelperList::SubsystemDestroying(TMacroBlock* subsystem) {
  if (subsystem == AttachedRoot) AttachedRoot = nullptr;
}

void TConnWatcherHelperList::Build(TMacroBlock* root) {
  const bool savedBusy = Busy;
  Busy = true;
  Controllers.clear();
  ControllerMarks.clear();
  TConnWatcherState& state = ConnWatcherState();
  const int32_t savedKey = state.CurrentKey;
  state.CurrentKey = 0;
  state.ListChanged = false;
  if (!root) {
    for (TConnWatcherHelper* watcher : Watchers) watcher->ControllerSlot = -1;
    state.CurrentKey = savedKey;
    Busy = savedBusy;
    return;
  }
  AttachedRoot = root;
  root->ReleaseWatcherLinks();
  root->CollectConnChangeBlocks(Controllers);
  ControllerMarks.assign(Controllers.size(), 0);
  for (TConnWatcherHelper* watcher : Watchers)
    watcher->ControllerSlot = ControllerSlotOf(watcher->Block);
  for (size_t i = 0; i < Controllers.size(); ++i) {
    if (!Controllers[i]) continue;
    Controllers[i]->ClearConnChangeAsks();
    // Tested again because the call before may have destroyed the block and nulled its entry.
    if (Controllers[i]) Controllers[i]->CallModeRecursive(ZPX_BFM_CONNCHGCTRLSTART, false);
  }
  // Every watcher on its own behalf, also those made meanwhile.
  size_t attached = 0;
  // The index carries on into the rounds below, so watchers added later are picked up there and
  // earlier ones are not walked twice.
  for (; attached < Watchers.size(); ++attached) {
    TConnWatcherHelper* watcher = Watchers[attached];
    state.CurrentKey = watcher->Key;
    CollectWatchedLinks(*watcher, false);
  }
  state.CurrentKey = 0;
  // Questions the walks left lead to watchers made on behalf of the watcher
  // that asked, whose walks may leave new questions. A question is left
  // once per asking watcher and variable, so this ends; the bound only
  // keeps a model that keeps making watchers from hanging the preparation.
  for (int32_t round = 0; round < kWatcherAskRoundLimit && state.ListChanged; ++round) {
    state.ListChanged = false;
    for (size_t i = 0; i < Controllers.size(); ++i)
      if (Controllers[i]) Controllers[i]->AskConnChanges();
    for (; attached < Watchers.size(); ++attached) {
      TConnWatcherHelper* watcher = Watchers[attached];
      watcher->ControllerSlot = ControllerSlotOf(watcher->Block);
      // Key 0 means that it was made on no watcher's behalf.
      if (watcher->OriginKey == 0) continue;
      state.CurrentKey = watcher->OriginKey;
      CollectWatchedLinks(*watcher, false);
    }
    state.CurrentKey = 0;
  }
  for (size_t i = 0; i < Controllers.size(); ++i) {
    if (Controllers[i]) Controllers[i]->CallModeRecursive(ZPX_BFM_CONNCHGCTRLEND, false);
    if (Controllers[i]) Controllers[i]->ClearConnChangeAsks();
  }
  state.CurrentKey = savedKey;
  Busy = savedBusy;
}

void TConnWatcherHelperList::BeforeCycle() {
  for (TConnWatcherHelper* watcher : Watchers) {
    watcher->Changed = 0;
    // Switches the check back on where a block's notice turned it off in the last cycle.
    watcher->BadCheckActive = watcher->Params.CheckBadProcess != 0;
  }
  ChangedInPass = false;
}

void TConnWatcherHelperList::AfterCycle(bool& mayWait) {
  const bool savedBusy = Busy;
  Busy = true;
  // A block the walk listed may tell through its block data that what it
  // passes on changed although no watched value moved.
  for (size_t i = 0; i < Watchers.size(); ++i) {
    TConnWatcherHelper* watcher = Watchers[i];
    if (watcher->Changed != 0) continue;
    for (TBlock* listed : watcher->ListedBlocks) {
      if (listed->BlockData.Flags & mbfConnNotice) {
        // With the check off, the 1.0 below is not taken for a measured difference.
        watcher->BadCheckActive = false;
        watcher->MarkChanged(1.0);
        break;
      }
    }
  }
  // Controllers pass changes on to watchers of their own; a controller is
  // asked again only while a watcher of its block changed meanwhile. Each
  // further pass needs a watcher that was unchanged before, so the passes
  // end; the bound guards against watchers made during the passes.
  bool firstPass = true;
  size_t passesLeft = Watchers.size() + 1;
  do {
    ChangedInPass = false;
    for (size_t i = 0; i < Controllers.size(); ++i) {
      TBlock* controller = Controllers[i];
      if (!controller || (!firstPass && !ControllerMarks[i])) continue;
      // Cleared before the call, so that a mark set during it survives for the next pass.
      ControllerMarks[i] = 0;
      controller->CallModeRecursive(ZPX_BFM_CONNCHGCTRLPROCESS, false);
    }
    firstPass = false;
  } while (ChangedInPass && passesLeft-- > 0);
  // Comes after the passes so that changes handed on by controllers are reported in the same
  // cycle.
  for (size_t i = 0; i < Watchers.size(); ++i) Watchers[i]->CheckTicks(mayWait);
  Busy = savedBusy;
}

void TConnWatcherHelperList::ResetAll() {
  for (TConnWatcherHelper* watcher : Watchers) watcher->Reset();
}
