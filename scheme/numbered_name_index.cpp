#include "scheme/numbered_name_index.h"

#include <charconv>
#include <iterator>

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

std::string NumberedName(std::string_view stem, uint32_t number) {
  char digits[16];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, number);
  std::string result(stem);
  result.append(digits, end);
  return result;
}

void TNumberedNameIndex::Clear() {
  names_.clear();
  stems_.clear();
  built_ = false;
}

void TNumberedNameIndex::Add(std::string_view name) {
  auto found = names_.find(name);
  if (found != names_.end())
    ++found->second;
  else
    names_.emplace(std::string(name), 1);
  const TNumberedName split = SplitNumberedName(name);
  if (split.Number < 0) return;
  auto stem = stems_.find(split.Stem);
  if (stem == stems_.end()) stem = stems_.emplace(std::string(split.Stem), TStemNumbers()).first;
  const auto number = static_cast<uint32_t>(split.Number);
  if (++stem->second.Uses[number] == 1) stem->second.Include(number);
}

void TNumberedNameIndex::Remove(std::string_view name) {
  auto found = names_.find(name);
  if (found == names_.end()) return;
  if (--found->second == 0) names_.erase(found);
  const TNumberedName split = SplitNumberedName(name);
  if (split.Number < 0) return;
  auto stem = stems_.find(split.Stem);
  if (stem == stems_.end()) return;
  const auto number = static_cast<uint32_t>(split.Number);
  auto use = stem->second.Uses.find(number);
  if (use == stem->second.Uses.end() || --use->second > 0) return;
  stem->second.Uses.erase(use);
  stem->second.Exclude(number);
  if (stem->second.Uses.empty()) stems_.erase(stem);
}

int32_t TNumberedNameIndex::Count(std::string_view name) const {
  const auto found = names_.find(name);
  return found == names_.end() ? 0 : found->second;
}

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

void TNumberedNameIndex::TStemNumbers::Include(uint32_t number) {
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

void TNumberedNameIndex::TStemNumbers::Exclude(uint32_t number) {
  auto run = Runs.upper_bound(number);
  if (run == Runs.begin()) return;
  --run;
  const uint32_t first = run->first, last = run->second;
  if (last < number) return;
  Runs.erase(run);
  if (first < number) Runs.emplace(first, number - 1);
  if (number < last) Runs.emplace(number + 1, last);
}
