#pragma once
// What a block keeps of its auto-compiled model and the model's private
// data saved while the model is replaced or rebuilt.

#include <cstdint>
#include <string>
#include <vector>

#include "scheme/block_data_blob.h"

enum : uint32_t {
  acpSavedData = 0x1,  // saved model data present
  acpDataOnly = 0x2,   // exist only to carry saved data
};

class TAutoCompModule;
class TAutoCompModel;

struct TBlockAutoCompParams {
  TAutoCompModule* Module = nullptr;  // one reference held
  TAutoCompModel* Model = nullptr;
  uint32_t Flags = 0;
  int32_t LoadCode = 0;  // load context for handing the data back (0: 11)
  bool HasText = false;
  std::string Text;
  std::vector<TBlockDataBlob> Blobs;  // the BLOB items saved with the text
  std::vector<uint8_t> Bytes;
};

// The reason passed to a compiler module's attach, from the load context.
int32_t AutoCompAttachReason(int32_t loadContext);
