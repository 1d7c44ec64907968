#pragma once
// State snapshots carried in the selection transfer form: after each block,
// a byte telling whether a snapshot follows, then the snapshot record.

#include <memory>

class TBaseIO;
class TBlock;
class TBlockSnapShot;

// Takes the block's snapshot (the block alone, a subsystem without its
// children) and writes the byte and the record.
bool WriteSelectionSnapshot(TBaseIO* stream, TBlock* block);
// Reads the byte and, when one follows, the record into `snapshot` (for
// `block`); sizes are checked against the bytes the stream still holds.
bool ReadSelectionSnapshot(TBaseIO* stream, TBlock* block,
                           std::unique_ptr<TBlockSnapShot>& snapshot);
