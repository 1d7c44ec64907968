/*
 * Reads model presence, the setup and interaction bits and the auto-compile state from a block,
 * and merges the remembered bits back into a flags word on request.
 */
#include "execution/block_model_frames.h"

#include "scheme/block.h"

TDllPropFrameLogic::~TDllPropFrameLogic() = default;
TAutoCompFrameLogic::~TAutoCompFrameLogic() = default;

namespace {
constexpr uint32_t kFrameInteractionBits = bmMouse | bmPass | bmSetup | bmHint | bmKey;
}  // namespace

void TBlockDllFrameStandIn::LoadFromBlock(TBlock* block) {
  hasModel_ = block && block->ModelFunc != nullptr;
  setup_ = block && (block->ModelFlags & bmSetup) != 0;
  interaction_ = block ? block->ModelFlags & kFrameInteractionBits : 0;
}

void TBlockDllFrameStandIn::StoreFlags(uint32_t& modelFlags) const {
  // Only the masked bits are replaced; the caller's other flags pass through.
  modelFlags = (modelFlags & ~kFrameInteractionBits) | interaction_;
}

void TBlockAutoCompFrameStandIn::LoadFromBlock(TBlock* block, TStructVar**, TNotifyHolder**) {
  on_ = block && block->AutoComp != nullptr;
}
