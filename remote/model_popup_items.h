#pragma once
// The items a block's model adds to the context menu being built for it
// (or, with `freeSpace`, for the free space of its subsystem): the model
// is asked in its context-popup mode and the items it added are handed
// back. The caller clears the subsystem's one-time items around it.

#include <memory>
#include <vector>

class TBlock;
class TSysMenuBlockItem;

std::vector<std::unique_ptr<TSysMenuBlockItem>> AskModelPopupItems(TBlock* block, bool freeSpace);
