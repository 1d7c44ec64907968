// TBlock: editor notices to the model and the window configuration modes.

#include <cstring>

#include "foundation/installed_slot.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_program_call_records.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"
#include "scheme/subsystem_window_hooks.h"
#include "scheme/window_configs.h"

namespace {

// Set while CallMode601 is calling a block's model and null otherwise, so SaveModelWindowConfig
// can find the list to add to without being handed it.
TWinConfig* gWinConfigBeingSaved = nullptr;
// The record of the CallConnPopup call under way, null outside one.
void* gConnSetupRecord = nullptr;
TInstalledSlot<TPictureWindowClosingHook> gPictureWindowClosing;

int32_t EditModeFlag() {
  // Without an installed gate the block counts as being edited, so the answer is 1; only a gate
  // reporting calculation mode gives 0.
  TModelCallGate* gate = ModelCallGate();
  return gate && gate->CalcMode() ? 0 : 1;
}

// The connection a setup record names: its first slot.
void* SetupRecordConnection(const void* record) {
  void* connection = nullptr;
  // The bytes are copied because the record arrives untyped; a null record gives a null
  // connection, which CallConnPopup takes as nothing to do.
  if (record) std::memcpy(&connection, record, sizeof connection);
  return connection;
}

TMacroBlock* AsSubsystem(TBlock* block) {
  // The kind check is what makes the downcast valid; callers treat null as "not a subsystem".
  return block->GetKind() == bkSubsystem ? static_cast<TMacroBlock*>(block) : nullptr;
}

}  // namespace

TWinConfig* WindowConfigBeingSaved() { return gWinConfigBeingSaved; }
void* CurrentConnSetupRecord() { return gConnSetupRecord; }
TPictureWindowClosingHook InstallPictureWindowClosingHook(TPictureWindowClosingHook hook) {
  return gPictureWindowClosing.Install(hook);
}
TPictureWindowClosingHook PictureWindowClosingHook() { return gPictureWindowClosing; }

bool SaveModelWindowConfig(TBlock* block, int32_t privateId, const TDualString& info,
                           int32_t left, int32_t top, int32_t width, int32_t height,
                           bool maximized, bool visible) {
  // Windows are recorded only during a save: outside CallMode601's model call there is no list,
  // and the answer is false.
  if (!gWinConfigBeingSaved || !block) return false;
  TWinConfigEntry entry;
  // Kind 0 sends the entry back to the block's model in CallMode602, while kind 1 on a subsystem
  // restores the subsystem's own window.
  entry.Kind = 0;
  entry.FullName = block->GetFullName();
  entry.PrivateId = privateId;
  entry.AdditionalInfo = info;
  entry.Left = left;
  entry.Top = top;
  entry.Width = width;
  entry.Height = height;
  entry.Maximized = maximized ? 1 : 0;
  entry.Visible = visible ? 1 : 0;
  gWinConfigBeingSaved->Entries.push_back(entry);
  return true;
}

void SaveWindowConfig(TMacroBlock* root, TWinConfig& config) {
  // CallMode601 walks the whole tree below the root, so one call collects each block's entries,
  // parents before their children.
  if (root) root->CallMode601(&config);
}

void ApplyWindowConfig(TMacroBlock* root, const TWinConfig& config) {
  if (!root) return;
  // Works in three steps: clear the boMode602Sent marks of the tree, send each entry to its block,
  // which marks it, then close the windows of blocks left unmarked. With blocks A and B and one
  // entry for A, A keeps its windows while B and the root get the close call.
  root->WindowRecordsApplying(true);
  for (const TWinConfigEntry& entry : config.Entries) {
    if (entry.Kind != 0 && entry.Kind != 1) continue;  // the layer window is the shell's
    // An entry whose path no longer leads to a block is skipped and the rest are still applied.
    if (TBlock* block = root->FindByPath(entry.FullName, false)) block->CallMode602(entry);
  }
  // Must come after the loop: run earlier, it would find no marks and close the windows of blocks
  // whose entries were still waiting.
  root->WindowRecordsApplying(false);
}

// ---------------------------------------------------------- editor notices

void TBlock::CallContextPopup(bool freeSpace) {
  ZPX_CONTEXTPOPUPDATA record{};
  record.EditMode = EditModeFlag();
  record.FreeSpace = freeSpace ? 1 : 0;
  CallModelInMode(ZPX_BFM_CONTEXTPOPUP, &record, bhlOthers, nullptr, nullptr);
}

void TBlock::CallContentChange(TMacroBlock* changed, int32_t reason) {
  ZPX_CONTENTCHANGE record{};
  record.Changed = static_cast<TBlock*>(changed);
  // Deep is 1 only when the changed subsystem is this block's direct parent; a null or any other
  // subsystem gives 0.
  record.Deep = changed && changed == Parent ? 1 : 0;
  record.Reason = reason;
  CallModelInMode(ZPX_BFM_CONTENTCHANGE, &record, bhlOthers, nullptr, nullptr);
}

void TBlock::NotifyNewConnection(TConnection* connection) {
  ZPX_NEWCONNECTIONDATA record{};
  record.servSize = static_cast<int32_t>(sizeof record);
  record.Conn = connection;
  CallModeWithData(ZPX_BFM_NEWCONNECTION, &record, nullptr, false);
}

int32_t TBlock::SendConnGeometry(TConnection* connection, int32_t blockPointNum,
                                 int32_t operation, int32_t opPointNum, int32_t opLineNum) {
  ZPX_CONNCHANGEGEOMETRYDATA record{};
  record.servSize = static_cast<int32_t>(sizeof record);
  record.Conn = connection;
  record.BlockPointNum = blockPointNum;
  record.Operation = operation;
  record.OpPointNum = opPointNum;
  record.OpLineNum = opLineNum;
  // Starts at 0, so a call that writes no answer reads as 0.
  int32_t answer = 0;
  CallModeWithData(ZPX_BFM_CONNGEOMETRY, &record, &answer, false);
  return answer;
}

void TBlock::CallWindowOperation(int32_t operation, void* handle) {
  // The picture hook runs before the model hears of operation 1, and only for a block that has a
  // picture.
  if (operation == 1 && Picture && gPictureWindowClosing) gPictureWindowClosing(this);
  TModelCallGate* gate = ModelCallGate();
  ZPX_WINOPERATIONDATA record{};
  record.Operation = operation;
  record.Handle = handle;
  record.EditMode = EditModeFlag();
  record.Running = gate && gate->CalcIsRunning() ? 1 : 0;
  TMacroBlock* own = AsSubsystem(this);
  // Tells the model whether the handle is the subsystem's own window; a null handle never counts,
  // even when the subsystem has no window open.
  record.OwnWindow = own && handle && static_cast<void*>(own->Window) == handle ? 1 : 0;
  CallModelInMode(ZPX_BFM_WINDOWOPERATION, &record, bhlOthers, nullptr, nullptr);
}

int32_t TBlock::CallConnPopup(void* setupRecord, bool item) {
  // A record naming no connection, or a block that can't call its model, answers 0 and leaves the
  // current record as it was.
  if (!SetupRecordConnection(setupRecord) || !CanCallModel()) return 0;
  // The outer record is put back after the call, so a popup call made from inside another doesn't
  // leave the outer one without its record.
  void* previous = gConnSetupRecord;
  gConnSetupRecord = setupRecord;
  int32_t answer = 0;
  CallModelInMode(item ? ZPX_BFM_CONNPOPUPITEM : ZPX_BFM_CONNPOPUP, setupRecord, bhlOthers,
                  nullptr, &answer);
  gConnSetupRecord = previous;
  // The item may have rebuilt the connection: its data source is looked up
  // again (when the model left the connection in the subsystem).
  if (item && Parent) {
    // The name is read again because the model may have changed the record. It is only compared
    // with the connections still in the parent's list, never followed, so a connection the model
    // deleted is not touched.
    const void* named = SetupRecordConnection(setupRecord);
    for (TConnection* c = Parent->FirstConn; c; c = c->Next)
      if (static_cast<const void*>(c) == named) {
        c->FindSourceBlock();
        break;
      }
  }
  return answer;
}

int32_t TBlock::CallConnCheckError(void* setupRecord) {
  int32_t answer = 0;
  CallModelInMode(ZPX_BFM_CONNCHECKERROR, setupRecord, bhlOthers, nullptr, &answer);
  return answer;
}

int32_t TBlock::CallAskAltConnAppearance(void* setupRecord) {
  int32_t answer = 0;
  CallModelInMode(ZPX_BFM_ASKALTCONNAPPEARANCE, setupRecord, bhlOthers, nullptr, &answer);
  return answer;
}

// ------------------------------------------------- window configurations

int32_t TBlock::CallMode600(bool recursive) {
  int32_t answer = 0;
  // The model is asked first, then a subsystem closes its own window, then its children follow.
  // The children's answers are dropped: the result is this block's alone.
  CallModeWithData(kModeCloseWindows, nullptr, &answer, false);
  TMacroBlock* own = AsSubsystem(this);
  if (!own) return answer;
  own->CloseOwnWindow();
  if (recursive)
    for (TBlock* child = own->FirstChild; child; child = child->Next) child->CallMode600(true);
  return answer;
}

void TBlock::CallMode601(TWinConfig* config) {
  if (!config) return;
  TMacroBlock* own = AsSubsystem(this);
  TWinConfigEntry entry;
  // The subsystem's own window goes into the list ahead of the entries its model adds, and ahead
  // of its children's.
  if (own && own->MakeWindowData(true, entry)) config->Entries.push_back(entry);
  TWinConfig* previous = gWinConfigBeingSaved;
  gWinConfigBeingSaved = config;
  CallModelInMode(kModeSaveWindowConfig, nullptr, bhlOthers, nullptr, nullptr);
  // Restored before the children are visited; each child sets the pointer again around its own
  // model call.
  gWinConfigBeingSaved = previous;
  if (own)
    for (TBlock* child = own->FirstChild; child; child = child->Next) child->CallMode601(config);
}

void TBlock::CallMode602(const TWinConfigEntry& entry) {
  TMacroBlock* own = AsSubsystem(this);
  if (own && entry.Kind == 1) {
    own->ApplyWindowData(entry);
    // Without this mark ClearFlag10000 would take the window for one with no entry and close it
    // again.
    Options |= boMode602Sent;
    return;
  }
  // The copy must live until the model call returns, since the record holds only pointers to its
  // text.
  TDualString info = entry.AdditionalInfo;
  ZPX_BFM_WINCONFIGDATA record{};
  record.servSize = static_cast<int32_t>(sizeof record);
  record.PrivateId = entry.PrivateId;
  record.AdditionalInfoA = info.Utf8Chars();
  record.AdditionalInfoW = info.WideChars();
  record.Left = entry.Left;
  record.Top = entry.Top;
  record.Width = entry.Width;
  record.Height = entry.Height;
  record.Maximized = entry.Maximized ? 1 : 0;
  record.Visible = entry.Visible ? 1 : 0;
  CallModelInMode(kModeApplyWindowConfig, &record, bhlOthers, nullptr, nullptr);
  Options |= boMode602Sent;
}

void TBlock::ClearFlag10000(bool keep) {
  // Children are handled before their subsystem, each judged by its own mark.
  if (TMacroBlock* own = AsSubsystem(this))
    for (TBlock* child = own->FirstChild; child; child = child->Next) child->ClearFlag10000(keep);
  // With `keep` true only the marks are cleared. Otherwise an unmarked block closes its windows,
  // not recursively: a marked child below an unmarked subsystem must keep its own.
  if (!keep && !(Options & boMode602Sent)) NoWindowRecord(false);
  // The mark is dropped in both passes, so none is left over for the next configuration.
  Options &= ~boMode602Sent;
}

// `begin` is passed on as `keep`: the opening pass closes nothing, the closing pass does.
void TBlock::WindowRecordsApplying(bool begin) { ClearFlag10000(begin); }

int32_t TBlock::NoWindowRecord(bool recursive) { return CallMode600(recursive); }
