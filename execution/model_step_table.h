#pragma once
// The step table of the model pass: one small record per model block of
// the calculation arrays, in the same order, so that the pass walks one
// contiguous array instead of chasing each block pointer into a large
// object before it knows where to look next. A record holds the block,
// its block-data record and its value area, and for a plain step (a model
// that runs every cycle, callable, not suspended, without hooks, on a value
// area) its model function: such a step reads nothing of the block but
// the record its model receives and the parent it marks for redrawing.
//
// The copies hold while nothing wrote them in the block. The value area
// moves only together with the transfer layout generation (the same counter
// the transfer pass follows); the run fields (TBlockRunField, and whether
// the block has hooks) count each write that changes what the record says
// in the word the pass looks at after each call, as value areas about to
// move do. So the calculation arrays build the table with every build of
// theirs and again before a pass whenever the generation or that count has
// moved; a move in the middle of a pass (a model changing another block's
// variables or fields) makes the pass read everything from the blocks for
// the rest of the pass.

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
  // The model function of a plain step, or null: the step reads the block.
  void* Fn;
};

// Counts the value areas about to move (a block's variable layout
// changing, a block or subsystem destroyed) and the writes of the blocks'
// run fields: a pass compares it with its value at its start, one load per
// step.
inline constexpr std::atomic<uint32_t>& gModelStepAreaMoves = gPassAttention.AreaMoves;
inline uint32_t ModelStepAreaMoves() { return gModelStepAreaMoves.load(std::memory_order_relaxed); }

class TModelStepTable {
 public:
  // One record per block of `models`, current for the present generation.
  void Build(const std::vector<TDllBlock*>& models);
  void Clear();
  // A value area may have moved, or a block's run fields changed, since the
  // last build.
  bool Stale() const {
    return generation_ != TransferLayoutGeneration() || moves_ != ModelStepAreaMoves();
  }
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
  uint32_t moves_ = 0;
  // The number of blocks the records were built for (the records' count,
  // kept so that a cycle compares it without a division).
  size_t builtFor_ = 0;
};
