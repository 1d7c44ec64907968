#pragma once
// Blocks a caller destroys one after another in a subsystem with many
// connections. While the batch lives, every walk a block's destruction makes
// over the subsystem's connections (ends detached, cached source forgotten)
// visits only the connections that refer to that block, found in the
// subsystem's map of connections by block. The walks keep the connections'
// order and do for each of them what the full walk does; the connections
// the walk leaves out are those it would not change. Batches of different
// subsystems may nest.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/pointer_set.h"

class TBlock;
class TConnection;
class TMacroBlock;

class TBlockDestroyBatch {
 public:
  explicit TBlockDestroyBatch(TMacroBlock* subsystem);
  // For the blocks of these names: whether any connection refers to one of
  // them is known from the start (LeftOtherLinks).
  TBlockDestroyBatch(TMacroBlock* subsystem, const std::vector<std::string>& names);
  // The same for the names in `going`, taken over, whose blocks (those
  // found) are `blocks`: nothing is looked up by name again.
  TBlockDestroyBatch(TMacroBlock* subsystem, std::unordered_set<std::string>&& going,
                     const std::vector<TBlock*>& blocks);
  // The same for the blocks `blocks`, each of its own name, also held in
  // `going` (taken over): a block is asked for by itself, not its name.
  TBlockDestroyBatch(TMacroBlock* subsystem, TPointerSet&& going,
                     const std::vector<TBlock*>& blocks);
  ~TBlockDestroyBatch();
  TBlockDestroyBatch(const TBlockDestroyBatch&) = delete;
  TBlockDestroyBatch& operator=(const TBlockDestroyBatch&) = delete;

  // The batch of the subsystem, or none.
  static TBlockDestroyBatch* For(const TMacroBlock* subsystem);

  // The connections of the subsystem that may refer to `block`, in the
  // subsystem's order (from the subsystem's map of connections by block).
  // The walks of one block's destruction ask one after another: the last
  // block's answer is kept until it has gone or a connection came, less
  // the connections that left meanwhile.
  std::vector<TConnection*> ConnectionsAt(TBlock* block) const;
  // The block's destruction has made its last walk.
  void BlockGone(const TBlock* block);
  // Puts connections of the subsystem the batch has met (from
  // ConnectionsAt) in the subsystem's order; false, the order untouched,
  // when it has not met one of them or one has left meanwhile.
  bool SortInOrder(std::vector<TConnection*>& connections) const;

  // Whether no connection referred to a block of the names, none was added
  // meanwhile and no other block went: the links of the connections that
  // stay are as they were.
  bool LeftOtherLinks() const { return !referred_ && !otherWent_ && !added_; }
  // Whether no connection was added meanwhile and no other block went
  // (connections may have referred to the blocks of the names).
  bool OnlyReferred() const { return !otherWent_ && !added_; }

  // Kept up by the subsystem's connection list.
  static void ConnAttached(const TMacroBlock* subsystem, TConnection* connection);
  static void ConnDetached(const TMacroBlock* subsystem, TConnection* connection);

 private:
  TMacroBlock* subsystem_;
  TBlockDestroyBatch* outer_;
  mutable std::unordered_set<const TConnection*> met_;  // found and still there
  bool restricted_ = false;
  std::unordered_set<std::string> going_;              // the names, when restricted
  bool byBlock_ = false;                               // restricted to goingBlocks_
  TPointerSet goingBlocks_;
  mutable const TBlock* lastBlock_ = nullptr;           // the answer kept, for this block
  mutable std::vector<TConnection*> lastFound_;
  bool referred_ = false;
  bool added_ = false;
  mutable bool otherWent_ = false;
  static inline TBlockDestroyBatch* active_ = nullptr;
};
