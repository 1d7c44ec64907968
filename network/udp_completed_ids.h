#pragma once
// The ids of the last completed reliable packages of an exchange, so that a
// late duplicate is acknowledged again but not delivered again. A ring of a
// fixed capacity, allocated at its first use; the oldest id gives way.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class TUDPCompletedIds {
 public:
  explicit TUDPCompletedIds(int32_t capacity = 100) : Capacity_(capacity) {}

  int32_t Capacity() const { return Capacity_; }
  // Takes effect from the next clear.
  void SetCapacity(int32_t capacity) { Capacity_ = capacity; }
  bool Allocated() const { return !Ids_.empty(); }
  void Add(int32_t id);
  bool Contains(int32_t id) const;
  void Clear();

 private:
  int32_t Capacity_;
  std::vector<int32_t> Ids_;
  int32_t Position_ = -1;
  bool Wrapped_ = false;
  // How often each id stands in the ring, so a look-up needs no search.
  std::unordered_map<int32_t, int32_t> Present_;
};
