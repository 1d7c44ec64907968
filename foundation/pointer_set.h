#pragma once
// A set of pointers kept in one flat table (open addressing, linear
// probing). Adding or removing a pointer allocates nothing except when the
// table grows, so sets that see one insertion per object made (and one
// removal per object freed) cost no heap node each. Not thread-safe: the
// owner locks.

#include <cstddef>
#include <vector>

class TPointerSet {
 public:
  // True when `p` was not in the set yet. Null is never stored.
  bool Insert(const void* p);
  // True when `p` was in the set.
  bool Erase(const void* p);
  bool Contains(const void* p) const;
  size_t Size() const { return count_; }

  // Calls `visit` for every stored pointer until it answers true; true then.
  template <class TVisit>
  bool AnyOf(TVisit&& visit) const {
    for (const void* p : slots_)
      if (p && visit(p)) return true;
    return false;
  }

 private:
  size_t SlotOf(const void* p) const;
  void Grow();

  std::vector<const void*> slots_;  // null marks a free slot (foundation/open_table_slots.h)
  size_t count_ = 0;
};
