// TConnectionList: the walks that hand each entry on to its connection.

#include "scheme/connection.h"
#include "scheme/connection_list.h"

void TConnectionList::NotifyLinks(std::vector<TBlock*>& blocks, TMacroBlock* within,
                                  bool all) const {
  // From the head, as the list runs; a copy, since a walk may reach a block
  // whose list it changes.
  const std::vector<TEntry> entries(entries_.rbegin(), entries_.rend());
  for (const TEntry& entry : entries) {
    if (!entry.Connection) continue;
    if (all || entry.Direction() == 1) entry.Connection->CollectSourceBlocks(blocks, within);
  }
}

TBlock* TConnectionList::EnumLinkedPoints(void* data, bool direction, void* argument,
                                          TFarEndCallback callback, uint32_t flags,
                                          bool restrict) const {
  const std::vector<TEntry> entries(entries_.rbegin(), entries_.rend());
  for (const TEntry& entry : entries) {
    if (!entry.Connection) continue;
    if (entry.Connection->SwitchedOff() && !(flags & fewSwitchedOff)) continue;
    if (restrict && entry.Direction() != (direction ? 1 : 2)) continue;
    if (TBlock* found = entry.Connection->EnumFarEnds(entry.Link(), data, argument, callback, flags,
                                                      restrict, true))
      return found;
  }
  return nullptr;
}
