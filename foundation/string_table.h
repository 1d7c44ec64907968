#pragma once
// TStringTable: a sorted table of unique UTF-8 keys found by binary search,
// with an optional fixed-size record per key whose size a derived table
// chooses (an object pointer, an identifier, a counter) and UTF-16 copies of
// the keys made only when asked for. The base class never looks inside the
// records; they move with their keys, so indexes change on insertion and
// derived tables that need stable identifiers keep them in the records.
//
// Keys are only added or all cleared. Allocation failures leave the table as
// it was and propagate as std::bad_alloc.

#include <cstdint>

class TStringTable {
 public:
  TStringTable() = default;
  virtual ~TStringTable();
  TStringTable(const TStringTable&) = delete;
  TStringTable& operator=(const TStringTable&) = delete;

  // Size in bytes of one per-key record; 0 means no records.
  virtual int32_t ItemDataSize() const;
  // Opens an uninitialised slot at `index` in the keys, the UTF-16 copies and
  // the records; Count grows by one.
  virtual void InsertAt(int32_t index);
  // Frees the records, the keys (when owned), the UTF-16 copies and the arrays.
  virtual void Clear();

  // Index of `key`, or -1 with *insertAt = where it would be inserted.
  int32_t Find(const char* key, int32_t* insertAt = nullptr) const;
  // Index of `key` (null is the empty text), inserted in order when absent.
  // A new key's record is not initialised: the derived table fills it.
  int32_t Add(const char* key, bool* added = nullptr);
  // UTF-16 copy of key `index`, made on the first request and kept until
  // Clear; null for an index outside 0..Count-1.
  const char16_t* WideKey(int32_t index);

  // Key `index` or null; the record of key `index` or null.
  const char* KeyAt(int32_t index) const;
  void* ItemRecord(int32_t index) const;

  // Compares a searched key with a stored key under this table's case rule.
  int Compare(const char* searched, const char* stored) const;

  const char** Keys = nullptr;  // sorted ascending by Compare
  int32_t Count = 0;
  int32_t Capacity = 0;  // entries of Keys, WideKeys and records
  bool OwnsKeys = false;  // true: the table holds and frees its own copies
  int32_t GrowthStep = 10;
  char16_t** WideKeys = nullptr;  // always owned; null entries not made yet
  unsigned char* ItemData = nullptr;  // Capacity records of ItemDataSize() bytes
  bool CaseInsensitive = false;  // ASCII letters compare without case
};
