/*
 * Keeps an indexed list of styles it owns and leaves Base alone throughout. Emptying the list
 * through Delete or SetCapacity goes through Clear, which also asks for the array's memory back.
 */
#include "connections/conn_styles.h"

#include <utility>

void TConnectionStyles::Clear() {
  Entries.clear();
  Entries.shrink_to_fit();
}

int32_t TConnectionStyles::Add(std::unique_ptr<TConnectionStyle> style) {
  Entries.push_back(std::move(style));
  return Count() - 1;
}

int32_t TConnectionStyles::Set(std::unique_ptr<TConnectionStyle> style, int32_t index) {
  if (index < 0) return Add(std::move(style));
  if (index < Count()) {
    Entries[static_cast<size_t>(index)] = std::move(style);
    return index;
  }
  // With 2 entries and index 5, copies fill 2, 3 and 4 and the style itself goes to 5. It is moved
  // last because the copies are made from it, so it must not be null here.
  Entries.reserve(static_cast<size_t>(index) + 1);
  while (Count() < index) {
    auto copy = std::make_unique<TConnectionStyle>();
    copy->Assign(*style);
    Entries.push_back(std::move(copy));
  }
  Entries.push_back(std::move(style));
  return index;
}

void TConnectionStyles::Delete(int32_t index) {
  if (index < 0 || index >= Count()) return;
  if (Count() == 1) {
    Clear();
    return;
  }
  Entries.erase(Entries.begin() + index);
}

void TConnectionStyles::SetCapacity(int32_t n) {
  if (n <= 0) {
    Clear();
    return;
  }
  // Resizes only to shrink; growing this way would add null entries.
  if (Count() > n) Entries.resize(static_cast<size_t>(n));
  Entries.reserve(static_cast<size_t>(n));
}
