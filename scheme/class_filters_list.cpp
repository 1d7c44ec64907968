/*
 * Holds the scheme's filters and options in vectors, finds them by id and makes names that are not
 * yet taken. Filters and options share the same move, delete and naming helpers. Lookups return
 * pointers into the vectors, so adding, moving or deleting an item makes earlier pointers
 * unusable, while ids stay with their items.
 */
#include "scheme/class_filters_list.h"

#include <set>
#include <utility>

namespace {

// Moves an item to another place (a place past the end is the last one).
template <class T>
void MoveListItem(std::vector<T>& items, int32_t from, int32_t to) {
  const int32_t count = static_cast<int32_t>(items.size());
  if (from < 0 || from >= count || to < 0) return;
  if (to >= count) to = count - 1;
  if (from == to) return;
  T moved = std::move(items[static_cast<size_t>(from)]);
  // After this erase the later items sit one place lower, so inserting at `to` makes it the final
  // position: moving 0 to 2 in A, B, C, D gives B, C, A, D. A `to` past the end was cut to count -
  // 1, which is now the end of the shortened list.
  items.erase(items.begin() + from);
  items.insert(items.begin() + to, std::move(moved));
}

template <class T>
void DeleteListItem(std::vector<T>& items, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(items.size())) return;
  items.erase(items.begin() + index);
}

// Splits off the final decimal digits; -1 for none.
void SplitFilterName(const std::string& name, std::string& stem, int64_t& number) {
  size_t digits = name.size();
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
  stem = name.substr(0, digits);
  number = -1;
  // Nine digits at most are converted. A longer run is still cut from the stem, but its number
  // stays -1 and is not counted as used.
  if (digits < name.size() && name.size() - digits <= 9) number = std::stoll(name.substr(digits));
}

}  // namespace

// With "Door" and "Door2" present, asking for "Door" gives "Door1", and asking for "Door2" also
// gives "Door1". Names are compared exactly, including case.
std::string UniqueClassFilterName(const std::vector<std::string>& existing,
                                  const std::string& requested) {
  std::string stem;
  int64_t number = 0;
  SplitFilterName(requested, stem, number);
  bool taken = false;
  std::set<int64_t> used;
  for (const std::string& name : existing) {
    if (name == requested) taken = true;
    std::string otherStem;
    int64_t otherNumber = 0;
    SplitFilterName(name, otherStem, otherNumber);
    if (otherStem == stem && otherNumber >= 0) used.insert(otherNumber);
  }
  if (!taken) return requested;
  int64_t free = 1;
  while (used.count(free) != 0) ++free;
  return stem + std::to_string(free);
}

TClassFilterOption* TClassFilter::FindOption(int32_t id) {
  for (TClassFilterOption& option : Options)
    if (option.Id == id) return &option;
  return nullptr;
}

void TClassFilter::MoveOption(int32_t from, int32_t to) { MoveListItem(Options, from, to); }

void TClassFilter::DeleteOption(int32_t index) { DeleteListItem(Options, index); }

std::string TClassFilter::UniqueOptionName(const std::string& name) const {
  std::vector<std::string> names;
  for (const TClassFilterOption& option : Options) names.push_back(option.Name.GetUtf8());
  return UniqueClassFilterName(names, name);
}

void TClassFilter::RenumberOrder() {
  for (TClassFilterOption& option : Options) option.Condition.NumberChildren();
}

// The new filter has id 0, meaning none, until AssignIds runs.
TClassFilter* TClassFiltersList::AddFilter() {
  Filters.emplace_back();
  return &Filters.back();
}

void TClassFiltersList::MoveFilter(int32_t from, int32_t to) { MoveListItem(Filters, from, to); }

void TClassFiltersList::DeleteFilter(int32_t index) { DeleteListItem(Filters, index); }

std::string TClassFiltersList::UniqueFilterName(const std::string& name) const {
  std::vector<std::string> names;
  for (const TClassFilter& filter : Filters) names.push_back(filter.Name.GetUtf8());
  return UniqueClassFilterName(names, name);
}

void TClassFiltersList::Clear() {
  Filters.clear();
  NextId = 0;
}

// Ids are copied along with the filters, so states that name filters by id still find them after
// an undo copy is put back.
void TClassFiltersList::Assign(const TClassFiltersList& source) {
  if (&source == this) return;
  Filters = source.Filters;
  NextId = source.NextId;
}

TClassFilter* TClassFiltersList::FindById(int32_t id) {
  for (TClassFilter& filter : Filters)
    if (filter.Id == id) return &filter;
  return nullptr;
}

// Filter 1 with option 2 gives "0100000002000000", and filter id 258 (0x102) begins with
// "02010000".
std::string ClassFilterNameKey(int32_t filterId, int32_t optionId) {
  static const char kHexDigits[] = "0123456789ABCDEF";
  std::string key;
  key.reserve(16);
  for (int32_t value : {filterId, optionId}) {
    // Unsigned bits make the shifts well defined for negative ids too: -1 becomes "FFFFFFFF".
    const auto bits = static_cast<uint32_t>(value);
    for (int byte = 0; byte < 4; ++byte) {
      const uint32_t b = (bits >> (8 * byte)) & 0xFFu;
      key += kHexDigits[b >> 4];
      key += kHexDigits[b & 0xFu];
    }
  }
  return key;
}

TClassFiltersList& SchemeClassFilters() {
  // Built on the first call; later calls give the same list, so changes made through the reference
  // are seen by all callers.
  static TClassFiltersList filters;
  return filters;
}
