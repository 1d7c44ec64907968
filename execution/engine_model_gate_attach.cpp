// The engine gate's side of binding a block to its model library: the
// block's own attach and detach (model_attach.cpp) behind the gate, so that
// the scheme layer's reattach and detach paths really load and let go of
// libraries.

#include "execution/block_mode_calls.h"
#include "execution/engine_model_gate.h"
#include "scheme/block.h"

void TEngineModelGate::DetachModel(TBlock* block) {
  if (!block) return;
  if (block->ModelFunc || block->Module) {
    block->DetachDLLFunc(true);
    return;
  }
  TModelCallGate::DetachModel(block);
}

void TEngineModelGate::AttachModel(TBlock* block, const TDllFunction& reference, bool outFlag) {
  if (!block || !reference.IsDefined()) return;
  block->AttachDLLFunc(reference, outFlag, nullptr, nullptr);
}

void TEngineModelGate::BeginAttachPass() {
  if (attachPassDepth_++ == 0) attachPass_ = std::make_unique<TModelAttachPass>();
}

void TEngineModelGate::EndAttachPass() {
  if (attachPassDepth_ > 0 && --attachPassDepth_ == 0) attachPass_.reset();
}

bool TEngineModelGate::ConfirmMouseSelect(TBlock* block, const TERect&, int32_t x, int32_t y,
                                          int32_t originX, int32_t originY, double zoom) {
  return BlockCallMouseSelect(block, x, y, originX, originY, zoom);
}
