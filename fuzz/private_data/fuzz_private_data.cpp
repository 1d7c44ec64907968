// A model's private data items as binary scheme files frame them, read one
// after another by a block whose model reads a chosen number of bytes of
// each item (fewer or more than it holds). Every item read must leave the
// stream inside the data, past where it started, and never let the model
// read beyond its own item. What the model read whole from the last item,
// saved as an item, reads back the same and saves the same item again.
//
// Input: how many bytes the model reads per item, whether it refuses its
// data, then the items.

#include <string>

#include "execution/engine_model_gate.h"
#include "execution/model_data_channels.h"
#include "execution/private_data_framing.h"
#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "model_api/zpx_call_modes.h"
#include "scheme/block.h"
#include "fuzz_support.h"

namespace {

uint8_t gFuzzReadCount = 0;
bool gFuzzRefuses = false;
// What the model's last load read whole, which its save writes.
std::string gFuzzKept;

int32_t FuzzPrivateDataModel(int32_t mode, ZPX_BLOCKDATA*, void* record) {
  if (mode == ZPX_BFM_LOADBIN) {
    uint8_t buffer[256];
    gFuzzKept.clear();
    if (ModelDataRead(buffer, gFuzzReadCount))
      gFuzzKept.assign(reinterpret_cast<const char*>(buffer), gFuzzReadCount);
    return gFuzzRefuses ? 1 : 0;
  }
  if (mode == ZPX_BFM_SAVEBIN) {
    FUZZ_CHECK(ModelDataWrite(gFuzzKept.data(), static_cast<int32_t>(gFuzzKept.size())));
    return 0;
  }
  if (mode == 51) FUZZ_CHECK(record != nullptr);
  return 0;
}

std::string PrivateDataItem(TBlock& block) {
  TFuzzOutput out;
  FUZZ_CHECK(SaveDataBin(&block, &out));
  return out.Bytes();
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
  gFuzzKept.clear();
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
  // The data the model kept from the last item, saved as an item, reads
  // back as the same data and saves the same item again.
  if (!gFuzzRefuses) {
    const std::string first = PrivateDataItem(block);
    const std::string kept = gFuzzKept;
    std::string copy = first;
    TLocalMemIO again;
    again.Attach(copy.data(), static_cast<int32_t>(copy.size()));
    gFuzzReadCount = static_cast<uint8_t>(kept.size());
    FUZZ_CHECK(LoadDataBin(&block, &again, &errors, nullptr));
    FUZZ_CHECK(again.GetPosition() == again.GetSize());
    FUZZ_CHECK(gFuzzKept == kept);
    FuzzCheckRewrite(first, PrivateDataItem(block), "a private data item");
  }
  block.ModelFunc = nullptr;
  return 0;
}
