#pragma once
// The blocks at the ends of the connections an edit changes: each once, in
// the order first met. Adding one costs the same however many are listed,
// so an undo that restores the connections of a whole scheme gathers their
// ends in linear time.

#include <unordered_set>
#include <vector>

class TBlock;

class TBlockEndList {
 public:
  // False when `block` is listed already.
  bool Add(TBlock* block) {
    if (!seen_.insert(block).second) return false;
    blocks_.push_back(block);
    return true;
  }
  const std::vector<TBlock*>& Blocks() const { return blocks_; }
  size_t Count() const { return blocks_.size(); }

 private:
  std::vector<TBlock*> blocks_;
  std::unordered_set<const TBlock*> seen_;
};
