#pragma once
// TConnKeyTable: connections under 64-bit keys, many under one key, in one
// flat array of (key, connection) pairs probed in line from the key's home
// slot: 16 bytes a pair and no heap block per key. A pair is removed by
// moving the pairs behind it back, so a probe ends at the first empty slot.

#include <cstddef>
#include <cstdint>
#include <vector>

class TConnection;

class TConnKeyTable {
 public:
  void Add(uint64_t key, TConnection* connection) {
    if ((size_ + 1) * 4 > slots_.size() * 3) Grow();
    size_t at = Home(key);
    while (slots_[at].connection) at = (at + 1) & mask_;
    slots_[at] = {key, connection};
    ++size_;
  }

  // Removes one pair (key, connection), if there is one.
  void Remove(uint64_t key, const TConnection* connection) {
    if (slots_.empty()) return;
    for (size_t at = Home(key); slots_[at].connection; at = (at + 1) & mask_)
      if (slots_[at].key == key && slots_[at].connection == connection) return EraseAt(at);
  }

  // `visit(connection)` for every pair under `key`, in no set order.
  template <class TVisit>
  void ForEach(uint64_t key, TVisit&& visit) const {
    if (slots_.empty()) return;
    for (size_t at = Home(key); slots_[at].connection; at = (at + 1) & mask_)
      if (slots_[at].key == key) visit(slots_[at].connection);
  }

  // Whether `test(connection)` holds for a pair under `key`; stops at the
  // first that does, so a key many connections share costs no more than
  // the probe up to it.
  template <class TTest>
  bool Any(uint64_t key, TTest&& test) const {
    if (slots_.empty()) return false;
    for (size_t at = Home(key); slots_[at].connection; at = (at + 1) & mask_)
      if (slots_[at].key == key && test(slots_[at].connection)) return true;
    return false;
  }

  void Clear() {
    slots_.clear();
    slots_.shrink_to_fit();
    mask_ = 0;
    size_ = 0;
  }

 private:
  struct TSlot {
    uint64_t key = 0;
    TConnection* connection = nullptr;  // null: empty
  };

  // Keys may be hashes of little spread (or pointers): mixed before use.
  size_t Home(uint64_t key) const {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
  }

  void Grow() {
    std::vector<TSlot> old;
    old.swap(slots_);
    slots_.resize(old.empty() ? 16 : old.size() * 2);
    mask_ = slots_.size() - 1;
    size_ = 0;
    for (const TSlot& slot : old)
      if (slot.connection) Add(slot.key, slot.connection);
  }

  void EraseAt(size_t hole) {
    for (size_t at = (hole + 1) & mask_; slots_[at].connection; at = (at + 1) & mask_) {
      // A pair whose home lies after the hole (up to where it stands) stays.
      const size_t fromHome = (at - Home(slots_[at].key)) & mask_;
      if (fromHome >= ((at - hole) & mask_)) {
        slots_[hole] = slots_[at];
        hole = at;
      }
    }
    slots_[hole] = {};
    --size_;
  }

  std::vector<TSlot> slots_;
  size_t mask_ = 0;
  size_t size_ = 0;
};
