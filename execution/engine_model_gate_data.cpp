// The engine gate's side of a model's private data: the save and load
// channels the block's own reattach path uses.

#include <algorithm>
#include <atomic>

#include "execution/engine_model_gate.h"
#include "execution/model_data_channels.h"
#include "execution/private_data_framing.h"
#include "foundation/base_io.h"
#include "foundation/local_mem_io.h"

namespace {

// One value for the whole process, not one per thread.
std::atomic<int32_t> gModelDataLoadContext{0};

// The stream of the binary save in progress: counting, or over the caller's
// buffer (a view never grows, so a model cannot write past its capacity).
struct TGateBinarySave {
  TEmptyIO Counter;
  TLocalMemIO Buffer;
  bool Counting = true;
};

// A single shared instance, so Begin and End calls must pair up, one save at a time.
TGateBinarySave& GateBinarySave() {
  static TGateBinarySave save;
  return save;
}

}  // namespace

void TEngineModelGate::SetLoadContext(int32_t context) { gModelDataLoadContext.store(context); }
int32_t TEngineModelGate::LoadContext() { return gModelDataLoadContext.load(); }

void TEngineModelGate::BeginTextSave() {
  TModelDataChannels& channels = ModelDataChannels();
  // Text and blobs left from an earlier save are dropped before writing is allowed, so the result
  // holds this save's data only.
  ModelDataClearText();
  channels.Blobs.clear();
  channels.TextWriteAllowed = true;
}

std::string TEngineModelGate::EndTextSave() {
  TModelDataChannels& channels = ModelDataChannels();
  // Writing is closed before the text is taken.
  channels.TextWriteAllowed = false;
  return ModelDataTakeText();
}

std::vector<TBlockDataBlob> TEngineModelGate::TakeTextSaveBlobs() {
  std::vector<TBlockDataBlob> blobs = std::move(ModelDataChannels().Blobs);
  // A moved-from vector has no guaranteed content; clearing it makes sure the next save starts
  // empty.
  ModelDataChannels().Blobs.clear();
  for (TBlockDataBlob& blob : blobs) ModelDataBlobFinish(blob);
  return blobs;
}

void TEngineModelGate::BeginBinarySave(uint8_t* buffer, size_t capacity) {
  TGateBinarySave& save = GateBinarySave();
  // A null buffer asks for the size only: the model's writes are counted, and EndBinarySave
  // returns the total.
  save.Counting = buffer == nullptr;
  if (save.Counting) {
    save.Counter.Reset();
    ModelDataChannels().BinaryOut = &save.Counter;
  } else {
    const size_t limit = std::min(capacity, static_cast<size_t>(kMaxPrivateDataBytes));
    save.Buffer.Attach(buffer, static_cast<int32_t>(limit));
    ModelDataChannels().BinaryOut = &save.Buffer;
  }
}

size_t TEngineModelGate::EndBinarySave() {
  TGateBinarySave& save = GateBinarySave();
  // Unhooked first, so later writes no longer find the caller's buffer through the channel.
  ModelDataChannels().BinaryOut = nullptr;
  const int32_t n = save.Counting ? save.Counter.GetSize() : save.Buffer.GetPosition();
  // Back to counting, so a stray EndBinarySave does not read the position of a buffer the caller
  // may have freed.
  save.Counting = true;
  // A negative count cast straight to size_t would become a huge size.
  return n > 0 ? static_cast<size_t>(n) : 0;
}

void TEngineModelGate::LoadModelData(TBlock* block, const std::string* text,
                                     const uint8_t* bytes, size_t size) {
  if (!BlockKeepsPrivateData(block)) return;
  // Binary data goes before text. Empty binary data is skipped, but an empty text is still
  // delivered; only a null text pointer means none.
  if (bytes && size > 0) GiveModelBinData(block, bytes, size);
  if (text) GiveModelTextData(block, *text, nullptr, nullptr);
}

void TEngineModelGate::LoadModelText(TBlock* block, const std::string& text,
                                     const std::vector<TBlockDataBlob>& blobs) {
  if (!BlockKeepsPrivateData(block)) return;
  GiveModelTextData(block, text, &blobs, nullptr);
}
