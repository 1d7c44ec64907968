#include "foundation/interned_string.h"

#include <atomic>
#include <mutex>
#include <string_view>
#include <unordered_map>

struct TInternedString::TEntry {
  std::atomic<int64_t> Holders{1};
  std::string Text;
};

namespace {

// Made once and never destroyed: holders may go while the program ends.
struct TInternedStringTable {
  std::mutex Mutex;
  std::unordered_map<std::string_view, TInternedString::TEntry*> Entries;
};

TInternedStringTable& InternedStrings() {
  static auto* table = new TInternedStringTable;
  return *table;
}

}  // namespace

TInternedString::TInternedString(const TInternedString& other) : entry_(other.entry_) {
  if (entry_) entry_->Holders.fetch_add(1, std::memory_order_relaxed);
}

TInternedString& TInternedString::operator=(const TInternedString& other) {
  if (other.entry_ == entry_) return *this;
  if (other.entry_) other.entry_->Holders.fetch_add(1, std::memory_order_relaxed);
  clear();
  entry_ = other.entry_;
  return *this;
}

const std::string& TInternedString::Get() const {
  static const std::string* empty = new std::string;
  return entry_ ? entry_->Text : *empty;
}

void TInternedString::Assign(const std::string& text) {
  if (entry_ && entry_->Text == text) return;
  TEntry* entry = nullptr;
  if (!text.empty()) {
    TInternedStringTable& table = InternedStrings();
    std::lock_guard<std::mutex> lock(table.Mutex);
    auto found = table.Entries.find(std::string_view(text));
    if (found != table.Entries.end()) {
      entry = found->second;
      entry->Holders.fetch_add(1, std::memory_order_relaxed);
    } else {
      entry = new TEntry;
      entry->Text = text;
      table.Entries.emplace(std::string_view(entry->Text), entry);
    }
  }
  // `text` may be this holder's own: released only now.
  clear();
  entry_ = entry;
}

void TInternedString::clear() {
  TEntry* entry = entry_;
  entry_ = nullptr;
  if (!entry) return;
  // Dropped and found only under the table's lock, so that an entry is
  // never found while its last holder lets it go.
  TInternedStringTable& table = InternedStrings();
  std::lock_guard<std::mutex> lock(table.Mutex);
  if (entry->Holders.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  table.Entries.erase(std::string_view(entry->Text));
  delete entry;
}

int64_t InternedStringCount() {
  TInternedStringTable& table = InternedStrings();
  std::lock_guard<std::mutex> lock(table.Mutex);
  return int64_t(table.Entries.size());
}
