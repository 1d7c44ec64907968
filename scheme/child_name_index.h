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
  struct TSlot {
    uint64_t Hash = 0;
    int32_t Count = 0;  // 0: the slot is free
    void* Holder = nullptr;
  };
  static uint64_t HashOf(std::string_view name);
  size_t Find(uint64_t hash) const;  // slot index, or slots_.size()
  void Grow();

  std::vector<TSlot> slots_;  // a power of two long, at most half full
  size_t used_ = 0;
  size_t shared_ = 0;  // slots with a count above 1
};
