/*
 * Keeps the open windows as an ordered vector of entries found by handle, plus the index of the
 * current one, which is -1 when there is none. Registering, unregistering and activating windows
 * adjust that index along with the vector. For scheme files, Records builds an editable copy of
 * the list and ApplyRecords takes its order and data back, matching the two by handle; entries
 * must not be removed or reordered between these calls.
 */
#include "shell/win_reg_list.h"

#include <algorithm>

#include "foundation/local_mem_io.h"
#include "scheme/macro_block.h"

std::string RegisteredWindowKey(const TWinRegEntry& entry) {
  if (entry.Form) return entry.Form->GetConfigKey();
  if (entry.Subsystem) return entry.Subsystem->GetFullName();
  return entry.Caption;
}

bool TWinRegList::Register(const TWinRegEntry& info) {
  if (Find(info.Handle) >= 0) return false;
  entries_.push_back(info);
  current_ = Count() - 1;
  return true;
}

// The current index is mended to suit the gap: of three entries with 2 current, removing 0 leaves
// 1, the same window. Removing the current entry keeps the index, which then names its successor,
// or steps back to the new last entry.
int32_t TWinRegList::Unregister(uintptr_t handle) {
  const int32_t index = Find(handle);
  if (index < 0) return -1;
  entries_.erase(entries_.begin() + index);
  if (entries_.empty()) {
    entries_.shrink_to_fit();
    current_ = -1;
  } else if (current_ > index) {
    --current_;
  } else if (current_ >= Count()) {
    current_ = Count() - 1;
  }
  return index;
}

// An unknown handle also clears the current index, so the next window is then the first. For a
// known one the forms are told, the activated one included; they must not change the list from
// that call, as the loop is walking entries_.
bool TWinRegList::Activated(uintptr_t handle) {
  current_ = Find(handle);
  if (current_ < 0) return false;
  for (const TWinRegEntry& entry : entries_)
    if (entry.Form) entry.Form->ActiveWindowChanged(handle);
  return true;
}

int32_t TWinRegList::Find(uintptr_t handle) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].Handle == handle) return static_cast<int32_t>(i);
  return -1;
}

void TWinRegList::Clear() {
  entries_.clear();
  entries_.shrink_to_fit();
  current_ = -1;
}

int32_t TWinRegList::NextWindowIndex() const {
  if (entries_.empty()) return -1;
  const int32_t next = current_ + 1;
  return next >= Count() ? 0 : next;
}

int32_t TWinRegList::CountSchemeWindows() const {
  return static_cast<int32_t>(std::count_if(entries_.begin(), entries_.end(),
                                            [](const TWinRegEntry& e) { return e.WindowKind() == 1; }));
}

int32_t TWinRegList::SchemeWindowOrdinal(int32_t index) const {
  if (index < 0 || index >= Count() || entries_[index].WindowKind() != 1) return -1;
  int32_t ordinal = 0;
  for (int32_t i = 0; i < index; ++i)
    if (entries_[i].WindowKind() == 1) ++ordinal;
  return ordinal;
}

TMacroBlock* TWinRegList::FindRegisteredWindowSystem(uintptr_t handle) const {
  const int32_t index = Find(handle);
  if (index < 0 || entries_[index].WindowKind() != 1) return nullptr;
  return entries_[index].Subsystem;
}

std::vector<TRegisteredWindow>& TWinRegList::Records() {
  records_.clear();
  recordData_.clear();
  for (const TWinRegEntry& entry : entries_) {
    TRegisteredWindow record;
    record.Kind = entry.WindowKind();
    record.Key = RegisteredWindowKey(entry);
    record.Open = true;
    record.Handle = entry.Handle;
    if (entry.Form) {
      record.Settings = entry.Form->GetConfigSettings();
      TLocalMemIO data;
      data.Create(1024, 1024);
      if (entry.Form->SaveConfigData(&data))
        record.BinaryData.assign(data.Buffer(), static_cast<size_t>(data.GetPosition()));
    }
    // Copied before the move below empties the record. ApplyRecords compares against it by entry
    // index to tell loaded data from the window's own.
    recordData_.push_back(record.BinaryData);
    records_.push_back(std::move(record));
  }
  return records_;
}

bool TWinRegList::ApplyRecords() {
  // The index goes stale once the entries are reordered, so the current window is remembered by
  // handle, with 0 for none.
  const uintptr_t current = current_ >= 0 && current_ < Count() ? entries_[current_].Handle : 0;
  std::vector<TWinRegEntry> ordered;
  ordered.reserve(entries_.size());
  std::vector<bool> taken(entries_.size(), false);
  bool ok = true;
  for (const TRegisteredWindow& record : records_) {
    const int32_t index = Find(record.Handle);
    // A record whose window is gone, or a second record for the same handle, is passed over, so no
    // entry is listed twice.
    if (index < 0 || taken[index]) continue;
    taken[index] = true;
    TWinRegEntry& entry = entries_[index];
    // Data a load put in (the data the record was built with is the
    // window's own already).
    if (entry.Form && !record.BinaryData.empty() && (size_t(index) >= recordData_.size() || record.BinaryData != recordData_[index])) {
      TLocalMemIO data;
      data.Attach(const_cast<char*>(record.BinaryData.data()),
                  static_cast<int32_t>(record.BinaryData.size()));
      if (!entry.Form->LoadConfigData(&data)) ok = false;
    }
    ordered.push_back(entry);
  }
  // Windows the records did not name keep their order behind.
  for (size_t i = 0; i < entries_.size(); ++i)
    if (!taken[i]) ordered.push_back(entries_[i]);
  entries_ = std::move(ordered);
  if (current) current_ = Find(current);
  records_.clear();
  recordData_.clear();
  return ok;
}

// With height 20 and screen 100 the fifth item brings the sum to exactly 100, which counts as not
// fitting, so breaks fall at 4, 8 and so on.
std::vector<int32_t> WindowsMenuBreaks(int32_t itemCount, int32_t itemHeight,
                                       int32_t screenHeight) {
  std::vector<int32_t> breaks;
  if (itemHeight <= 0 || screenHeight <= 0) return breaks;
  int64_t sum = 0;
  for (int32_t i = 0; i < itemCount; ++i) {
    sum += itemHeight;
    if (sum < screenHeight) continue;
    breaks.push_back(i);
    // The item that starts the column is in it.
    sum = itemHeight;
  }
  return breaks;
}
