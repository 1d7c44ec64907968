// The model-data channels.

#include "execution/model_data_channels.h"

#include "foundation/base_io.h"

TModelDataChannels& ModelDataChannels() {
  static TModelDataChannels channels;
  return channels;
}

bool ModelDataWrite(const void* data, int32_t count) {
  TBaseIO* out = ModelDataChannels().BinaryOut;
  if (!out || count < 0 || (count > 0 && !data)) return false;
  return count == 0 || out->Write(data, count);
}

bool ModelDataRead(void* data, int32_t count) {
  TBaseIO* in = ModelDataChannels().BinaryIn;
  if (!in || count < 0 || (count > 0 && !data)) return false;
  return count == 0 || in->Read(data, count);
}

void ModelDataAddText(const std::string& text) {
  TModelDataChannels& channels = ModelDataChannels();
  if (!channels.TextWriteAllowed) return;
  if (channels.TextPieceMode) {
    channels.TextPieces.push_back(text);
  } else {
    channels.Text += text;
  }
}

void ModelDataSetTextPieces(bool on) {
  TModelDataChannels& channels = ModelDataChannels();
  if (on && !channels.TextPieceMode && !channels.Text.empty()) {
    channels.TextPieces.push_back(std::move(channels.Text));
    channels.Text.clear();
  }
  channels.TextPieceMode = on;
}

void ModelDataClearText() {
  TModelDataChannels& channels = ModelDataChannels();
  channels.TextPieceMode = false;
  channels.TextPieces.clear();
  channels.Text.clear();
}

std::string ModelDataTakeText() {
  TModelDataChannels& channels = ModelDataChannels();
  std::string text;
  for (std::string& piece : channels.TextPieces) text += piece;
  text += channels.Text;
  ModelDataClearText();
  return text;
}

void ModelDataAddBlob(int32_t key1, int32_t key2, bool inMemory, const void* data,
                      int32_t count) {
  TModelDataChannels& channels = ModelDataChannels();
  if (!channels.TextWriteAllowed || count < 0 || (count > 0 && !data)) return;
  TBlockDataBlob blob;
  blob.Key1 = key1;
  blob.Key2 = key2;
  blob.InMemory = inMemory;
  const auto* bytes = static_cast<const uint8_t*>(data);
  blob.Bytes.assign(bytes, bytes + count);
  channels.Blobs.push_back(std::move(blob));
}

const TBlockDataBlob* ModelDataFindBlob(int32_t key1, int32_t key2) {
  const std::vector<TBlockDataBlob>* blobs = ModelDataChannels().BlobsIn;
  if (!blobs) return nullptr;
  for (const TBlockDataBlob& blob : *blobs)
    if (blob.Key1 == key1 && blob.Key2 == key2) return &blob;
  return nullptr;
}
