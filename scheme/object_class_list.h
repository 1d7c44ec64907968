#pragma once
// TObjectClassList: the object classes of one block, connection or layer
// configuration, as indices into the scheme's class holder. Entries keep
// their insertion order; negative entries are dropped by Compact.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/compact_vector.h"

class TTextFileStack;

// The class holder a class list is read against: the numbers written in a
// text are the writer's positions, which the holder maps to its own
// indices (-1 for none).
class TObjectClassLookup {
 public:
  virtual ~TObjectClassLookup();
  virtual int32_t FindByNewIndex(int32_t number) const = 0;
};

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

  // Text form (object_class_text.cpp): "classes" (visible) or "curclasses",
  // [" empty"], [" all"], [" size" n and the entries], " end".
  std::string ToText(bool visible, const bool* emptyFlag = nullptr,
                     const bool* allFlag = nullptr) const;
  // Reads from the cursor (behind the keyword) up to "end" or the end of
  // the line; with a holder the entries are mapped and unknown ones dropped.
  void FromText(TTextFileStack& reader, const char*& cursor, const TObjectClassLookup* holder,
                bool* allFlag = nullptr, bool* emptyFlag = nullptr);

 private:
  // Most objects have no class: a compact vector takes 8 bytes then.
  TCompactVector<int32_t> items_;
};
