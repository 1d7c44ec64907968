/*
 * Remembers recent ids in a ring, with a count per id for quick look-up.
 */
#include "network/udp_completed_ids.h"

void TUDPCompletedIds::Add(int32_t id) {
  if (Capacity_ <= 0) return;
  if (Ids_.empty()) {
    // These zeros are not counted in Present_, so id 0 is not reported before it is added.
    Ids_.assign(size_t(Capacity_), 0);
    Position_ = -1;
    Wrapped_ = false;
  }
  const auto capacity = int32_t(Ids_.size());
  if (Wrapped_) {
    Position_ = (Position_ + 1) % capacity;
    auto old = Present_.find(Ids_[size_t(Position_)]);
    if (old != Present_.end() && --old->second == 0) Present_.erase(old);
  } else if (Position_ + 1 == capacity) {
    // With capacity 3, the fourth id overwrites slot 0 and the first is forgotten.
    Position_ = 0;
    Wrapped_ = true;
    auto old = Present_.find(Ids_[0]);
    if (old != Present_.end() && --old->second == 0) Present_.erase(old);
  } else {
    ++Position_;
  }
  Ids_[size_t(Position_)] = id;
  ++Present_[id];
}

bool TUDPCompletedIds::Contains(int32_t id) const { return Present_.count(id) != 0; }

void TUDPCompletedIds::Clear() {
  Ids_.clear();
  Ids_.shrink_to_fit();
  Present_.clear();
  Position_ = -1;
  Wrapped_ = false;
}
