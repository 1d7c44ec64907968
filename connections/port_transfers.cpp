#include "connections/port_transfers.h"

#include <vector>

#include "connections/conn_end_points.h"
#include "connections/data_transfer.h"
#include "connections/plain_connection.h"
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

// The connections of `links` whose source point is the link's own point,
// each once, in list order (the newest entry first).
std::vector<TPlainConnection*> SourceLinks(const TConnectionList& links) {
  std::vector<TPlainConnection*> result;
  for (int32_t i = links.Count() - 1; i >= 0; --i) {
    const TConnectionList::TEntry& entry = links.At(i);
    if (entry.Direction != 2) continue;
    auto* connection = dynamic_cast<TPlainConnection*>(entry.Connection);
    if (!connection) continue;
    auto* source = dynamic_cast<TConnBlockPoint*>(connection->Point(connection->SourcePoint));
    if (!source || static_cast<void*>(source) != entry.Link) continue;
    bool seen = false;
    for (TPlainConnection* c : result) seen = seen || c == connection;
    if (!seen) result.push_back(connection);
  }
  return result;
}

TDataTransferArray* BuildPortArrayFrom(TBlock* block, const TConnectionList& links) {
  TDataTransferArray* array = PortTransferArray(block);
  if (!array || array->State == 1) return array;
  array->State = 1;
  const std::vector<TPlainConnection*> sources = SourceLinks(links);
  array->Allocate(static_cast<int32_t>(sources.size()));
  array->State = 1;
  for (size_t i = 0; i < sources.size(); ++i)
    sources[i]->BuildTransfer(array->Item(static_cast<int32_t>(i)));
  array->State = 2;
  return array;
}

}  // namespace

TDataTransferArray* PortTransferArray(TBlock* portBlock) {
  std::unique_ptr<TPortTransferStore>* slot = PortTransferSlot(portBlock);
  if (!slot) return nullptr;
  if (!*slot) *slot = std::make_unique<TPortTransferArrays>();
  return &static_cast<TPortTransferArrays*>(slot->get())->Array;
}

TDataTransferArray* BuildPortTransfers(TOutputBlock* block) {
  return block ? BuildPortArrayFrom(block, block->PortLinks) : nullptr;
}

TDataTransferArray* BuildInputPortTransfers(TInputBlock* block) {
  return block ? BuildPortArrayFrom(block, block->ConnList) : nullptr;
}
