// A model's private data items as binary scheme files frame them, read one
// after another by a block whose model reads a chosen number of bytes of
// each item (fewer or more than it holds). Every item read must leave the
// stream inside the data, past where it started, and never let the model
// read beyond its own item.
//
// Input: how many bytes the model reads per item, whether it refuses its
// data, then the items.

#include <string>

#include "execution/engine_model_gate.h"
#include "execution/model_data_channels.h"
#include "execution/private_data_framing.h"
#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "scheme/block.h"
#include "fuzz_support.h"

namespace {

uint8_t gFuzzReadCount = 0;
bool gFuzzRefuses = false;

int32_t FuzzPrivateDataModel(int32_t mode, ZPX_BLOCKDATA*, void* record) {
  if (mode == 50) {
    uint8_t buffer[256];
    ModelDataRead(buffer, gFuzzReadCount);
    return gFuzzRefuses ? 1 : 0;
  }
  if (mode == 51) FUZZ_CHECK(record != nullptr);
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  InstallEngineModelGate();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput input(data, size);
  gFuzzReadCount = input.Byte();
  gFuzzRefuses = input.Flag();
  std::string items = input.Rest();
  TBlock block(nullptr, "B");
  block.ModelFunc = reinterpret_cast<void*>(&FuzzPrivateDataModel);
  block.ModelState = 2;
  TLocalMemIO stream;
  stream.Attach(items.data(), static_cast<int32_t>(items.size()));
  TTextFileStack errors;
  for (int i = 0; i < 64 && stream.GetPosition() < stream.GetSize(); ++i) {
    const int32_t before = stream.GetPosition();
    const bool good = LoadDataBin(&block, &stream, &errors, nullptr);
    FUZZ_CHECK(stream.GetPosition() <= stream.GetSize());
    if (!good) break;
    FUZZ_CHECK(stream.GetPosition() > before);
  }
  block.ModelFunc = nullptr;
  return 0;
}
