/*
 * Hands out ids and integer cells by name, under one mutex per table. An id lies in the record
 * beside its name, because a name's position shifts as others are sorted in. Public methods take
 * the lock themselves and the mutex is not recursive, so none may call another while holding it.
 */
#include "scheme/registered_name_tables.h"

#include <cstdio>
#include <cstring>

// Emptied here, while virtual calls such as ItemDataSize still reach this class; in the base's
// destructor they no longer would.
TBlockFuncRegTable::~TBlockFuncRegTable() { TStringTable::Clear(); }

int32_t TBlockFuncRegTable::ItemDataSize() const { return sizeof(int32_t); }

void TBlockFuncRegTable::Clear() {
  std::lock_guard<std::mutex> hold(Lock);
  TStringTable::Clear();
  // Numbering starts over, so ids kept from before may now belong to other names.
  NextId = 1;
}

int32_t TBlockFuncRegTable::RegisterName(const char* name) {
  std::lock_guard<std::mutex> hold(Lock);
  bool added = false;
  const int32_t index = Add(name ? name : "", &added);
  auto* record = static_cast<int32_t*>(ItemRecord(index));
  // Only a new record is written. Registering "b" and then "a" gives ids 1 and 2; "a" sorts in
  // front, yet "b" keeps 1.
  if (added) *record = NextId++;
  return *record;
}

int32_t TBlockFuncRegTable::IdOfName(const char* name) {
  std::lock_guard<std::mutex> hold(Lock);
  const int32_t index = Find(name ? name : "");
  // 0 can mean "not registered" because ids start at 1.
  return index < 0 ? 0 : *static_cast<const int32_t*>(ItemRecord(index));
}

// Searches one by one, as the order follows names, not ids. The caller must already hold Lock.
int32_t TBlockFuncRegTable::IndexOfId(int32_t id) const {
  if (id <= 0) return -1;
  for (int32_t i = 0; i < Count; ++i)
    if (*static_cast<const int32_t*>(ItemRecord(i)) == id) return i;
  return -1;
}

const char* TBlockFuncRegTable::NameById(int32_t id) {
  std::lock_guard<std::mutex> hold(Lock);
  return KeyAt(IndexOfId(id));
}

const char16_t* TBlockFuncRegTable::NameByIdW(int32_t id) {
  std::lock_guard<std::mutex> hold(Lock);
  const int32_t index = IndexOfId(id);
  return index < 0 ? nullptr : WideKey(index);
}

void TBlockFuncRegTable::ListToStrings(std::vector<std::string>& lines) {
  std::lock_guard<std::mutex> hold(Lock);
  lines.clear();
  lines.reserve(static_cast<size_t>(Count));
  for (int32_t i = 0; i < Count; ++i) {
    char head[24];
    // The number is the sorted position, not the id.
    std::snprintf(head, sizeof head, "[%d] ", static_cast<int>(i));
    lines.push_back(std::string(head) + KeyAt(i));
  }
}

int32_t* TCounterRegTable::RegisterGlobalIntVar(const char* name) {
  std::lock_guard<std::mutex> hold(Lock);
  // Each cell is an object of its own, so inserting names never moves it.
  return FindOrAddItem(name ? name : "");
}

void TCounterRegTable::ClearCells() {
  std::lock_guard<std::mutex> hold(Lock);
  // The inherited Clear knows nothing of this class's Lock, so it is called with the lock held.
  Clear();
}

// Built on first use; each of the three id tables numbers on its own, so one name may have
// different ids in them.
TBlockFuncRegTable& BlockFuncRegTable() {
  static TBlockFuncRegTable table;
  return table;
}

TBlockFuncRegTable& ConnExtParamRegTable() {
  static TBlockFuncRegTable table;
  return table;
}

TBlockFuncRegTable& SchemeGlobalParamRegTable() {
  static TBlockFuncRegTable table;
  return table;
}

TCounterRegTable& GlobalIntVarTable() {
  static TCounterRegTable table;
  return table;
}
