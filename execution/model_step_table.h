#pragma once
// The step table of the model pass: one small record per model block of
// the calculation arrays, in the same order, so that the pass walks one
// contiguous array instead of chasing each block pointer into a large
// object before it knows where to look next. A record holds the block,
// its block-data record and its value area; with them the pass fetches
// every line a step touches several blocks ahead.
//
// The block fields that other code writes directly between two cycles
// (the model function and its state, the options, the model flags, the
// hooks, the parent) are read from the block at each step: a copy of them
// could not tell when it goes stale. The value area can be copied: it
// moves only together with the transfer layout generation (the same
// counter the transfer pass follows), so the calculation arrays build the
// table with every build of theirs and again before a pass whenever that
// generation has moved; a move in the middle of a pass (a model changing
// another block's variables) makes the pass read the areas from the blocks
// for the rest of the pass.

#include <atomic>
#include <cstdint>
#include <vector>

#include "connections/data_transfer.h"
#include "execution/engine_linkage.h"
#include "execution/pass_attention.h"

class TDllBlock;
struct ZPX_BLOCKDATA;

struct TModelPassStep {
  TDllBlock* Block;
  ZPX_BLOCKDATA* Data;
  uint8_t* Values;
};

// Counts the value areas about to move (a block's variable layout
// changing, a block or subsystem destroyed): a pass compares it with its
// value at its start, one load per step.
inline constexpr std::atomic<uint32_t>& gModelStepAreaMoves = gPassAttention.AreaMoves;
inline uint32_t ModelStepAreaMoves() { return gModelStepAreaMoves.load(std::memory_order_relaxed); }

class TModelStepTable {
 public:
  // One record per block of `models`, current for the present generation.
  void Build(const std::vector<TDllBlock*>& models);
  void Clear();
  // A value area may have moved since the last build.
  bool Stale() const { return generation_ != TransferLayoutGeneration(); }
  // The records, built again from `models` (the blocks of the last build)
  // first when stale.
  const TModelPassStep* Current(const std::vector<TDllBlock*>& models) {
    if (Stale() || builtFor_ != models.size()) [[unlikely]] Build(models);
    return steps_.data();
  }
  // The generation the records were built for.
  uint64_t Generation() const { return generation_; }
  int32_t Count() const { return static_cast<int32_t>(steps_.size()); }
  const TModelPassStep& At(int32_t index) const { return steps_[static_cast<size_t>(index)]; }

 private:
  std::vector<TModelPassStep> steps_;
  uint64_t generation_ = 0;
  // The number of blocks the records were built for (the records' count,
  // kept so that a cycle compares it without a division).
  size_t builtFor_ = 0;
};
