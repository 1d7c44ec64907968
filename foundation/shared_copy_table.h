#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

// One shared copy per distinct key, counted by its holders. `Entry` has a
// `std::atomic<int64_t> Holders{1}` and a `std::string Key`. Entries are found
// and dropped only under the table's lock, so that an entry is never found
// while its last holder lets it go.
template <class Entry>
class TSharedCopyTable {
 public:
  // The entry of `key` with one more holder; a new one from `make()` (which
  // fills all but the key) when there is none.
  template <class Make>
  Entry* Acquire(std::string_view key, Make&& make) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = entries_.find(key);
    if (found != entries_.end()) {
      found->second->Holders.fetch_add(1, std::memory_order_relaxed);
      return found->second;
    }
    Entry* entry = make();
    entry->Key.assign(key);
    entries_.emplace(std::string_view(entry->Key), entry);
    return entry;
  }

  // Another holder of an entry already held.
  static void AddHolder(Entry* entry) {
    if (entry) entry->Holders.fetch_add(1, std::memory_order_relaxed);
  }

  // One holder less; the last one deletes the entry.
  void Release(Entry* entry) {
    if (!entry) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (entry->Holders.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    entries_.erase(std::string_view(entry->Key));
    delete entry;
  }

  // `holder` holds `other`'s entry instead of its own (a copy assignment).
  void Assign(Entry*& holder, Entry* other) {
    if (other == holder) return;
    AddHolder(other);
    Entry* old = holder;
    holder = other;
    Release(old);
  }

  int64_t Count() {
    std::lock_guard<std::mutex> lock(mutex_);
    return int64_t(entries_.size());
  }

 private:
  std::mutex mutex_;
  std::unordered_map<std::string_view, Entry*> entries_;
};
