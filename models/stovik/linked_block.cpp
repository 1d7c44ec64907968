/*
 * Ties a block to the shared data of its subsystem's graph and turns the program's mode calls into
 * operations on it. HandleMode is the entry: it casts the extra argument and calls the method for
 * the mode. Rebuilding the graph and applying settings are put off: Refresh and RequestApply send
 * a command addressed to the leader, and DelayedCall does the work. The block that holds
 * LeaderVars leads, and calculation, content and time events act only there. When that block goes,
 * the destructor has a new leader elected unless the library is unloading.
 */
#include "linked_block.h"

#include "arc_geometry.h"
#include "chain_functions.h"
#include "chain_global_data.h"
#include "leader_dyn_vars.h"
#include "service_table.h"

namespace stovik {

namespace {

// Service version from which the program tells content changes apart by
// their reason.
constexpr int32_t kContentReasonVersion = 0x02000008;

}  // namespace

TGlobalLinkedBlock::TGlobalLinkedBlock(ZPX_BLOCKDATA* blockData) : BlockData(blockData) {
  // The program's record now points back to this object; the destructor clears the pointer only if
  // it still does.
  BlockData->BlockData = this;
  RegisterChainFunctions();
  GlobalData = GlobalDataArray().ForBlock(BlockData->Block);
  if (GlobalData && !GlobalData->Leader) BecomeLeader();
}

TGlobalLinkedBlock::~TGlobalLinkedBlock() {
  // From here on FunctionCall returns at once and leaves the graph alone.
  Closing = true;
  // Calls that reach the block while it goes find no object.
  if (BlockData && BlockData->BlockData == this) BlockData->BlockData = nullptr;
  TGlobalDataArray& array = GlobalDataArray();
  if (LeaderVars) {
    LeaderVars->Destroy();
    delete LeaderVars;
    LeaderVars = nullptr;
    if (GlobalData && GlobalData->LeaderVars) GlobalData->SetLeader(nullptr, nullptr);
    // During unloading no successor is chosen. Otherwise the graph is marked unbuilt, so that
    // DelayedCall does not skip the next rebuild command.
    if (GlobalData && !array.Unloading) {
      GlobalData->ElectLeader();
      GlobalData->GraphBuilt = false;
    }
  }
  array.RemoveBlock(Block(), GlobalData);
  GlobalData = nullptr;
}

void TGlobalLinkedBlock::BecomeLeader() {
  if (!GlobalData) return;
  // A block that already leads keeps its variables, and Recreate only brings them in line with the
  // settings.
  if (!LeaderVars) LeaderVars = new TLeaderDynVars();
  GlobalData->SetLeader(Block(), LeaderVars);
  LeaderVars->Recreate(GlobalData);
  Refresh(true, true);
}

void TGlobalLinkedBlock::Refresh(bool force, bool queue) {
  if (!GlobalData || GlobalDataArray().Unloading) return;
  // Once the graph is marked unbuilt, further unforced calls stop here, so a burst of content
  // changes sends one command and not one for each change.
  if (!force && !GlobalData->GraphBuilt) return;
  GlobalData->GraphBuilt = false;
  // The 0 here and the 1 or 2 in RequestApply correspond to the Flags values that DelayedCall
  // switches on.
  if (queue) Svc.zpxExecuteCommandA(13, 0, GlobalData->LeaderName.Text(), nullptr);
}

void TGlobalLinkedBlock::RequestApply(bool withFlag) {
  if (GlobalData)
    Svc.zpxExecuteCommandA(13, withFlag ? 2 : 1, GlobalData->LeaderName.Text(), nullptr);
}

void TGlobalLinkedBlock::SaveGlobal(void* holder) {
  if (!GlobalData) return;
  const int32_t context = Svc.zpxGetSystemInt(2);
  // Saving is shared by the graph's blocks. The first block to get here after a BeforeSave writes
  // the settings and clears the flag, so the others do not repeat them; in contexts 6, 8 and 10
  // every call writes them.
  if (GlobalData->Saving || context == 6 || context == 8 || context == 10) {
    GlobalData->SaveSettings(holder);
    GlobalData->Saving = false;
  }
}

void TGlobalLinkedBlock::LoadGlobal(void* holder, int32_t* context) {
  const int32_t operation = Svc.zpxGetSystemInt(2);
  // Stored before the check for graph data, so the caller learns the context even when nothing is
  // loaded.
  if (context) *context = operation;
  if (!GlobalData) return;
  // Pasted blocks keep the settings of a graph that is already there.
  if (operation == 5 || operation == 7) {
    // A single listed block means there is no other block whose settings could be overwritten;
    // with two or more, the pasted settings are ignored.
    if (TSubSystemGlobalData::ListedBlocks(GlobalData->LinkedBlocks).size() == 1)
      GlobalData->LoadSettings(holder);
  } else {
    GlobalData->LoadSettings(holder);
  }
  // The loaded settings may name other variables. The call goes to the leader, which may be a
  // different block, and its FunctionCall recreates them.
  if (GlobalData->Leader)
    Svc.zpxCallBlockFunction(GlobalData->Leader, ChainFn.DynamicNamesChange, nullptr);
}

bool TGlobalLinkedBlock::FunctionCall(const ZPX_FUNCTIONCALLDATA* data, int32_t* answer) {
  // Reported as handled, but `answer` is left untouched, so the caller has to initialise it.
  if (Closing || !GlobalData) return true;
  if (!data) return false;
  const int32_t function = data->Function;
  // Refused before the comparisons, so that 0 cannot match a ChainFn id that is itself still 0.
  if (function == 0) return false;
  if (function == ChainFn.IsBlock) {
    *answer = 1;
  } else if (function == ChainFn.BecomeLeader) {
    BecomeLeader();
    *answer = 1;
  } else if (function == ChainFn.DynamicNamesChange) {
    // A block that does not lead has no variables to recreate, but it still answers 1.
    if (LeaderVars) LeaderVars->Recreate(GlobalData);
    *answer = 1;
  } else if (function == ChainFn.GetCalcData) {
    if (LeaderVars) GlobalData->FillCalcData(data->Data, kAllCalcData);
    *answer = 1;
  } else {
    return false;
  }
  return true;
}

void TGlobalLinkedBlock::BeforeSave() {
  if (GlobalData) GlobalData->Saving = true;
}

void TGlobalLinkedBlock::AfterSave() {
  if (GlobalData) GlobalData->Saving = false;
}

void TGlobalLinkedBlock::ModeChanged() {
  if (IsLeader()) Refresh(true, true);
}

void TGlobalLinkedBlock::ResetCalc() {
  if (IsLeader()) GlobalData->ResetCalc();
}

void TGlobalLinkedBlock::StartCalc(const ZPX_STARTSTOPDATA* data) {
  // The sum is checked only when FirstStart is 0; other starts pass without a message.
  if (!IsLeader() || !data || data->FirstStart != 0) return;
  GlobalData->CheckSum(nullptr, 0,
                       "Сумма значений состояний не равна $N. Проверьте настройки блоков или "
                       "сбросьте расчет в исходное состояние.",
                       false);
}

void TGlobalLinkedBlock::ContentChange(const ZPX_CONTENTCHANGE* data) {
  if (!IsLeader()) return;
  // An older service cannot give a usable reason, so every change counts. From
  // kContentReasonVersion on, only reasons above 4 do, and a call without data is ignored.
  if (ChainServiceVersion < kContentReasonVersion || (data && data->Reason > 4))
    Refresh(false, true);
}

void TGlobalLinkedBlock::ConnGeometry(const ZPX_CONNCHANGEGEOMETRYDATA* data) {
  if (!GlobalData || !GlobalData->AdjustArcs || !data) return;
  if (data->Operation >= 1 && data->Operation <= 3)
    AlignConnEnds(data->Conn, ChainFn.GetShape, true, nullptr);
}

void TGlobalLinkedBlock::DelayedCall(const ZPX_BLOCKDELAYEDCALLDATA* data) {
  if (!GlobalData || !data) return;
  switch (data->Flags) {
    case 0:
      // A rebuild command that arrives after the graph has been built does nothing.
      if (!GlobalData->GraphBuilt) GlobalData->BuildGraph();
      break;
    case 1: GlobalData->ApplyEditedSettings(false); break;
    case 2: GlobalData->ApplyEditedSettings(true); break;
    default: break;
  }
}

void TGlobalLinkedBlock::Moved(const ZPX_MOVEDATA* data) {
  if (GlobalData && GlobalData->AdjustArcs && data && data->MoveReason != 3) AlignOwnConns();
}

void TGlobalLinkedBlock::NewConnection(const ZPX_NEWCONNECTIONDATA* data) {
  if (GlobalData && GlobalData->AdjustArcs && data)
    AlignConnEnds(data->Conn, ChainFn.GetShape, true, nullptr);
}

bool TGlobalLinkedBlock::DynVarChange(void* link) {
  // The null test matters: without it, a null link would match a TimeLink that was never obtained.
  if (!IsLeader() || !link || link != LeaderVars->TimeLink) return false;
  // A time step that reports failure stops the calculation, but the change still counts as
  // handled.
  if (Svc.zpxCalcProcessIsRunning() && !GlobalData->TimeStep()) Svc.zpxStopCalc();
  return true;
}

void TGlobalLinkedBlock::Resized() {
  if (GlobalData && GlobalData->AdjustArcs) AlignOwnConns();
}

void TGlobalLinkedBlock::AlignOwnConns() {
  AlignBlockConns(Block(), ChainFn.GetShape, true, nullptr);
}

int32_t TGlobalLinkedBlock::HandleMode(int32_t mode, void* extra) {
  switch (mode) {
    case ZPX_BFM_FUNCTIONCALL: {
      // Stays 0 when the function is unknown or the block is closing, because the handled flag is
      // not passed on.
      int32_t answer = 0;
      FunctionCall(static_cast<const ZPX_FUNCTIONCALLDATA*>(extra), &answer);
      return answer;
    }
    case ZPX_BFM_DRAW: return Draw(static_cast<const ZPX_DRAWDATA*>(extra));
    case ZPX_BFM_DRAWADDITIONAL: DrawAdditional(extra); return 0;
    case ZPX_BFM_SETUP: return Setup();
    case ZPX_BFM_CONTEXTPOPUP: ContextPopup(extra); return 0;
    case ZPX_BFM_MENUFUNCTION: MenuFunction(extra); return 0;
    case ZPX_BFM_POPUPHINT: PopupHint(extra); return 0;
    case ZPX_BFM_BEFORESAVE: BeforeSave(); return 0;
    case ZPX_BFM_AFTERSAVE: AfterSave(); return 0;
    case ZPX_BFM_SAVETXT: SaveText(); return 0;
    case ZPX_BFM_LOADTXT: LoadText(static_cast<const char*>(extra)); return 0;
    case ZPX_BFM_MANUALDELETE: ManualDelete(extra); return 0;
    case ZPX_BFM_AFTERLOAD: AfterLoad(); return 0;
    case ZPX_BFM_EDITMODE:
    case ZPX_BFM_CALCMODE: ModeChanged(); return 0;
    case ZPX_BFM_RESETCALC: ResetCalc(); return 0;
    case ZPX_BFM_STARTCALC: StartCalc(static_cast<const ZPX_STARTSTOPDATA*>(extra)); return 0;
    case ZPX_BFM_CONTENTCHANGE:
      ContentChange(static_cast<const ZPX_CONTENTCHANGE*>(extra));
      return 0;
    case ZPX_BFM_CONNGEOMETRY:
      ConnGeometry(static_cast<const ZPX_CONNCHANGEGEOMETRYDATA*>(extra));
      return 0;
    case ZPX_BFM_DELAYEDCALLCOMMAND:
      DelayedCall(static_cast<const ZPX_BLOCKDELAYEDCALLDATA*>(extra));
      return 0;
    case ZPX_BFM_MOVED: Moved(static_cast<const ZPX_MOVEDATA*>(extra)); return 0;
    case ZPX_BFM_NEWCONNECTION:
      NewConnection(static_cast<const ZPX_NEWCONNECTIONDATA*>(extra));
      return 0;
    case ZPX_BFM_DYNVARCHANGE: DynVarChange(extra); return 0;
    case ZPX_BFM_RESIZE: Resize(extra, 1); return 0;
    case ZPX_BFM_RESIZED: Resized(); return 0;
    // The flag is shared by all graphs: from now on Refresh sends no commands and destructors
    // elect no leaders.
    case ZPX_BFM_UNLOADSYSTEM: GlobalDataArray().Unloading = true; return 0;
    default: return 0;
  }
}

}  // namespace stovik
