/*
 * Gives an input or output block a transfer array that is created on first request, kept in the
 * block itself, and refilled from the block's links on each build.
 */
#include "connections/port_transfers.h"

#include "connections/data_transfer.h"
#include "connections/data_transfer_fill.h"
#include "scheme/input_block.h"
#include "scheme/output_block.h"

namespace {

class TPortTransferArrays : public TPortTransferStore {
 public:
  TDataTransferArray Array;
};

std::unique_ptr<TPortTransferStore>* PortTransferSlot(TBlock* block) {
  if (!block) return nullptr;
  if (block->GetKind() == bkInput)
    if (auto* input = dynamic_cast<TInputBlock*>(block)) return &input->PortTransfers;
  if (block->GetKind() == bkOutput)
    if (auto* output = dynamic_cast<TOutputBlock*>(block)) return &output->PortTransfers;
  return nullptr;
}

TDataTransferArray* BuildPortArrayFrom(TBlock* block, const TConnectionList& links) {
  TDataTransferArray* array = PortTransferArray(block);
  if (array) FillDataTransferArray(links, *array);
  return array;
}

}  // namespace

// Null for a null block or one of another kind; otherwise the block's slot owns the array, so
// callers must not delete it.
TDataTransferArray* PortTransferArray(TBlock* portBlock) {
  std::unique_ptr<TPortTransferStore>* slot = PortTransferSlot(portBlock);
  if (!slot) return nullptr;
  if (!*slot) *slot = std::make_unique<TPortTransferArrays>();
  // The cast is unchecked: whatever fills the slot must be a TPortTransferArrays.
  return &static_cast<TPortTransferArrays*>(slot->get())->Array;
}

TDataTransferArray* BuildPortTransfers(TOutputBlock* block) {
  return block ? BuildPortArrayFrom(block, block->PortLinks) : nullptr;
}

// Reads ConnList, where the output variant reads PortLinks.
TDataTransferArray* BuildInputPortTransfers(TInputBlock* block) {
  return block ? BuildPortArrayFrom(block, block->ConnList) : nullptr;
}
