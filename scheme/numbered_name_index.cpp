/*
 * Counts exact names in one open-addressed table and stem-and-number pairs in another, and keeps
 * for each stem the used numbers as merged runs. Add and Remove update the name side first and
 * then, if the name ends in a usable number, the number side and the runs. FirstFree then needs
 * only the stem's runs. Both tables rely on a free slot being present, because it is what ends a
 * probe.
 */
#include "scheme/numbered_name_index.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>

#include "foundation/open_table_slots.h"

namespace {

// The key holds a stem id above a number, so neighbouring names differ in only a few low bits. The
// mixing spreads them over the high bits too, and since every step is reversible, different keys
// stay different.
uint64_t MixNumberKey(uint64_t key) {
  key ^= key >> 33;
  key *= 0xff51afd7ed558ccdULL;
  key ^= key >> 33;
  key *= 0xc4ceb9fe1a85ec53ULL;
  key ^= key >> 33;
  return key;
}

// Folded to the 32 bits a slot keeps (a match is confirmed by the text).
uint64_t NameHash(std::string_view name) {
  const uint64_t hash = std::hash<std::string_view>()(name);
  return uint32_t(hash ^ (hash >> 32));
}

// The home slots of a folded name hash (the high bits place it) and of a
// number key.
size_t NameHome(uint64_t hash, size_t slots) { return OpenTableHome(hash << 32, slots); }
size_t NumberHome(uint64_t key, size_t slots) { return OpenTableHome(MixNumberKey(key), slots); }

}  // namespace

// "Valve007" gives the stem "Valve" and number 7, and "123" an empty stem and 123. With
// "Valve4294967296" the number does not fit 32 bits, so it stays -1 although the digits are still
// cut from the stem. Stem is a view into `name` and must not outlive it.
TNumberedName SplitNumberedName(std::string_view name) {
  size_t digits = name.size();
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
  TNumberedName result;
  result.Stem = name.substr(0, digits);
  if (digits < name.size()) {
    uint32_t n = 0;
    const char* first = name.data() + digits;
    auto [end, ec] = std::from_chars(first, name.data() + name.size(), n);
    if (ec == std::errc() && end == name.data() + name.size()) result.Number = n;
  }
  return result;
}

// Leading zeros are not restored: "Valve" and 7 give "Valve7". The largest 32-bit number has ten
// digits, so the buffer suffices, and to_chars writes no terminator, hence the append by range.
std::string NumberedName(std::string_view stem, uint32_t number) {
  char digits[16];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, number);
  std::string result(stem);
  result.append(digits, end);
  return result;
}

// Swapping with empty vectors gives the memory back, which clear() would not do.
void TNumberedNameIndex::Clear() {
  std::vector<TNameSlot>().swap(names_);
  nameUsed_ = 0;
  std::vector<char>().swap(texts_);
  deadTexts_ = 0;
  std::vector<TNumberSlot>().swap(numbers_);
  numberUsed_ = 0;
  stems_.clear();
  nextStemId_ = 0;
  freeStemIds_.clear();
}

// ------------------------------------------------------------ the names

std::string_view TNumberedNameIndex::TextAt(uint32_t offset) const {
  // Copied bytewise because names of any length precede the entry, so the offset need not be
  // aligned. The returned view is valid only until texts_ changes.
  uint32_t length = 0;
  std::memcpy(&length, texts_.data() + offset, sizeof length);
  return std::string_view(texts_.data() + offset + sizeof length, length);
}

// The stored hash is compared first so that the text is read only for likely matches. A miss
// returns names_.size(), which callers must test before indexing.
size_t TNumberedNameIndex::FindName(std::string_view name, uint64_t hash) const {
  if (names_.empty()) return names_.size();
  const size_t n = names_.size();
  for (size_t i = NameHome(hash, n);; i = OpenTableNext(i, n)) {
    const TNameSlot& slot = names_[i];
    if (slot.Count == 0) return names_.size();
    if (slot.Hash == hash && TextAt(slot.Offset) == name) return i;
  }
}

void TNumberedNameIndex::Reserve(size_t names) {
  const size_t nameSlots = OpenTableSlotsFor(names, names_.size());
  if (nameSlots != names_.size()) RehashNames(nameSlots);
  const size_t numberSlots = OpenTableSlotsFor(names, numbers_.size());
  if (numberSlots != numbers_.size()) RehashNumbers(numberSlots);
}

void TNumberedNameIndex::GrowNames() { RehashNames(OpenTableGrown(names_.size())); }

// Works from the stored hashes alone, without reading a text. The names held are distinct, so each
// goes into the next free slot without a comparison; `slots` must exceed the number of names.
void TNumberedNameIndex::RehashNames(size_t slots) {
  std::vector<TNameSlot> old;
  old.swap(names_);
  names_.assign(slots, TNameSlot());
  const size_t n = names_.size();
  for (const TNameSlot& slot : old) {
    if (slot.Count == 0) continue;
    size_t i = NameHome(slot.Hash, n);
    while (names_[i].Count != 0) i = OpenTableNext(i, n);
    names_[i] = slot;
  }
}

void TNumberedNameIndex::EraseNameSlot(size_t slot) {
  // Backward shift: the entries after the hole that may move into it do,
  // so that a probe never meets a gap before its entry.
  const size_t n = names_.size();
  size_t hole = slot;
  for (size_t i = OpenTableNext(hole, n); names_[i].Count != 0; i = OpenTableNext(i, n)) {
    const size_t home = NameHome(names_[i].Hash, n);
    // An entry may fill the hole only if its home is not past the hole. Say slots 5 and 6 hold
    // names with home 5 and slot 7 one with home 7: erasing slot 5 moves slot 6 into it, but slot
    // 7 stays, as a probe starting at 7 would miss it in slot 6.
    if (OpenTableDistance(home, i, n) >= OpenTableDistance(hole, i, n)) {
      names_[hole] = names_[i];
      hole = i;
    }
  }
  names_[hole] = TNameSlot();
  --nameUsed_;
}

// Rewrites the live texts in slot order. Only offsets change, so no slot has to move; texts_
// itself must stay untouched until the swap because the old offsets are read from it.
void TNumberedNameIndex::CompactTexts() {
  std::vector<char> texts;
  texts.reserve(texts_.size() - deadTexts_);
  for (TNameSlot& slot : names_) {
    if (slot.Count == 0) continue;
    const std::string_view text = TextAt(slot.Offset);
    const auto offset = static_cast<uint32_t>(texts.size());
    const char* from = texts_.data() + slot.Offset;
    texts.insert(texts.end(), from, from + sizeof(uint32_t) + text.size());
    slot.Offset = offset;
  }
  texts_.swap(texts);
  deadTexts_ = 0;
}

// ---------------------------------------------------------- the numbers

size_t TNumberedNameIndex::FindNumber(uint64_t key) const {
  if (numbers_.empty()) return numbers_.size();
  const size_t n = numbers_.size();
  for (size_t i = NumberHome(key, n);; i = OpenTableNext(i, n)) {
    if (numbers_[i].Count == 0) return numbers_.size();
    if (numbers_[i].Key == key) return i;
  }
}

void TNumberedNameIndex::GrowNumbers() { RehashNumbers(OpenTableGrown(numbers_.size())); }

void TNumberedNameIndex::RehashNumbers(size_t slots) {
  std::vector<TNumberSlot> old;
  old.swap(numbers_);
  numbers_.assign(slots, TNumberSlot());
  const size_t n = numbers_.size();
  for (const TNumberSlot& slot : old) {
    if (slot.Count == 0) continue;
    size_t i = NumberHome(slot.Key, n);
    while (numbers_[i].Count != 0) i = OpenTableNext(i, n);
    numbers_[i] = slot;
  }
}

// The same backward shift as for names, with the home computed from the key.
void TNumberedNameIndex::EraseNumberSlot(size_t slot) {
  const size_t n = numbers_.size();
  size_t hole = slot;
  for (size_t i = OpenTableNext(hole, n); numbers_[i].Count != 0; i = OpenTableNext(i, n)) {
    const size_t home = NumberHome(numbers_[i].Key, n);
    if (OpenTableDistance(home, i, n) >= OpenTableDistance(hole, i, n)) {
      numbers_[hole] = numbers_[i];
      hole = i;
    }
  }
  numbers_[hole] = TNumberSlot();
  --numberUsed_;
}

// ------------------------------------------------------------ the index

void TNumberedNameIndex::Add(std::string_view name) {
  const uint64_t hash = NameHash(name);
  size_t found = FindName(name, hash);
  if (found != names_.size()) {
    ++names_[found].Count;
  } else {
    // Growing moves every entry, so it has to come before the free slot is searched.
    if (!OpenTableHolds(names_.size(), nameUsed_ + 1)) GrowNames();
    const auto offset = static_cast<uint32_t>(texts_.size());
    const auto length = static_cast<uint32_t>(name.size());
    const size_t bytes = sizeof length + name.size();
    // Room for a quarter more at a time rather than twice as much: the
    // buffer holds every name of a large subsystem, and the copies stay
    // few (each takes in a quarter of what is there).
    if (texts_.size() + bytes > texts_.capacity())
      texts_.reserve(texts_.size() + std::max(bytes, texts_.size() / 4 + 64));
    const auto* lengthBytes = reinterpret_cast<const char*>(&length);
    texts_.insert(texts_.end(), lengthBytes, lengthBytes + sizeof length);
    texts_.insert(texts_.end(), name.begin(), name.end());
    const size_t n = names_.size();
    size_t i = NameHome(hash, n);
    while (names_[i].Count != 0) i = OpenTableNext(i, n);
    names_[i] = TNameSlot{uint32_t(hash), offset, 1};
    ++nameUsed_;
  }
  // Also reached for a repeated name, so a number's count is the sum over all names that carry it:
  // "A1" added twice and "A01" once give the number 1 of "A" a count of 3.
  const TNumberedName split = SplitNumberedName(name);
  if (split.Number < 0) return;
  auto stem = stems_.find(split.Stem);
  if (stem == stems_.end()) {
    TStem fresh;
    // A freed id can be reused because a stem goes only with its last number, so no number slot
    // still holds the id.
    if (!freeStemIds_.empty()) {
      fresh.Id = freeStemIds_.back();
      freeStemIds_.pop_back();
    } else {
      fresh.Id = nextStemId_++;
    }
    stem = stems_.emplace(std::string(split.Stem), std::move(fresh)).first;
  }
  const auto number = static_cast<uint32_t>(split.Number);
  // Stem id 3 and number 7 give 0x0000000300000007, so equal numbers of different stems never
  // collide as keys.
  const uint64_t key = (static_cast<uint64_t>(stem->second.Id) << 32) | number;
  found = FindNumber(key);
  if (found != numbers_.size()) {
    ++numbers_[found].Count;
    return;
  }
  if (!OpenTableHolds(numbers_.size(), numberUsed_ + 1)) GrowNumbers();
  const size_t n = numbers_.size();
  size_t i = NumberHome(key, n);
  while (numbers_[i].Count != 0) i = OpenTableNext(i, n);
  numbers_[i] = TNumberSlot{key, 1};
  ++numberUsed_;
  // Reached only for a number new to the stem, so Numbers counts distinct numbers and Include
  // never gets one that is already in a run.
  ++stem->second.Numbers;
  stem->second.Include(number);
}

void TNumberedNameIndex::Remove(std::string_view name) {
  const size_t found = FindName(name, NameHash(name));
  // An unknown name changes nothing, which keeps the number counts in step with the names.
  if (found == names_.size()) return;
  if (--names_[found].Count == 0) {
    // The offset has to be used before EraseNameSlot, which may put another entry into this slot.
    const size_t bytes = sizeof(uint32_t) + name.size();
    // The text added last (a block's first name, replaced as it is read)
    // goes at once; any other is dead until the buffer is written anew.
    if (names_[found].Offset + bytes == texts_.size())
      texts_.resize(names_[found].Offset);
    else
      deadTexts_ += bytes;
    EraseNameSlot(found);
    // The buffer is written anew once most of it is dead.
    if (deadTexts_ > 4096 && deadTexts_ * 2 > texts_.size()) CompactTexts();
  }
  const TNumberedName split = SplitNumberedName(name);
  if (split.Number < 0) return;
  auto stem = stems_.find(split.Stem);
  if (stem == stems_.end()) return;
  const auto number = static_cast<uint32_t>(split.Number);
  const uint64_t key = (static_cast<uint64_t>(stem->second.Id) << 32) | number;
  const size_t use = FindNumber(key);
  // Another name may still carry the number, as "A01" does when "A1" goes; then the run must keep
  // it.
  if (use == numbers_.size() || --numbers_[use].Count > 0) return;
  EraseNumberSlot(use);
  stem->second.Exclude(number);
  if (--stem->second.Numbers == 0) {
    freeStemIds_.push_back(stem->second.Id);
    stems_.erase(stem);
  }
}

int32_t TNumberedNameIndex::Count(std::string_view name) const {
  const size_t found = FindName(name, NameHash(name));
  return found == names_.size() ? 0 : names_[found].Count;
}

// With runs 1-3 and 5-5, upper_bound(1) finds the run at 5, the step back gives 1-3, and the
// answer is 4. One run is enough to look at because runs never touch, so the number after its end
// is free.
uint32_t TNumberedNameIndex::FirstFree(std::string_view stem) const {
  const auto found = stems_.find(stem);
  if (found == stems_.end()) return 1;
  const auto& runs = found->second.Runs;
  // The run that holds 1, if any, starts at 0 or 1.
  auto run = runs.upper_bound(1);
  if (run == runs.begin()) return 1;
  --run;
  return run->second >= 1 ? run->second + 1 : 1;
}

// Keeps the runs disjoint and never adjacent. Adding 4 to 1-3 and 5-8 extends the first to 1-8 and
// erases the second; adding 4 to 5-8 alone replaces it by 4-8, since the first number is the map
// key. The UINT32_MAX tests keep the additions from wrapping to 0.
void TNumberedNameIndex::TStem::Include(uint32_t number) {
  auto next = Runs.upper_bound(number);
  const bool joinsNext = next != Runs.end() && number < UINT32_MAX && next->first == number + 1;
  if (next != Runs.begin()) {
    auto prev = std::prev(next);
    if (prev->second != UINT32_MAX && prev->second + 1 == number) {
      prev->second = joinsNext ? next->second : number;
      if (joinsNext) Runs.erase(next);
      return;
    }
  }
  const uint32_t last = joinsNext ? next->second : number;
  if (joinsNext) Runs.erase(next);
  Runs.emplace(number, last);
}

// Taking 3 out of 1-5 leaves 1-2 and 4-5; at an end of the run only one part remains, and for a
// single number none. The bounds are copied because the erase destroys the entry. A number outside
// every run changes nothing.
void TNumberedNameIndex::TStem::Exclude(uint32_t number) {
  auto run = Runs.upper_bound(number);
  if (run == Runs.begin()) return;
  --run;
  const uint32_t first = run->first, last = run->second;
  if (last < number) return;
  Runs.erase(run);
  if (first < number) Runs.emplace(first, number - 1);
  if (number < last) Runs.emplace(number + 1, last);
}
