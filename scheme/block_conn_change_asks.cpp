// TBlock: asking the model the pending questions of the connection watchers.

#include "foundation/dual_string.h"
#include "scheme/block.h"
#include "scheme/conn_change_ask.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_program_call_records.h"
#include "scheme/conn_watcher_state.h"

// Puts each question of a block's list that is not yet asked to the model, publishing its key in
// one process-wide state during the call.
TConnWatcherState& ConnWatcherState() {
  static TConnWatcherState state;
  return state;
}

void TBlock::AskConnChanges() {
  TConnWatcherState& state = ConnWatcherState();
  for (TConnChangeAsk* ask = ConnChangeAsks; ask; ask = ask->Next) {
    if (ask->Asked) continue;
    // Marked before the call, so a nested walk would skip this question.
    ask->Asked = 1;
    TDualString name;
    name.SetUtf8(ask->VarName);
    ZPX_BFM_CONNCHGASKDATA record{};
    record.Object = ask->Object;
    record.VarNameA = name.Utf8Chars();
    record.VarNameW = name.WideChars();
    record.Owner = ask->Owner;
    record.VarNum = ask->VarNum;
    // Saved so that a nested walk hands the outer key back.
    const int32_t previousKey = state.CurrentKey;
    state.CurrentKey = ask->Key;
    CallModeWithData(ZPX_BFM_CONNCHGCTRLASK, &record, nullptr, false);
    state.CurrentKey = previousKey;
  }
}
