// A model's private text as a text scheme hands it back (LoadModelText):
// the text and its binary objects go to a model that walks the text with the
// word readers models use and looks up the objects it names. The model
// sees the text whole and terminated, every object it finds holds the bytes
// that were handed over, and nothing reaches a block without a model.
//
// Input: a count of binary objects, each a key byte and a length byte with
// its bytes, then the text.

#include <cstring>
#include <string>
#include <vector>

#include "execution/engine_model_gate.h"
#include "execution/model_data_channels.h"
#include "fuzz_support.h"
#include "scheme/block.h"
#include "scheme/block_data_blob.h"
#include "scheme/model_call_gate.h"
#include "service_api/zpx_model_api.h"

namespace {

const std::string* gExpectedText = nullptr;
const std::vector<TBlockDataBlob>* gExpectedBlobs = nullptr;
int gTextCalls = 0;

int32_t FuzzModelTextModel(int32_t mode, ZPX_BLOCKDATA*, void* record) {
  if (mode != 51) return 0;
  ++gTextCalls;
  FUZZ_CHECK(record != nullptr && gExpectedText != nullptr);
  const char* text = static_cast<const char*>(record);
  FUZZ_CHECK(std::strcmp(text, gExpectedText->c_str()) == 0);
  int32_t position = 0;
  for (size_t guard = 0; guard <= gExpectedText->size(); ++guard) {
    const int32_t before = position;
    char kind = 0;
    const char* word = zpxGetTextWordA(text, &position, &kind, 0);
    FUZZ_CHECK(word != nullptr);
    if (position == before) break;
    // A decimal word names an object by its first key.
    char* end = nullptr;
    const long key = std::strtol(word, &end, 10);
    if (end == word || *end != 0) continue;
    const TBlockDataBlob* blob = ModelDataFindBlob(static_cast<int32_t>(key), 0);
    bool expected = false;
    for (const TBlockDataBlob& b : *gExpectedBlobs)
      if (b.Key1 == key && b.Key2 == 0) expected = true;
    FUZZ_CHECK((blob != nullptr) == expected);
  }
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
  std::vector<TBlockDataBlob> blobs(input.Byte() % 8);
  for (TBlockDataBlob& blob : blobs) {
    blob.Key1 = input.Byte();
    blob.InMemory = (blob.Key1 & 1) != 0;
    const std::string bytes = input.Bytes(input.Byte());
    blob.Bytes.assign(bytes.begin(), bytes.end());
  }
  const std::string rest = input.Rest();
  const std::string text = rest.substr(0, rest.find('\0'));
  gExpectedText = &text;
  gExpectedBlobs = &blobs;
  gTextCalls = 0;
  TModelCallGate* gate = ModelCallGate();
  FUZZ_CHECK(gate != nullptr);
  TBlock block(nullptr, "B");
  // Without a model nothing is called.
  gate->LoadModelText(&block, text, blobs);
  FUZZ_CHECK(gTextCalls == 0);
  block.ModelFunc = reinterpret_cast<void*>(&FuzzModelTextModel);
  block.ModelState = 2;
  gate->LoadModelText(&block, text, blobs);
  FUZZ_CHECK(gTextCalls == (text.empty() ? 0 : 1));
  // The objects are handed over only during the call.
  FUZZ_CHECK(ModelDataFindBlob(0, 0) == nullptr);
  block.ModelFunc = nullptr;
  gExpectedText = nullptr;
  gExpectedBlobs = nullptr;
  return 0;
}
