// TMacroBlock: calls that pass through the whole tree in a fixed order
// (children before or after the subsystem's own model), window notices
// and refresh passes over the tree, calculation suspension and the arrays
// of blocks the calculation calls.

#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_program_call_records.h"
#include "scheme/block_refresh.h"
#include "scheme/child_walk.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"
#include "scheme/subsystem_refresh_hooks.h"
#include "scheme/viewport_set.h"

namespace {

constexpr uint32_t kTreeRedrawAsked = 0x01;      // block data flags
constexpr uint32_t kTreeCalcInvalid = 0x02;
constexpr uint32_t kTreePreModel = 0x40;
// Null for a null block and for any other kind, so the answer serves as test and cast in one.
TMacroBlock* TreeSubsystemOf(TBlock* block) {
  return block && block->GetKind() == bkSubsystem ? static_cast<TMacroBlock*>(block) : nullptr;
}

// A model block takes part when its ModelState is 2 or when it has no ModelFunc; one with a
// function and another state is left out. CountCalcBlocks and FillCalcArrays both rely on this
// test and have to agree.
bool TreeCalculates(TBlock* block) {
  return block->GetKind() == bkModel && (block->ModelState == 2 || !block->ModelFunc);
}

// Overwrites the suspended flag of every model below sub, while nested subsystems keep their own
// flag and only add it to what they pass down. With A suspended and B inside it not, the models of
// both are suspended; once A is released, those of B run again.
void TreeSetSuspended(TMacroBlock* sub, bool inherited) {
  for (TBlock* child = sub->FirstChild; child; child = child->Next) {
    if (TMacroBlock* nested = TreeSubsystemOf(child)) {
      TreeSetSuspended(nested, inherited || (nested->Options & boCalcSuspended));
    } else if (child->GetKind() == bkModel) {
      if (inherited) {
        child->Options |= boCalcSuspended;
      } else {
        child->Options &= ~boCalcSuspended;
      }
      child->FillBlockData();
    }
  }
}

}  // namespace

// The children are called before the subsystem's own model. The base call gets false because the
// descent has already been done here.
void TMacroBlock::CallModeRecursive(int32_t mode, bool toChildren) {
  TChildWalk walk(this);
  if (toChildren)
    while (TBlock* child = walk.Next()) child->CallModeRecursive(mode, true);
  // A child's call can end with this subsystem deleted, so the walk is asked before any member is
  // touched again.
  if (walk.SubsystemGone()) return;
  TBlock::CallModeRecursive(mode, false);
  ShowRunModeCall(mode);
}

void TMacroBlock::CallModeWithData(int32_t mode, void* record, int32_t* out, bool toChildren) {
  TChildWalk walk(this);
  if (toChildren)
    while (TBlock* child = walk.Next()) child->CallModeWithData(mode, record, out, true);
  if (walk.SubsystemGone()) return;
  TBlock::CallModeWithData(mode, record, out, false);
  ShowRunModeCall(mode);
}

// Calculation start, stop and reset: the window and the view ports showing
// the subsystem follow them.
void TMacroBlock::ShowRunModeCall(int32_t mode) {
  // Any other mode leaves the window and the view ports alone.
  if (mode != ZPX_BFM_STARTCALC && mode != ZPX_BFM_STOPCALC && mode != ZPX_BFM_RESETCALC)
    return;
  if (Window)
    if (TSubsystemRefreshHooks* hooks = SubsystemRefreshHooks()) hooks->UpdateControls(Window);
  if (ViewPorts > 0)
    if (TViewportSet* set = ViewportSet()) set->RenderAll(this);
}

void TMacroBlock::AfterRemoteMsg() {
  if (Window)
    if (TSubsystemRefreshHooks* hooks = SubsystemRefreshHooks()) hooks->UpdateControls(Window);
  if (ViewPorts > 0)
    if (TViewportSet* set = ViewportSet()) set->RenderAll(this);
}

void TMacroBlock::CallUnloadSystem() {
  TChildWalk walk(this);
  while (TBlock* child = walk.Next()) child->CallUnloadSystem();
  if (walk.SubsystemGone()) return;
  TBlock::CallUnloadSystem();
}

void TMacroBlock::SendWindowOperation(int32_t operation) {
  if (!Window) return;
  // Kept in a local so that the model and all children get the same handle, even if Window changes
  // during one of the calls.
  void* handle = Window;
  // Set up before the own model is called. The order is the reverse of the mode calls: own model
  // first, then the children.
  TChildWalk walk(this);
  if (CanCallModel()) {
    TModelCallGate* gate = ModelCallGate();
    ZPX_WINOPERATIONDATA record{};
    record.Operation = operation;
    record.Handle = handle;
    // Without a gate the record says edit mode 1 and running 0.
    record.EditMode = gate && gate->CalcMode() ? 0 : 1;
    record.Running = gate && gate->CalcIsRunning() ? 1 : 0;
    record.OwnWindow = 1;
    CallModelInMode(ZPX_BFM_WINDOWOPERATION, &record, bhlOthers, nullptr, nullptr);
  }
  while (TBlock* child = walk.Next()) child->CallWindowOperation(operation, handle);
}

void TMacroBlock::RefreshRequested(bool recursive) {
  // With PaintState 0 the nested subsystems are not visited either, even when recursive is set.
  if (PaintState == 0) return;
  for (TBlock* child = FirstChild; child; child = child->Next) {
    // One child asking is enough: the window is refreshed once, however many children carry the
    // flag.
    if (child->BlockData.Flags & kTreeRedrawAsked) {
      RefreshWindow(false, nullptr);
      break;
    }
  }
  if (!recursive) return;
  for (TBlock* child = FirstChild; child; child = child->Next)
    if (TMacroBlock* sub = TreeSubsystemOf(child)) sub->RefreshRequested(true);
}

void TMacroBlock::RepaintWindows(bool recursive) {
  if (Window)
    if (TSubsystemRefreshHooks* hooks = SubsystemRefreshHooks()) hooks->Invalidate(Window);
  if (ViewPorts > 0)
    if (TViewportSet* set = ViewportSet()) set->RenderAll(this);
  if (!recursive) return;
  for (TBlock* child = FirstChild; child; child = child->Next)
    if (TMacroBlock* sub = TreeSubsystemOf(child)) sub->RepaintWindows(true);
}

// Only clears the hold flag on this subsystem and everything below it; nothing is painted here.
void TMacroBlock::EnableAllWinRefresh() {
  BlockData.Flags &= ~kBlockRefreshHeld;
  for (TBlock* child = FirstChild; child; child = child->Next) {
    if (TMacroBlock* sub = TreeSubsystemOf(child)) {
      sub->EnableAllWinRefresh();
    } else {
      child->BlockData.Flags &= ~kBlockRefreshHeld;
    }
  }
}

void TMacroBlock::SetCalcSuspended(bool on) {
  if (on) {
    Options |= boCalcSuspended;
  } else {
    Options &= ~boCalcSuspended;
  }
  // Changing the own option is not enough: the models carry a derived copy of the flag that has to
  // be worked out again.
  UpdateSuspendTree();
}

// Looks at this subsystem and all its ancestors first, since a suspended ancestor keeps the models
// here suspended even when the own flag is clear.
void TMacroBlock::UpdateSuspendTree() {
  bool inherited = false;
  for (TMacroBlock* s = this; s; s = s->Parent)
    if (s->Options & boCalcSuspended) inherited = true;
  TreeSetSuspended(this, inherited);
}

// Counts the calculating models of the whole tree; subsystems themselves are not counted. A block
// with the pre-model flag is in both numbers. preModels may be null.
int32_t TMacroBlock::CountCalcBlocks(int32_t* preModels) {
  int32_t count = 0;
  int32_t pre = 0;
  for (TBlock* child = FirstChild; child; child = child->Next) {
    if (TMacroBlock* sub = TreeSubsystemOf(child)) {
      int32_t nestedPre = 0;
      count += sub->CountCalcBlocks(&nestedPre);
      pre += nestedPre;
    } else if (TreeCalculates(child)) {
      ++count;
      if (child->BlockData.Flags & kTreePreModel) ++pre;
    }
  }
  if (preModels) *preModels = pre;
  return count;
}

// Appends the models in child order, descending into a subsystem where it stands, so each
// subsystem's models form one unbroken range. For children M1, S (M2, M3), M4 and index 0 the
// array is M1 M2 M3 M4, S gets the range 1 to 3 and this subsystem 0 to 4, the end being
// exclusive. There is no bounds check: both arrays must hold at least what CountCalcBlocks
// reported for the same tree.
void TMacroBlock::FillCalcArrays(TBlock** models, int32_t& index, TBlock** preModelArray,
                                 int32_t& preIndex) {
  CalcRangeStart = index;
  PreCalcRangeStart = preIndex;
  for (TBlock* child = FirstChild; child; child = child->Next) {
    if (TMacroBlock* sub = TreeSubsystemOf(child)) {
      sub->FillCalcArrays(models, index, preModelArray, preIndex);
    } else if (TreeCalculates(child)) {
      child->BlockData.Flags &= ~kTreeCalcInvalid;
      models[index++] = child;
      // A pre-model block stands in both arrays, and the second has its own running index.
      if (child->BlockData.Flags & kTreePreModel) preModelArray[preIndex++] = child;
    }
  }
  CalcRangeEnd = index;
  PreCalcRangeEnd = preIndex;
}
