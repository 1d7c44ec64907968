#pragma once
// The set of blocks that exist right now. Model libraries hand block
// handles back to the program as plain pointers; a handle is looked up here
// before anything of it is read, so a freed block or a foreign pointer is
// refused without being touched. Safe on any thread.

class TBlock;

// Called by the block's constructor and destructor only.
void RegisterLiveBlock(TBlock* block);
void UnregisterLiveBlock(TBlock* block);

// True while `pointer` designates a block that has been constructed and not
// yet destroyed.
bool IsLiveBlock(const void* pointer);

// Calls `visit` for every live block, under the set's lock (so a block that
// is being destroyed meanwhile waits); stops when `visit` answers true.
// True when it stopped early.
bool FindAmongLiveBlocks(bool (*visit)(TBlock* block, const void* data), const void* data);

// Calls `visit` for `block` alone, under the set's lock, when it is live;
// its answer, or false for a block that is not.
bool VisitLiveBlock(const void* block, bool (*visit)(TBlock* block, const void* data),
                    const void* data);
