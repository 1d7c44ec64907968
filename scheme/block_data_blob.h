#pragma once
// A binary object a model writes beside its private text in the text save
// mode (its BLOB items): two keys the model chooses, whether the model
// keeps the object in memory, and the bytes.

#include <cstdint>
#include <vector>

struct TBlockDataBlob {
  int32_t Key1 = 0;
  int32_t Key2 = 0;
  bool InMemory = true;
  std::vector<uint8_t> Bytes;
};
