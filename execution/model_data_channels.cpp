// The model-data channels.

#include "execution/model_data_channels.h"

#include <cstring>

#include "foundation/base_io.h"
#include "foundation/block_data_text.h"

TModelDataChannels& ModelDataChannels() {
  static TModelDataChannels channels;
  return channels;
}

bool ModelDataWrite(const void* data, int32_t count) {
  TBaseIO* out = ModelDataChannels().BinaryOut;
  // A null pointer is accepted with a count of 0, which succeeds without touching the stream,
  // provided a channel is set.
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
  // Text gathered before the switch has to become a piece now, or it would end up behind the later
  // ones. With "ab" gathered, switching on and adding "c" gives the pieces "ab" and "c", joined as
  // "abc". Switching on twice changes nothing.
  if (on && !channels.TextPieceMode && !channels.Text.empty()) {
    channels.TextPieces.push_back(std::move(channels.Text));
    // A moved-from string has no guaranteed content, so it is emptied explicitly.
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
  // Also leaves piece mode, so a caller wanting pieces again must switch it on anew; the BLOB
  // items stay.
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

void ModelDataBlobStart(TBlockDataBlob& blob, bool inMemory) {
  blob.Bytes.clear();
  blob.File.reset();
  // Memory is the fallback: the item turns to a file only after StartWrite has left the file
  // object out of memory mode.
  blob.InMemory = true;
  if (inMemory) return;
  auto file = std::make_shared<TBlockDataTextSaveBLOB>(blob.Key1, blob.Key2);
  file->StartWrite(false);
  if (file->InMemory) return;
  blob.InMemory = false;
  blob.File = std::move(file);
}

bool ModelDataBlobAppend(TBlockDataBlob& blob, const void* data, int32_t count) {
  if (count < 0 || (count > 0 && !data)) return false;
  if (count == 0) return true;
  // Once Finish has closed the file, further bytes are refused; an item in memory still accepts
  // them.
  if (blob.File) return blob.File->File.IsOpen() && blob.File->Write(data, count);
  const auto* bytes = static_cast<const uint8_t*>(data);
  blob.Bytes.insert(blob.Bytes.end(), bytes, bytes + count);
  return true;
}

void ModelDataBlobFinish(TBlockDataBlob& blob) {
  if (blob.File && blob.File->File.IsOpen()) blob.File->EndWrite();
}

int64_t ModelDataBlobSize(const TBlockDataBlob& blob) {
  if (!blob.File) return static_cast<int64_t>(blob.Bytes.size());
  // Recorded when the writing ends; while it goes on, where the file is.
  const TBlockDataTextSaveBLOB& file = *blob.File;
  // A closed file with nothing recorded counts as 0 bytes.
  if (file.Size > 0 || !file.File.IsOpen()) return file.Size;
  return const_cast<TFileIO&>(file.File).GetPosition();
}

bool ModelDataBlobRead(const TBlockDataBlob& blob, int64_t at, void* buffer, int32_t count) {
  if (count < 0 || at < 0 || (count > 0 && !buffer)) return false;
  // With 10 bytes stored, reading 2 from 8 reaches exactly 10 and passes, while 3 from 8 is
  // refused. The check precedes the zero-count exit, so an empty read at 10 succeeds but one at 11
  // fails.
  if (at + count > ModelDataBlobSize(blob)) return false;
  if (count == 0) return true;
  if (!blob.File) {
    std::memcpy(buffer, blob.Bytes.data() + at, static_cast<size_t>(count));
    return true;
  }
  // Read in order, the file stays open for the next piece.
  TBlockDataTextSaveBLOB& file = *blob.File;
  // The position belongs to the file object, not to the caller, so reads that jump about restart
  // the reading and seek each time, although the item itself is const.
  if (!file.File.IsOpen() || file.File.GetPosition() != at) {
    if (!file.StartRead()) return false;
    file.File.Seek(static_cast<int32_t>(at));
  }
  return file.Read(buffer, count);
}

// The first match wins when keys repeat. The result points into the list behind BlobsIn, so it
// holds only while that list is alive and unchanged.
const TBlockDataBlob* ModelDataFindBlob(int32_t key1, int32_t key2) {
  const std::vector<TBlockDataBlob>* blobs = ModelDataChannels().BlobsIn;
  if (!blobs) return nullptr;
  for (const TBlockDataBlob& blob : *blobs)
    if (blob.Key1 == key1 && blob.Key2 == key2) return &blob;
  return nullptr;
}
