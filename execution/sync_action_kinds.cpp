// Bodies of the main-thread action kinds.

#include "execution/sync_action_kinds.h"

#include "execution/block_call_stack.h"
#include "execution/conn_watchers.h"
#include "execution/engine_host.h"
#include "execution/exclusive_calc.h"
#include "foundation/utf_codec.h"
#include "interface_texts/message_boxes.h"
#include "model_api/zpx_call_modes.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_refresh_hooks.h"

namespace {

// Both actions of one kind: the other's fields through its own class.
template <class TKind>
const TKind& SameKind(const TSyncAction& other) {
  // The cast is unchecked: the caller must have made sure that both actions are of the same kind.
  return static_cast<const TKind&>(other);
}

// A run-without-events section of a running calculation holds refreshes.
bool RefreshesHeld() {
  TEngineHost* host = EngineHost();
  return host->CalcIsRunning() && host->RunWithoutEventsDepth() != 0;
}

}  // namespace

// As in the other actions, true means finished, also when there is no block left to work on, and
// false leaves the action for a later run.
bool TSyncWinRefreshDelayed::Execute(bool) {
  if (!Block) return true;
  if (RefreshesHeld()) return false;
  Block->RunPendingWinRefresh(true);
  return true;
}

bool TSyncWinRefreshDelayed::SameAs(const TSyncAction& other) const {
  return SameKind<TSyncWinRefreshDelayed>(other).Block == Block;
}

// A block without a parent, such as the root, is not deleted; the action just counts as finished.
bool TSyncDeleteBlock::Execute(bool) {
  if (!Block || !Block->Parent) return true;
  // A model of the block, or of a block inside it, is still running (the
  // queue ran inside a dialog of a model call): it waits for a later run.
  if (BFStack().HoldsBlockOrChild(Block)) return false;
  // The parent is read first because it is needed after the block is gone.
  TMacroBlock* parent = Block->Parent;
  TBlock* block = Block;
  // Cleared before the delete, so the action holds no pointer to the block while its destructor
  // runs.
  Block = nullptr;
  delete block;
  parent->MarkForRefresh();
  // Compiled after the delete, so that the result is built from what remains in the parent; the
  // calculation arrays are only marked here.
  parent->CompileConnections();
  EngineHost()->MarkCalcArraysForRebuild();
  return true;
}

bool TSyncDeleteBlock::SameAs(const TSyncAction& other) const {
  return SameKind<TSyncDeleteBlock>(other).Block == Block;
}

bool TSyncDeleteConn::Execute(bool) {
  if (!Connection || !Connection->Parent) return true;
  TMacroBlock* parent = Connection->Parent;
  TConnection* connection = Connection;
  // Same order as in TSyncDeleteBlock: parent saved, own pointer cleared, then the delete and the
  // parent's update.
  Connection = nullptr;
  delete connection;
  parent->MarkForRefresh();
  parent->CompileConnections();
  EngineHost()->MarkCalcArraysForRebuild();
  return true;
}

bool TSyncDeleteConn::SameAs(const TSyncAction& other) const {
  return SameKind<TSyncDeleteConn>(other).Connection == Connection;
}

bool TSyncResetCalc::Execute(bool atStop) {
  // Tested before the null check, so even an action without a block stays queued until the run at
  // the stop.
  if (!atStop) return false;
  if (!Block) return true;
  ExclusiveCalcSystems().RemoveWithin(Block);
  Block->CallModeRecursive(ZPX_BFM_RESETCALC, true);
  // The model blocks inside take their suspension from the subsystems
  // above them again.
  if (Block->GetKind() == bkSubsystem) static_cast<TMacroBlock*>(Block)->UpdateSuspendTree();
  Block->BuildTransfers();
  // Only a reset of the root, a subsystem without a parent, resets the connection watchers;
  // resetting a nested subsystem leaves them alone.
  if (Block->GetKind() == bkSubsystem && !Block->Parent) ConnWatcherHelpers().ResetAll();
  EngineHost()->UpdateControls();
  return true;
}

bool TSyncResetCalc::SameAs(const TSyncAction& other) const {
  return SameKind<TSyncResetCalc>(other).Block == Block;
}

bool TSyncSetBlockAltNameText::Execute(bool) {
  if (Block) Block->SetAltName(Text.c_str(), Flag);
  return true;
}

bool TSyncSetBlockAltNameText::SameAs(const TSyncAction& other) const {
  const auto& o = SameKind<TSyncSetBlockAltNameText>(other);
  return o.Block == Block && o.Text == Text && o.Flag == Flag;
}

// Compares the block alone, unlike SameAs. With "A" queued and "B" arriving for the same block,
// SameAs is false but Replaces is true.
bool TSyncSetBlockAltNameText::Replaces(const TSyncAction& other) const {
  return SameKind<TSyncSetBlockAltNameText>(other).Block == Block;
}

bool TSyncShowMessage::Execute(bool) {
  if (LongText) {
    // A null caption means none was given, which differs from an empty one; HasCaption keeps the
    // two apart.
    EngineHost()->ShowLongText(HasCaption ? &Caption : nullptr, Text);
  } else {
    ShowMessageBoxUStr(Text, HasCaption ? UStrChars(Caption) : nullptr, Flags);
  }
  return true;
}

bool TSyncShowMessage::SameAs(const TSyncAction& other) const {
  const auto& o = SameKind<TSyncShowMessage>(other);
  return o.HasCaption == HasCaption && o.Caption == Caption && o.Text == Text && o.Flags == Flags &&
         o.LongText == LongText;
}

bool TSyncBlockMenuCommand::Execute(bool) {
  if (!Block) return true;
  Block->CallMenuFunction(Command, Data);
  // These refreshes follow the command directly and do not ask RefreshesHeld, as
  // TSyncWinRefreshDelayed does.
  if (Refresh) {
    Block->RunPendingWinRefresh(true);
    if (Block->Parent) Block->Parent->RunPendingWinRefresh(true);
  }
  return true;
}

bool TSyncBlkMoveInform::Execute(bool) {
  if (Block) Block->CallMoved(Record);
  return true;
}

bool TSetLayerConfig::Execute(bool) {
  if (!Subsystem) return true;
  // A local copy, so a lookup by name leaves Index at -1 and SameAs keeps comparing the values as
  // they were queued.
  int32_t index = Index;
  // Index -1 selects by name, looked up when the action runs. Other values must be existing
  // positions: with three configurations 0 to 2 switch, while 3 or -2 finish without any change.
  if (index == -1) {
    if (!Subsystem->FindLayerConfigByName(Name, &index)) return true;
  } else if (index < 0 || index >= int32_t(Subsystem->LayerConfigs.size())) {
    return true;
  }
  Subsystem->SwitchLayerConfig(index);
  EngineHost()->LayerConfigSwitched(Subsystem);
  return true;
}

bool TSetLayerConfig::SameAs(const TSyncAction& other) const {
  const auto& o = SameKind<TSetLayerConfig>(other);
  return o.Subsystem == Subsystem && o.Name == Name && o.Index == Index;
}

// One subsystem has one pending switch that counts, so the name and index are not compared.
bool TSetLayerConfig::Replaces(const TSyncAction& other) const {
  return SameKind<TSetLayerConfig>(other).Subsystem == Subsystem;
}

bool TSetLayerConfig::RefersToBlock(const TBlock* block) const {
  // The null test keeps an action without a subsystem from matching a null block.
  return Subsystem && block == static_cast<const TBlock*>(Subsystem);
}

bool TSyncBlockSetup::Execute(bool atStop) {
  TEngineHost* host = EngineHost();
  // The setup waits while a calculation runs, unless the queue is being run at the stop.
  if (host->CalcIsRunning() && !atStop) return false;
  if (!Block) return true;
  if (host->CalcMode()) host->LeaveCalcMode();
  // Read before the setup runs, so the window update below does not need to go through Block
  // again.
  TMacroBlock* parent = Block->Parent;
  if (host->RunBlockSetup(Block)) host->UpdateControls();
  // The subsystem's window shows what the setup changed.
  if (parent && parent->Window)
    if (TSubsystemRefreshHooks* hooks = SubsystemRefreshHooks()) hooks->UpdateControls(parent->Window);
  return true;
}

bool TSyncBlockSetup::SameAs(const TSyncAction& other) const {
  return SameKind<TSyncBlockSetup>(other).Block == Block;
}
