#include "foundation/interned_string.h"

#include "foundation/shared_copy_table.h"

struct TInternedString::TEntry {
  std::atomic<int64_t> Holders{1};
  std::string Key;  // the text
};

namespace {

// Made once and never destroyed: holders may go while the program ends.
TSharedCopyTable<TInternedString::TEntry>& InternedStrings() {
  static auto* table = new TSharedCopyTable<TInternedString::TEntry>;
  return *table;
}

}  // namespace

TInternedString::TInternedString(const TInternedString& other) : entry_(other.entry_) {
  TSharedCopyTable<TEntry>::AddHolder(entry_);
}

TInternedString& TInternedString::operator=(const TInternedString& other) {
  InternedStrings().Assign(entry_, other.entry_);
  return *this;
}

const std::string& TInternedString::Get() const {
  static const std::string* empty = new std::string;
  return entry_ ? entry_->Key : *empty;
}

void TInternedString::Assign(const std::string& text) {
  if (entry_ && entry_->Key == text) return;
  TEntry* entry = text.empty() ? nullptr : InternedStrings().Acquire(text, [] { return new TEntry; });
  // `text` may be this holder's own: released only now.
  clear();
  entry_ = entry;
}

void TInternedString::clear() {
  TEntry* entry = entry_;
  entry_ = nullptr;
  InternedStrings().Release(entry);
}

int64_t InternedStringCount() { return InternedStrings().Count(); }
