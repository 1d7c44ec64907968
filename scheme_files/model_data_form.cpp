// A block's model private data in binary bodies read.

#include "scheme_files/model_data_form.h"

#include <cstdint>
#include <string>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "scheme/block.h"
#include "scheme/model_call_gate.h"
#include "scheme/model_data_services.h"

namespace {

// Reads `count` raw bytes that the stream must hold.
bool BinReadCountedBytes(TBaseIO* s, std::string& bytes) {
  int32_t n = 0;
  if (!IOReadInt(s, n) || n < 0) return false;
  return IOReadBytes(s, n, bytes);
}

}  // namespace

bool ReadModelDataBin(TBlock& block, TBaseIO* s, bool handToModel) {
  if (TModelDataServices* services = ModelDataServices(); services && handToModel)
    return services->LoadModelDataBin(&block, s, nullptr, nullptr);
  uint8_t marker = 0;
  if (!IOReadByte(s, marker)) return false;
  TModelCallGate* gate = ModelCallGate();
  if (marker == 0) return true;
  if (marker == 'B') {
    std::string bytes;
    if (!BinReadCountedBytes(s, bytes)) return false;
    if (gate && block.ModelFunc)
      gate->LoadModelData(&block, nullptr, reinterpret_cast<const uint8_t*>(bytes.data()),
                          bytes.size());
    return true;
  }
  if (marker != 'T') return false;
  std::string text;
  if (!BinReadCountedBytes(s, text)) return false;
  // The binary objects of the text form: key, key, kept-in-memory, bytes.
  // The model gets the text; the objects have no taker in this build.
  for (;;) {
    char tag = 0;
    if (!IOReadChar(s, tag)) return false;
    if (tag == '-') break;
    if (tag != 'X') return false;
    int32_t key1 = 0, key2 = 0;
    bool inMemory = false;
    std::string blob;
    if (!IOReadInt(s, key1) || !IOReadInt(s, key2) || !IOReadBool(s, inMemory) ||
        !BinReadCountedBytes(s, blob))
      return false;
  }
  (void)handToModel;
  if (gate && block.ModelFunc) gate->LoadModelData(&block, &text, nullptr, 0);
  return true;
}
