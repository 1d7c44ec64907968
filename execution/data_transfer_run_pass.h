#pragma once
// The transfer pass of a calculation cycle as one flat list. For every
// block in calculation order it holds the address of the block's "Ready"
// signal and either the straight copies (source, destination, size) and
// byte flags of its plain items, laid out one after another, or, when any
// item needs more (conversions, conditions, signals, matrices, structures,
// watchers, nested arrays), the block's array, run as before. A ready
// block's transfer runs and its "Ready" is cleared, in block order, so a
// block's inputs are in place before the next pass calls its model.
//
// The list copies pointers out of the compiled items and value areas: it
// is stale as soon as TransferLayoutGeneration() moves on, and must be
// built again before it runs. Running it allocates, locks and calls
// nothing. The plain copies compute nothing and run in whatever
// floating-point words the thread is in (the models' ones, when the cycle's
// pass kept them); a block's array runs in the engine's.

#include <cstdint>
#include <vector>

#include "connections/data_transfer.h"

class TDataTransferArray;
class TDllBlock;

class TDataTransferPass {
 public:
  // Empty, and current for the present layout generation.
  void Clear();
  // Appends one block's transfer: it runs when `*ready` is non-zero and
  // clears it afterwards. Nothing is appended without `ready` or items.
  void AddArray(TDataTransferArray& array, uint8_t* ready);
  // The list of the model blocks, in order (blocks without a value area
  // or without items take no part, as in TDllBlock::TransferReady).
  void Build(const std::vector<TDllBlock*>& models);
  // The items or value areas changed since the list was built.
  bool Stale() const { return generation_ != TransferLayoutGeneration(); }
  void Run() const;

  // For tests: blocks carried by the flat copies, and by their arrays.
  int32_t FlatBlockCount() const { return flatBlocks_; }
  int32_t ArrayBlockCount() const { return static_cast<int32_t>(steps_.size()) - flatBlocks_; }

 private:
  // One block. The common one (a single 8-byte copy raising at most two
  // flags, such as the receiver's "Start" and its subsystem's refresh
  // mark) is carried from this record alone; unused flag slots point at
  // sink_. Any other block has From null and is described by
  // generals_[General].
  struct TStep {
    uint8_t* Ready;
    const void* From;
    void* To;
    uint8_t* Flags[2];
    int64_t General;
  };
  // Copies copies_[CopyBegin, CopyEnd), the 8-byte ones first up to Wide,
  // the others with their sizes in sizes_; flags flags_[FlagBegin,
  // FlagEnd). With Array set, the block's array runs instead.
  struct TGeneral {
    TDataTransferArray* Array;
    int32_t CopyBegin;
    int32_t Wide;
    int32_t CopyEnd;
    int32_t FlagBegin;
    int32_t FlagEnd;
  };
  struct TCopy {
    const void* From;
    void* To;
  };

  void RunGeneral(const TGeneral& general) const;

  std::vector<TStep> steps_;
  std::vector<TGeneral> generals_;
  std::vector<TCopy> copies_;
  std::vector<int32_t> sizes_;  // per copy; read only for the not 8-byte ones
  std::vector<uint8_t*> flags_;
  int32_t flatBlocks_ = 0;
  uint64_t generation_ = 0;
  // Where the unused flag slots of common blocks write.
  mutable uint8_t sink_ = 0;
};

// The calculation's transfer pass over `models` (the calculation arrays'
// model blocks): built again first when stale or when the list of blocks
// is another one.
void RunModelTransferPass(const std::vector<TDllBlock*>& models);
