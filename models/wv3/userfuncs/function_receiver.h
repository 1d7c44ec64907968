#pragma once
// What every block that receives functions along connections does with an
// offered function before using it: it refuses a function that came round
// a ring (the same transfer again) or that arrives while the block is still
// handling one, marking the ring; it takes the text meant for it; and it
// reports a marked ring once, at the next switch to calculation mode.

#include <QString>
#include <cstdint>

#include "userfuncs/transfer_records.h"

namespace wv3 {

class Wv3_FunctionReceiver {
 public:
  // The text of the offer for this block, the block now busy with it
  // (until `Finish`); null when the offer is refused (a ring marks
  // `LoopFlag`) or carries no text for this block.
  const char* Begin(const Wv3_AcceptFunctionData* data);
  void Finish() { Busy = false; }

  // How a block tells of a ring: the library's translated message, the
  // same with the line naming the block above it, or the fixed text with
  // the caption "Функция" and that line.
  enum class TLoopReport { Library, BlockLibrary, BlockFixed };
  // The message box of a ring marked since the last switch, once; the
  // mark is then cleared. `block` is the block the box names (null: the
  // block being called) where the report names one.
  void ReportLoop(TLoopReport report = TLoopReport::Library, void* block = nullptr);
  // The hint's line about a marked ring; empty without one.
  QString LoopHint() const;

  bool LoopFlag = false;
  bool Busy = false;
  int32_t LastTransferId = 0;
  // Of the offer being handled: its send kind and its context (null when
  // the sender started no transfer of its own), to pass the result on.
  int32_t SendKind = 0;
  Wv3_FuncTransferContext* Context = nullptr;
};

}  // namespace wv3
