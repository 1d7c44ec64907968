/*
 * Keeps one counted entry per distinct text, found by its UTF-8 form, with the wide form converted
 * once when the entry is made. The map owns the entries, and references hold plain pointers to
 * them. Assign moves a reference between texts through Acquire and Release.
 */
#include "variables/shared_var_rem.h"

TSharedStrPool::TEntry* TSharedStrPool::Acquire(const std::string& utf8) {
  auto it = entries_.find(utf8);
  if (it == entries_.end()) {
    auto entry = std::make_unique<TEntry>();
    entry->Utf8 = utf8;
    entry->Wide = Utf8ToUStr(utf8);
    it = entries_.emplace(utf8, std::move(entry)).first;
  }
  // A new entry starts at 0, so its first user makes it 1 and a second user of the same text makes
  // it 2.
  ++it->second->Uses;
  return it->second.get();
}

void TSharedStrPool::Release(TEntry* entry) {
  if (!entry) return;
  if (--entry->Uses > 0) return;
  entries_.erase(entry->Utf8);
}

int32_t TSharedStrPool::UseCount(const std::string& utf8) const {
  auto it = entries_.find(utf8);
  return it == entries_.end() ? 0 : it->second->Uses;
}

TSharedStrPool& VarRemarkPool() {
  // Never destroyed: remarks of objects that outlive static destruction stay valid.
  static TSharedStrPool* pool = new TSharedStrPool();
  return *pool;
}

void TSharedStrPool::Assign(TEntry*& entry, const std::string& utf8) {
  // Setting the same text again must not raise the count, as one reference stands for one use.
  if (entry && entry->Utf8 == utf8) return;
  TEntry* next = utf8.empty() ? nullptr : Acquire(utf8);
  TEntry* old = entry;
  entry = next;
  Release(old);
}

const std::string& TSharedStrPool::Utf8Of(const TEntry* entry) {
  // Never destroyed, like the pools.
  static const std::string* empty = new std::string;
  return entry ? entry->Utf8 : *empty;
}

const QString& TSharedStrPool::WideOf(const TEntry* entry) {
  static const QString* empty = new QString;
  return entry ? entry->Wide : *empty;
}
