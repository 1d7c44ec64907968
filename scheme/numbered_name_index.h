#pragma once
// The names of a subsystem's children by their stem and trailing number,
// for finding the first free number of a stem without walking the child
// list: the exact names counted, and per stem the numbers in use as runs.
// A subsystem keeps it from its first child on, so that numbering a name
// never has to read the whole list. The names and the numbers live in
// flat open-addressed tables (the texts in one buffer): a child costs no
// allocation of its own.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
  void Clear();
  // Room for `names` exact names (and as many numbers) without a rehash.
  void Reserve(size_t names);
  void Add(std::string_view name);
  void Remove(std::string_view name);
  // How many children have exactly this name.
  int32_t Count(std::string_view name) const;
  // The smallest number >= 1 that no name of the stem carries.
  uint32_t FirstFree(std::string_view stem) const;
  // How many distinct names are held.
  size_t NameCount() const { return nameUsed_; }

 private:
  struct THash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  // A free slot has Count 0. Offset points at the name's length (4 bytes)
  // and text in texts_.
  // 12 bytes a slot: the tables hold a slot per block name of the subsystem.
  struct TNameSlot {
    uint32_t Hash = 0;  // the name's hash folded to 32 bits
    uint32_t Offset = 0;
    int32_t Count = 0;
  };
  // Key: the stem's id in the high word, the number in the low one.
  struct __attribute__((packed, aligned(4))) TNumberSlot {
    uint64_t Key = 0;
    int32_t Count = 0;
  };
  static_assert(sizeof(TNameSlot) == 12 && sizeof(TNumberSlot) == 12);
  struct TStem {
    uint32_t Id = 0;
    size_t Numbers = 0;  // distinct numbers in use
    std::map<uint32_t, uint32_t> Runs;  // first -> last number of a run
    void Include(uint32_t number);
    void Exclude(uint32_t number);
  };

  std::string_view TextAt(uint32_t offset) const;
  size_t FindName(std::string_view name, uint64_t hash) const;  // slot, or names_.size()
  void GrowNames();
  void RehashNames(size_t slots);  // room for every name held
  void EraseNameSlot(size_t slot);
  void CompactTexts();
  size_t FindNumber(uint64_t key) const;
  void GrowNumbers();
  void RehashNumbers(size_t slots);  // room for every number held
  void EraseNumberSlot(size_t slot);

  std::vector<TNameSlot> names_;  // at most seven eighths full (foundation/open_table_slots.h)
  size_t nameUsed_ = 0;
  std::vector<char> texts_;  // each name: its length (4 bytes) and its text
  size_t deadTexts_ = 0;  // bytes of texts_ no slot points at
  std::vector<TNumberSlot> numbers_;
  size_t numberUsed_ = 0;
  std::unordered_map<std::string, TStem, THash, std::equal_to<>> stems_;
  uint32_t nextStemId_ = 0;
  std::vector<uint32_t> freeStemIds_;  // of stems gone, taken again first
};
