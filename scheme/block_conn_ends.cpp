// Connection ends seen from the block they sit on: moving them back onto
// the block's frame after the block changed places, and forgetting the
// block as a connection's cached data source when it goes.

#include "foundation/e_rect.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/connection_list.h"
#include "scheme/macro_block.h"

void TBlock::ForgetAsConnSource() {
  if (!Parent) return;
  for (TConnection* c = Parent->FirstConn; c; c = c->Next)
    if (c->SourceBlock == this) c->SourceBlock = nullptr;
}
