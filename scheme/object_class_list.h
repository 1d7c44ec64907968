#pragma once
// TObjectClassList: the object classes of one block, connection or layer
// configuration, as indices into the scheme's class holder. Entries keep
// their insertion order; negative entries are dropped by Compact.

#include <cstddef>
#include <cstdint>
#include <vector>

class TObjectClassList {
 public:
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  int32_t At(int32_t index) const { return items_[static_cast<size_t>(index)]; }
  bool IsEmpty() const { return items_.empty(); }

  void Clear() { items_.clear(); items_.shrink_to_fit(); }
  // No change for null; else a copy of the other's entries.
  void Assign(const TObjectClassList* other);
  // With `unique` and the index present: nothing; else appended.
  void Add(int32_t index, bool unique = true);
  // Drops every entry equal to the index.
  void Remove(int32_t index);
  // False for a negative index.
  bool Contains(int32_t index) const;
  void Compact();
  // 0..classCount-1 in order, without `except` when it is a valid index.
  void SetAllExcept(int32_t classCount, int32_t except);
  // Every class 0..classCount-1 is listed (true when there is none).
  bool CoversAll(int32_t classCount) const;
  // Some entry of the other list is present here.
  bool ContainsAny(const TObjectClassList& other) const;
  // The same count, and every entry of the other present here.
  bool Equals(const TObjectClassList& other) const;

 private:
  std::vector<int32_t> items_;
};
