#pragma once
// The one pass every call of a block by occasion makes: fill the block
// data, ask for a redraw when wanted, push, hooks, model, pop.

#include <cstdint>

#include "scheme/model_call_gate.h"

class QPainter;
class TBlock;

// The redraw request bit of the block data flags.
constexpr uint32_t kModeCallRedraw = 0x1;

struct TBlockModeCall {
  int32_t Mode = 0;
  void* Record = nullptr;
  TModelCanvas CanvasKind = TModelCanvas::Base;
  QPainter* Canvas = nullptr;  // with CanvasKind Given
  bool AskRedraw = false;      // sets the record flags' bit 0x1 before the call
  bool EvenRefused = false;    // a refused model is called too
};

// False when nothing was called or the call failed; `answer` is then 0.
bool CallBlockByMode(TBlock* block, const TBlockModeCall& call, int32_t& answer);
// Marks the parent for a redraw when the bit 0x1 is still set.
void HonourRedrawRequest(TBlock* block);
