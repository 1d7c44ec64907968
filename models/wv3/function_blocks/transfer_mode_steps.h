#pragma once
// Mode steps the function blocks share: the switch to calculation mode,
// which reports a ring the block was part of once, turns it into the
// block's loop mark (asking for the block to be drawn anew when the mark
// comes or goes) and builds the list of receivers afresh, and a hint that
// stays up for a minute.

#include <QString>

#include "foundation/utf_codec.h"
#include "service_table.h"
#include "userfuncs/function_receiver.h"

namespace wv3 {

template <class TData, class TBlockPtr>
void PrepareTransfersForCalculation(
    TData& data, TBlockPtr block, int32_t outputVar,
    Wv3_FunctionReceiver::TLoopReport report = Wv3_FunctionReceiver::TLoopReport::Library) {
  const bool wasMarked = data.LoopMark;
  data.LoopMark = false;
  if (data.Receiver.LoopFlag) {
    data.LoopMark = true;
    data.Receiver.ReportLoop(report, block);
  }
  // The block draws the mark: a picture drawn before shows it no more.
  if (data.LoopMark != wasMarked) Svc.zpxForceBlockRedraw(block);
  data.Transfer.UpdateConnections(block);
  data.Transfer.BuildReceiverList(block, outputVar);
}

// Shows `text` as the block's hint for a minute; nothing when it is empty.
inline void ShowLongBlockHint(const QString& text, void* modeData) {
  if (text.isEmpty()) return;
  if (auto* hint = static_cast<ZPX_POPUPHINTDATA*>(modeData)) hint->HideTimeout = 60000;
  Svc.zpxSetHintTextW(UStrChars(text));
}

}  // namespace wv3
