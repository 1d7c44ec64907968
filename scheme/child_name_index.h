#pragma once
// The names of a subsystem's children, counted by a 64-bit hash of the name
// in one flat table, so that a free name is seen without walking the child
// list and without an allocation per child. A "present" answer can, very
// rarely, come from another name with the same hash: callers confirm it on
// the child list (which they walk then anyway); "absent" is always right.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class TChildNameIndex {
 public:
  // Counts the name in; true when no child had it (by hash). A first
  // holder is remembered.
  bool Claim(std::string_view name, void* holder = nullptr);
  void Release(std::string_view name);
  bool MayContain(std::string_view name) const;
  void Clear();
  // Room for `names` distinct names in all without a growth.
  void Reserve(size_t names);
  size_t DistinctNames() const { return used_; }
  // The child remembered for a name held by exactly one child (by hash),
  // so that lookups by name need not walk the list; null when none is
  // remembered. Any change of the name's count forgets it. The caller
  // confirms the name, as for MayContain.
  void* Holder(std::string_view name) const;
  void RememberHolder(std::string_view name, void* holder);
  // True when some hash is held by more than one child: only then can a
  // name belong to two children (or a lookup by name be ambiguous).
  bool AnyShared() const { return shared_ > 0; }

 private:
  // 16 bytes a slot (a subsystem of many blocks holds one to three slots
  // per child): the word is 0 for a free slot, an odd word holds a count
  // (word >> 1) without a holder, an even one the holder of a name held
  // once.
  struct TSlot {
    uint64_t Hash = 0;
    uintptr_t Word = 0;
    int32_t Count() const {
      return Word == 0 ? 0 : (Word & 1) ? static_cast<int32_t>(Word >> 1) : 1;
    }
    void* Holder() const { return (Word & 1) ? nullptr : reinterpret_cast<void*>(Word); }
    // Any change of the count forgets the holder.
    void SetCount(int32_t count) {
      Word = count > 0 ? (static_cast<uintptr_t>(count) << 1) | 1 : 0;
    }
    void SetHolder(void* holder) {
      const auto word = reinterpret_cast<uintptr_t>(holder);
      Word = word && !(word & 1) ? word : 3;  // 3: held once, no holder
    }
  };
  static uint64_t HashOf(std::string_view name);
  size_t Find(uint64_t hash) const;  // slot index, or slots_.size()
  void Grow();
  void Rehash(size_t size);  // room for every name held

  std::vector<TSlot> slots_;  // at most seven eighths full (foundation/open_table_slots.h)
  size_t used_ = 0;
  size_t shared_ = 0;  // slots with a count above 1
};
