#pragma once
// The function-transfer object of a block: which block variable carries
// which part of which variable of a transferred function. Names are kept as
// ids of the program's registered user-name set "QEL.Wv3.FuncParamNames".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wv3 {

struct Wv3_FuncTransferItem {
  int32_t NameId = -1;
  int32_t Part = 0;  // 0 value, 1 "_0", 2 "_min", 3 "_max", 4 "_step", 5 "_end"
  bool IsMatrix = false;
  int32_t VarIndex = -1;  // -1: the part is not declared
  int32_t SignalOffset = 0;
  int32_t DataOffset = 0;
};

class Wv3_FuncTransfer {
 public:
  // Registers the name set with the program.
  Wv3_FuncTransfer();
  Wv3_FuncTransfer(const Wv3_FuncTransfer&) = delete;
  Wv3_FuncTransfer& operator=(const Wv3_FuncTransfer&) = delete;

  int32_t Count() const { return static_cast<int32_t>(Items.size()); }
  const Wv3_FuncTransferItem& At(int32_t i) const { return Items[static_cast<size_t>(i)]; }
  void AddItem(int32_t nameId, int32_t part, bool isMatrix, int32_t varIndex,
               int32_t signalOffset, int32_t dataOffset);
  void Clear() { Items.clear(); }
  void Reserve(int32_t n) { Items.reserve(n > 0 ? static_cast<size_t>(n) : 0); }
  // The id of `name` in the name set, registered when new.
  int32_t RegisterName(const std::string& name) const;
  // The registered name of an id, empty when it has none.
  std::string NameOf(int32_t nameId) const;

  // The block-state text of the items through the program's block-text
  // writer: a header line (`headerKey`, count) unless the key is empty,
  // then one line per item of nine words.
  void SaveText(const char* headerKey, const char* itemKey) const;
  // One item line after its key, at `*cursor` of `text`; false (nothing
  // added) when a word is missing.
  bool LoadText(const char* text, int32_t* cursor);

  int32_t NameSetId = 0;
  std::vector<Wv3_FuncTransferItem> Items;
};

}  // namespace wv3
