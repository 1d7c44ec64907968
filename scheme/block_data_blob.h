#pragma once
// A binary object a model writes beside its private text in the text save
// mode (its BLOB items): two keys the model chooses, whether the model
// keeps the object in memory, and the bytes. An object the model keeps in
// a file has its bytes in a temporary file instead (`File`, shared by the
// copies of the item, deleted with the last of them).

#include <cstdint>
#include <memory>
#include <vector>

class TBlockDataTextSaveBLOB;

struct TBlockDataBlob {
  int32_t Key1 = 0;
  int32_t Key2 = 0;
  bool InMemory = true;
  std::vector<uint8_t> Bytes;
  std::shared_ptr<TBlockDataTextSaveBLOB> File;
};
