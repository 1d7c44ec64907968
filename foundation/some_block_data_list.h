#pragma once
// A stack of saved block data used while structure types change: every
// block that keeps model data in a saved form pushes itself with a copy of
// the data before its variables are rebuilt; afterwards the elements are
// popped and each block gets its data back.

#include <cstdint>
#include <memory>

class TBlock;

struct TSomeBlockDataListElement {
  TBlock* Block = nullptr;  // not owned
  std::unique_ptr<uint8_t[]> Data;
  uint32_t DataSize = 0;
  std::unique_ptr<TSomeBlockDataListElement> Next;
};

class TSomeBlockDataList {
 public:
  TSomeBlockDataList() = default;
  ~TSomeBlockDataList() { Clear(); }
  TSomeBlockDataList(const TSomeBlockDataList&) = delete;
  TSomeBlockDataList& operator=(const TSomeBlockDataList&) = delete;

  // A new, empty element on top, for the caller to fill.
  TSomeBlockDataListElement* Push();
  // The top element, taken off (the caller owns it); null when empty.
  std::unique_ptr<TSomeBlockDataListElement> Pop();
  // Frees every element with its data.
  void Clear();
  bool Empty() const { return top_ == nullptr; }

 private:
  std::unique_ptr<TSomeBlockDataListElement> top_;
};
