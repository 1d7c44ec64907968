// TBlock: change notices to the model that may change the block's look.

#include "model_api/zpx_call_modes.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"

namespace {

constexpr uint32_t kChangeCallRedraw = 0x1;

void CallAskingRedraw(TBlock* block, int32_t mode, void* record) {
  if (!block->CanCallModel()) return;
  // The model clears the bit when nothing visible changed.
  block->BlockData.Flags |= kChangeCallRedraw;
  block->CallModelInMode(mode, record, bhlOthers, nullptr, nullptr);
  if ((block->BlockData.Flags & kChangeCallRedraw) && block->Parent)
    block->Parent->MarkForRefresh();
}

}  // namespace

void TBlock::CallDynVarChange(void* link) { CallAskingRedraw(this, ZPX_BFM_DYNVARCHANGE, link); }

void TBlock::CallSharedMemChange(void* link) {
  CallAskingRedraw(this, ZPX_BFM_SHAREDMEMCHANGE, link);
}
