/*
 * Keeps class indices in a plain vector searched from the front, so insertion order survives.
 * Edits that leave no entry end in Clear, which also shrinks the storage. Duplicates and negative
 * entries can be present, and the queries allow for them.
 */
#include "scheme/object_class_list.h"

#include <algorithm>

void TObjectClassList::Assign(const TObjectClassList* other) {
  if (!other || other == this) return;
  items_ = other->items_;
}

void TObjectClassList::Add(int32_t index, bool unique) {
  if (unique && std::find(items_.begin(), items_.end(), index) != items_.end()) return;
  items_.push_back(index);
}

void TObjectClassList::Remove(int32_t index) {
  items_.erase(std::remove(items_.begin(), items_.end(), index), items_.end());
  if (items_.empty()) Clear();
}

bool TObjectClassList::Contains(int32_t index) const {
  // Entries may be negative until Compact runs; without the range test, asking for -1 could match
  // such an entry.
  return index >= 0 && std::find(items_.begin(), items_.end(), index) != items_.end();
}

void TObjectClassList::Compact() {
  items_.erase(std::remove_if(items_.begin(), items_.end(), [](int32_t v) { return v < 0; }),
               items_.end());
  if (items_.empty()) Clear();
}

void TObjectClassList::SetAllExcept(int32_t classCount, int32_t except) {
  items_.clear();
  // With classCount 4 and except 2 the list becomes 0, 1, 3; an except of -1 matches nothing and
  // gives all four.
  for (int32_t i = 0; i < classCount; ++i)
    if (i != except) items_.push_back(i);
  if (items_.empty()) Clear();
}

bool TObjectClassList::CoversAll(int32_t classCount) const {
  if (classCount <= 0) return true;
  // One flag per class, because the entry count proves nothing: for classCount 3 the entries 0, 1,
  // 1, 7 leave flag 2 unset.
  std::vector<bool> seen(static_cast<size_t>(classCount), false);
  for (int32_t v : items_)
    if (v >= 0 && v < classCount) seen[static_cast<size_t>(v)] = true;
  return std::all_of(seen.begin(), seen.end(), [](bool b) { return b; });
}

bool TObjectClassList::ContainsAny(const TObjectClassList& other) const {
  for (int32_t v : other.items_)
    if (Contains(v)) return true;
  return false;
}

bool TObjectClassList::Equals(const TObjectClassList& other) const {
  if (Count() != other.Count()) return false;
  for (int32_t v : other.items_)
    if (std::find(items_.begin(), items_.end(), v) == items_.end()) return false;
  return true;
}
