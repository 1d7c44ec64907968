#pragma once
// The names of a subsystem's children by their stem and trailing number,
// for finding the first free number of a stem without walking the child
// list: the exact names counted, and per stem the numbers in use as runs.
// A subsystem builds it when it first has to number a name and keeps it
// from then on.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

// A name split into the stem and its trailing decimal number (-1 without
// one, and for numbers too large to count).
struct TNumberedName {
  std::string_view Stem;
  int64_t Number = -1;
};
TNumberedName SplitNumberedName(std::string_view name);
std::string NumberedName(std::string_view stem, uint32_t number);

class TNumberedNameIndex {
 public:
  bool Built() const { return built_; }
  // The index holds the names added since; Clear forgets them and the
  // built state.
  void SetBuilt() { built_ = true; }
  void Clear();
  // Room for `names` exact names without a rehash.
  void Reserve(size_t names) { names_.reserve(names); }
  void Add(std::string_view name);
  void Remove(std::string_view name);
  // How many children have exactly this name.
  int32_t Count(std::string_view name) const;
  // The smallest number >= 1 that no name of the stem carries.
  uint32_t FirstFree(std::string_view stem) const;

 private:
  struct THash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  struct TStemNumbers {
    std::unordered_map<uint32_t, int32_t> Uses;
    std::map<uint32_t, uint32_t> Runs;  // first -> last number of a run
    void Include(uint32_t number);
    void Exclude(uint32_t number);
  };
  bool built_ = false;
  std::unordered_map<std::string, int32_t, THash, std::equal_to<>> names_;
  std::unordered_map<std::string, TStemNumbers, THash, std::equal_to<>> stems_;
};
