#pragma once
// Running a block's compiled transfer items: the values of its ready outputs
// are carried into every destination the link compilation wrote into the
// items, converted where the kinds differ, Start flags are raised, and
// nested arrays run after them. Only the prepared pointers are used: no
// lookups, no locks, and no allocation except where a matrix, structure,
// text or run-time destination must change its size or type.

class TBlock;
class TDataTransferArray;
class TDataTransferBlock;

// Whether an item is a plain one: a value of fixed size at a fixed place,
// no condition, only straight copies, flags and receiving blocks. Its
// transfer is always the same stores, so a flat list may stand in for it.
bool TransferItemIsPlain(const TDataTransferBlock& item);
// One item's transfer; false when nothing was carried.
bool TransferItem(TDataTransferBlock& item);
// After every item of an array has run: a signal condition is cleared, and
// signals carried as sources (or inside a matrix or structure) are cleared
// at the source, so that signals are delivered once.
void AfterTransferItem(TDataTransferBlock& item);
// The initial carry of an item (before a run and at a reset): plain values
// only, no signals, no conditions, no Start flags; true when it copied.
bool TransferItemInitial(TDataTransferBlock& item);
// Repeats what depends on no source value: the port structure copies and
// the nested arrays' refresh.
void RefreshItemTargets(TDataTransferBlock& item);

// The transfer of a ready block. An array that is already running (reached
// again through nested arrays) does nothing, so loops end.
void RunDataTransferArray(TDataTransferArray& array);
void RunDataTransferArrayInitial(TDataTransferArray& array);
void RefreshDataTransferArray(TDataTransferArray& array);

// Calls `callback` with every receiving block of every item, then descends
// into the nested arrays (each array once per walk).
using TTransferTargetCallback = void (*)(TBlock* block, void* data);
void ForEachTransferTarget(TDataTransferArray& array, TTransferTargetCallback callback,
                           void* data);
