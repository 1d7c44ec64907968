/*
 * Turns a connection list into a transfer array. The connections that really start at the listed
 * point are collected first, so the array can be sized once, and then each connection builds its
 * own item.
 */
#include "connections/data_transfer_fill.h"

#include <vector>

#include "connections/conn_end_points.h"
#include "connections/data_transfer.h"
#include "connections/plain_connection.h"
#include "scheme/block.h"
#include "scheme/connection_list.h"

namespace {

// The connections of `links` whose source point is the link's own point,
// each once, in the order they were entered (the list holds the newest
// entry first).
std::vector<TPlainConnection*> TransferSourceLinks(const TConnectionList& links) {
  std::vector<TPlainConnection*> result;
  for (int32_t i = links.Count() - 1; i >= 0; --i) {
    const TConnectionList::TEntry& entry = links.At(i);
    if (entry.Direction() != 2) continue;
    auto* connection = dynamic_cast<TPlainConnection*>(entry.Connection);
    if (!connection) continue;
    auto* source = dynamic_cast<TConnBlockPoint*>(connection->Point(connection->SourcePoint));
    // The entry's link must be the very object the connection names as its source, so the
    // comparison is by address.
    if (!source || static_cast<void*>(source) != entry.Link()) continue;
    bool seen = false;
    for (TPlainConnection* c : result) seen = seen || c == connection;
    if (!seen) result.push_back(connection);
  }
  return result;
}

}  // namespace

void FillDataTransferArray(const TConnectionList& links, TDataTransferArray& array) {
  if (array.State == 1) return;
  const std::vector<TPlainConnection*> sources = TransferSourceLinks(links);
  array.Allocate(static_cast<int32_t>(sources.size()));
  // Set after Allocate, which puts the state back to 2. While it is 1, a nested call for the same
  // array returns at the top instead of freeing the items being built.
  array.State = 1;
  for (size_t i = 0; i < sources.size(); ++i)
    sources[i]->BuildTransfer(array.Item(static_cast<int32_t>(i)));
  array.State = 2;
}

void FillDataTransferArray(TBlock* block, TDataTransferArray& array) {
  if (block) FillDataTransferArray(block->ConnList, array);
}
