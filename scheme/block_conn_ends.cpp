// Connection ends seen from the block they sit on: moving them back onto
// the block's frame after the block changed places, and forgetting the
// block as a connection's cached data source when it goes.

#include "foundation/e_rect.h"
#include "scheme/block.h"
#include "scheme/block_destroy_batch.h"
#include "scheme/connection.h"
#include "scheme/connection_list.h"
#include "scheme/macro_block.h"

void TBlock::ReanchorConnectionEnds() {
  const TERect frame = GetDrawRect(0, 0, 1.0, false, true, true);
  // The list is rebuilt by nothing the ends do here, but a copy keeps the
  // walk safe should a connection recompile its links.
  const TConnectionList entries = ConnList.Copy();
  for (int32_t i = 0; i < entries.Count(); ++i) {
    const TConnectionList::TEntry& entry = entries.At(i);
    if (entry.Connection && entry.Link()) entry.Connection->ReanchorEnd(entry.Link(), frame);
  }
}

void TBlock::ForgetAsConnSource() {
  if (!Parent) return;
  if (TBlockDestroyBatch* batch = TBlockDestroyBatch::For(Parent)) {
    for (TConnection* c : batch->ConnectionsAt(this))
      if (c->SourceBlock == this) c->SetSourceBlock(nullptr);
    // The block's last walk over the connections.
    batch->BlockGone(this);
    return;
  }
  for (TConnection* c = Parent->FirstConn; c; c = c->Next)
    if (c->SourceBlock == this) c->SetSourceBlock(nullptr);
}
