// The hint, popup and setup queries of a connection to the models at its
// block ends, in point order; the first model that answers wins.

#include <memory>
#include <string>
#include <utility>

#include "connections/block_conn_calls.h"
#include "connections/conn_edit_undo.h"
#include "connections/conn_end_points.h"
#include "connections/conn_model_texts.h"
#include "connections/conn_setup_menu_caption.h"
#include "connections/plain_connection.h"
#include "foundation/installed_slot.h"
#include "model_api/zpx_call_modes.h"
#include "scheme/block.h"
#include "scheme/model_call_gate.h"
#include "variables/var.h"

namespace {

// A block end with a block and a bound variable, or null.
TConnBlockPoint* QueryEnd(TConnPoint* point) {
  if (point->GetKind() != cpkBlock) return nullptr;
  auto* end = static_cast<TConnBlockPoint*>(point);
  return end->Block && end->VarConnector.Target && end->VarIndex() >= 0 ? end : nullptr;
}

// The point's part of the record; the UTF-16 name lives in `wideName`.
void FillQueryEnd(ZPX_CONNSETUPDATA& record, TPlainConnection* connection, TConnBlockPoint& end,
                  std::u16string& wideName) {
  record.Conn = connection;
  record.Output = end.IsOutput() ? 1 : 0;
  record.VarNameA = end.VarName.c_str();
  wideName = QString::fromStdString(end.VarName).toStdU16String();
  record.VarNameW = wideName.c_str();
  record.VarType = static_cast<uint8_t>(end.VarConnector.Target->TypeLetter());
  record.VarNum = end.VarIndex();
}

TInstalledSlot<TConnEditUndoHistory*> gConnEditUndoHistory;

}  // namespace

TConnEditUndo::~TConnEditUndo() = default;
TConnEditUndoHistory::~TConnEditUndoHistory() = default;

TConnEditUndoHistory* InstallConnEditUndoHistory(TConnEditUndoHistory* history) {
  return gConnEditUndoHistory.Install(history);
}

TConnEditUndoHistory* ConnEditUndoHistory() { return gConnEditUndoHistory; }

std::string& ConnHintText() {
  static std::string text;
  return text;
}

std::string& ConnSetupMenuText() {
  static std::string text;
  return text;
}

bool TPlainConnection::AskModelHint(std::string& text, ZPX_CONNSETUPDATA& record) {
  std::u16string wideName;
  for (auto& point : Points) {
    TConnBlockPoint* end = QueryEnd(point.get());
    if (!end) continue;
    FillQueryEnd(record, this, *end, wideName);
    const bool answered = BlockCallConnHint(end->Block, this, record, text);
    record.VarNameW = nullptr;
    if (answered) return true;
  }
  return false;
}

bool TPlainConnection::ShowModelPopup() {
  ZPX_CONNSETUPDATA record;
  return ShowModelPopup(record);
}

bool TPlainConnection::ShowModelPopup(ZPX_CONNSETUPDATA& record) {
  PrepareSetupRecord(record);
  std::u16string wideName;
  for (auto& point : Points) {
    TConnBlockPoint* end = QueryEnd(point.get());
    if (!end) continue;
    FillQueryEnd(record, this, *end, wideName);
    int32_t answer = 0;
    end->Block->CallModelInMode(ZPX_BFM_CONNPOPUP, &record, bhlOthers, nullptr, &answer);
    record.VarNameW = nullptr;  // the wide name lives only here
    if (answer != 0) return true;
  }
  return false;
}

TBlock* TPlainConnection::ModelSetup(bool run, int32_t& changed) {
  changed = 0;
  ZPX_CONNSETUPDATA record;
  PrepareSetupRecord(record);
  std::u16string wideName;
  for (auto& point : Points) {
    TConnBlockPoint* end = QueryEnd(point.get());
    if (!end) continue;
    FillQueryEnd(record, this, *end, wideName);
    // A model names the menu item while it answers, else the item keeps
    // its own caption.
    SetConnSetupMenuCaption(std::string());
    if (!BlockCallConnSetup(end->Block, this, ZPX_BFM_SUPPORTSCONNSETUP, record)) continue;
    if (!run) return end->Block;
    TBlock* block = end->Block;
    // The edit is recorded only when the setup really changed something.
    std::unique_ptr<TConnEditUndo> undo;
    if (TConnEditUndoHistory* history = ConnEditUndoHistory())
      undo = history->BeginConnectionEdit(Parent, RuntimeId);
    if (!BlockCallConnSetup(block, this, ZPX_BFM_CONNSETUP, record)) return nullptr;
    changed = 1;
    if (undo) {
      undo->StoreAfter();
      ConnEditUndoHistory()->Add(std::move(undo));
    }
    return block;
  }
  return nullptr;
}
