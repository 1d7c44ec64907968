#pragma once
// Blocks a caller destroys one after another in a subsystem with many
// connections. While the batch lives, every walk a block's destruction makes
// over the subsystem's connections (ends detached, cached source forgotten)
// visits only the connections that refer to that block, found in an index
// built once over the connections. The walks keep the connections' order and
// do for each of them what the full walk does; the connections the walk
// leaves out are those it would not change. A connection added meanwhile is
// walked for every block. Batches of different subsystems may nest.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TBlock;
class TConnection;
class TMacroBlock;

class TBlockDestroyBatch {
 public:
  explicit TBlockDestroyBatch(TMacroBlock* subsystem);
  // For the blocks of these names alone: only the connections that may
  // refer to one of them are indexed; any other block that goes meanwhile
  // walks every connection.
  TBlockDestroyBatch(TMacroBlock* subsystem, const std::vector<std::string>& names);
  ~TBlockDestroyBatch();
  TBlockDestroyBatch(const TBlockDestroyBatch&) = delete;
  TBlockDestroyBatch& operator=(const TBlockDestroyBatch&) = delete;

  // The batch of the subsystem, or none.
  static TBlockDestroyBatch* For(const TMacroBlock* subsystem);

  // The connections of the subsystem that may refer to `block`, in the
  // subsystem's order.
  std::vector<TConnection*> ConnectionsAt(TBlock* block) const;
  // Puts connections of the subsystem the batch has met (from
  // ConnectionsAt) in the subsystem's order; false, the order untouched,
  // when it has not met one of them.
  bool SortInOrder(std::vector<TConnection*>& connections) const;

  // Whether no connection referred to a block of the names, none was added
  // meanwhile and no other block went: the links of the connections that
  // stay are as they were.
  bool LeftOtherLinks() const { return !referred_ && !walkedAll_ && always_.empty(); }

  // Kept up by the subsystem's connection list.
  static void ConnAttached(const TMacroBlock* subsystem, TConnection* connection);
  static void ConnDetached(const TMacroBlock* subsystem, TConnection* connection);

 private:
  void Index(TConnection* connection);

  const TMacroBlock* subsystem_;
  TBlockDestroyBatch* outer_;
  std::unordered_map<std::string, std::vector<TConnection*>> byName_;
  std::unordered_map<const TBlock*, std::vector<TConnection*>> byBlock_;
  std::vector<TConnection*> always_;                   // walked for every block
  std::unordered_map<const TConnection*, int64_t> order_;  // place; absent once gone
  int64_t nextOrder_ = 0;
  std::vector<std::string> names_;                    // scratch
  bool restricted_ = false;
  std::unordered_set<std::string> going_;              // the names, when restricted
  bool referred_ = false;
  mutable bool walkedAll_ = false;
  static inline TBlockDestroyBatch* active_ = nullptr;
};
