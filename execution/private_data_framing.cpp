// A model's private data in binary and text scheme files.

#include "execution/private_data_framing.h"

#include <QStringList>

#include <algorithm>
#include <cstring>
#include <memory>

#include "execution/model_data_channels.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/local_mem_io.h"
#include "foundation/message_services.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "scheme/block.h"
#include "scheme/block_auto_comp_params.h"
#include "model_api/zpx_call_modes.h"
#include "scheme/model_call_gate.h"

namespace {

// A bit of the block-data flags: while it is set, a block whose ModelState is 1 still has its
// private data saved and loaded (BlockKeepsPrivateData).
constexpr uint32_t kPrivateDataWhileRefused = 0x400;
constexpr int32_t kBlobCopyPiece = 2048;
const char16_t kErrorReadingBlockDataText[] = u"%PREFIX: ошибка чтения данных блока";
const char16_t kNoModelToLoadText[] =
    u"%PREFIX: Функция модели не определена, загрузка данных блока невозможна";

// One model call for the data, also for a refused model that asked for it.
bool CallModelForData(TBlock* block, int32_t mode, void* record, int32_t& answer) {
  // The answer is 0 whenever the call did not succeed, so a caller has to look at the returned
  // bool before it takes a zero answer as the model's consent.
  answer = 0;
  TModelCallGate* gate = ModelCallGate();
  if (!gate || !block->ModelFunc) return false;
  block->FillBlockData();
  TModelCall call;
  call.Block = block;
  call.Mode = mode;
  call.Record = record;
  call.CanvasKind = TModelCanvas::Base;
  // The state is forced to 2 for this one call and put back afterwards, so a block whose state was
  // 1 can be asked for its data without staying changed.
  const uint8_t state = block->ModelState;
  block->ModelState = 2;
  int32_t result = 0;
  bool ok = false;
  try {
    ok = gate->Call(call, result);
  } catch (...) {
    ok = false;
  }
  block->ModelState = state;
  answer = ok ? result : 0;
  return ok;
}

// A message of the load errors: into the list when one is given, else a box.
void ReportPrivateDataError(TBlock* block, TTextFileStack* loadErrors, const char* key,
                            const char16_t* defaultText) {
  const std::string name = block->GetFullNameOrRoot();
  // Name and value pairs ended by a null. They point into the local name, so they are valid only
  // until this function returns. With neither a list nor a message service the report is dropped.
  const char* items[] = {"%PREFIX", name.c_str(), nullptr};
  if (loadErrors) {
    loadErrors->ErrorFV(key, defaultText, items);
  } else if (TMessageServices* services = MessageServices()) {
    services->MessageBox("LoadErrors", key, defaultText, nullptr, 0x10, items);
  }
}

// Reads an int32 length and checks it against the limit and what the
// stream still holds.
bool ReadItemLength(TBaseIO* in, int32_t& n) {
  if (!IOReadInt(in, n)) return false;
  if (n < 0 || n > kMaxPrivateDataBytes) return false;
  const int64_t left = IOBytesLeft(in);
  // A negative count of bytes left means the stream does not know its size, and then only the
  // fixed limit applies. Zero is a valid length here; a caller that needs data tests for it
  // itself.
  return left < 0 || n <= left;
}

bool ReadBytes(TBaseIO* in, int32_t n, std::vector<uint8_t>& bytes) {
  // The whole buffer is sized before the first read, so n has to come through ReadItemLength
  // first.
  bytes.resize(static_cast<size_t>(n));
  // Pieces keep a stream without a known size from forcing a large read.
  int32_t done = 0;
  while (done < n) {
    // At most 65536 bytes a time: 150000 bytes are read as 65536, 65536 and 18928.
    const int32_t piece = std::min(kBlobCopyPiece * 32, n - done);
    if (!in->Read(bytes.data() + done, piece)) return false;
    done += piece;
  }
  return true;
}

// Reads the text part of a "T" item: the text and the BLOB items up to "-".
bool ReadTextItem(TBaseIO* in, std::string& text, std::vector<TBlockDataBlob>& blobs) {
  int32_t n = 0;
  if (!ReadItemLength(in, n)) return false;
  std::vector<uint8_t> raw;
  if (!ReadBytes(in, n, raw)) return false;
  text.assign(reinterpret_cast<const char*>(raw.data()), raw.size());
  // The text ends at its first zero byte, but all n bytes have been taken from the stream, so the
  // marker that follows is still read at the right place.
  const size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  for (;;) {
    uint8_t marker = 0;
    if (!IOReadByte(in, marker)) return false;
    // 'X' starts another BLOB item and '-' closes the list. Another byte means the item is damaged
    // and fails the whole read.
    if (marker != 'X') return marker == '-';
    TBlockDataBlob blob;
    uint8_t inFile = 0;
    int32_t size = 0;
    if (!IOReadInt(in, blob.Key1) || !IOReadInt(in, blob.Key2) || !IOReadByte(in, inFile) ||
        !ReadItemLength(in, size) || !ReadBytes(in, size, blob.Bytes))
      return false;
    blob.InMemory = inFile == 0;
    blobs.push_back(std::move(blob));
  }
}

std::string TrimBlanks(const std::string& text) {
  const char* blanks = " \t\r\n";
  const size_t first = text.find_first_not_of(blanks);
  // A text of blanks alone becomes empty, and GiveModelTextData then makes no model call for it.
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

// Masks its argument to the low four bits, so callers pass the byte shifted for the first digit
// and whole for the second: 0x3C gives '3', then 'C'.
char HexDigit(uint8_t value) { return "0123456789ABCDEF"[value & 0xF]; }

}  // namespace

bool BlockKeepsPrivateData(const TBlock* block) {
  if (!block || !block->ModelFunc) return false;
  return block->ModelState != 1 || (block->BlockData.Flags & kPrivateDataWhileRefused) != 0;
}

// Gets the bytes by calling the model twice with the same mode, first into a stream that only
// measures, then into a buffer of that size. True with empty bytes means the model has no binary
// data, and the savers then treat the block as having none in this form; false means a call failed
// or was answered with something other than 0.
bool CollectModelBinData(TBlock* block, std::vector<uint8_t>& bytes) {
  bytes.clear();
  TModelDataChannels& channels = ModelDataChannels();
  TEmptyIO counter;
  channels.BinaryOut = &counter;
  int32_t answer = 0;
  bool ok = CallModelForData(block, ZPX_BFM_SAVEBIN, nullptr, answer) && answer == 0;
  // The channel points at a local stream, so it is cleared right after each call, before the
  // result is looked at and before any return.
  channels.BinaryOut = nullptr;
  const int32_t n = counter.GetSize();
  if (!ok || n <= 0) return ok;
  // The second call writes into a buffer of the measured size: a model that
  // writes differently this time cannot break the frame around its bytes.
  bytes.resize(static_cast<size_t>(n));
  TLocalMemIO buffer;
  buffer.Attach(bytes.data(), n);
  channels.BinaryOut = &buffer;
  ok = CallModelForData(block, ZPX_BFM_SAVEBIN, nullptr, answer) && answer == 0;
  channels.BinaryOut = nullptr;
  const int32_t written = buffer.GetPosition();

  if (!ok) {
    bytes.clear();
    return false;
  }
  // Keeps only what the second call wrote, within the measured size: 100 bytes measured and 80
  // written leave 80, so no unwritten tail gets into the file.
  bytes.resize(static_cast<size_t>(std::max(0, std::min(written, n))));
  return true;
}

bool CollectModelTextData(TBlock* block, std::string& text, std::vector<TBlockDataBlob>& blobs) {
  TModelDataChannels& channels = ModelDataChannels();
  // The text and the BLOB list gather in the shared channels, so what an earlier call left there
  // is cleared before the model starts to write.
  ModelDataClearText();
  channels.Blobs.clear();
  channels.TextWriteAllowed = true;
  int32_t answer = 0;
  // Only the success of the call counts here; unlike the binary calls, the model's answer is not
  // tested.
  const bool ok = CallModelForData(block, ZPX_BFM_SAVETXT, nullptr, answer);
  channels.TextWriteAllowed = false;
  text = ModelDataTakeText();
  blobs = std::move(channels.Blobs);
  // A moved-from vector has no guaranteed content, so it is cleared explicitly for the next user
  // of the channels.
  channels.Blobs.clear();
  for (TBlockDataBlob& blob : blobs) ModelDataBlobFinish(blob);
  if (!ok) {
    text.clear();
    blobs.clear();
  }
  return ok;
}

bool GiveModelBinData(TBlock* block, const uint8_t* data, size_t size) {
  // Checked before the size is narrowed to int32 for the stream below.
  if (size > static_cast<size_t>(kMaxPrivateDataBytes)) return false;
  TLocalMemIO stream;
  // The model reads from a view of exactly these bytes and never past them.
  stream.Attach(const_cast<uint8_t*>(data), static_cast<int32_t>(size));
  TModelDataChannels& channels = ModelDataChannels();
  channels.BinaryIn = &stream;
  int32_t answer = 0;
  const bool ok = CallModelForData(block, ZPX_BFM_LOADBIN, nullptr, answer) && answer == 0;
  channels.BinaryIn = nullptr;

  return ok;
}

// Passes the text as the call's record and the BLOB objects through the channels, which borrow the
// caller's vector only until the call returns. The model's answer and a failed call are not passed
// on to the caller.
void GiveModelTextData(TBlock* block, const std::string& text,
                       const std::vector<TBlockDataBlob>* blobs, TTextFileStack* loadErrors) {
  TModelDataChannels& channels = ModelDataChannels();
  channels.BlobsIn = blobs;
  channels.LoadErrors = loadErrors;
  if (!text.empty()) {
    int32_t answer = 0;
    CallModelForData(block, ZPX_BFM_LOADTXT, const_cast<char*>(text.c_str()), answer);
  }
  channels.BlobsIn = nullptr;
  channels.LoadErrors = nullptr;
}

// Writes one item: a zero byte for no data, 'B' with a length and bytes, or 'T' with a length, the
// text, 'X' entries and a closing '-'. Binary data is asked for first, and text only when the
// model gave no bytes. The data is collected before the marker is written, so a model that fails
// still leaves a complete empty item.
bool SaveDataBin(TBlock* block, TBaseIO* out) {
  if (!BlockKeepsPrivateData(block)) return IOWriteByte(out, 0);
  std::vector<uint8_t> bytes;
  if (!CollectModelBinData(block, bytes)) {
    // The item stays whole, so the blocks after this one still read.
    IOWriteByte(out, 0);
    return false;
  }
  if (!bytes.empty())
    return IOWriteChar(out, 'B') && IOWriteInt(out, static_cast<int32_t>(bytes.size())) &&
           out->Write(bytes.data(), static_cast<int32_t>(bytes.size()));
  std::string text;
  std::vector<TBlockDataBlob> blobs;
  if (!CollectModelTextData(block, text, blobs)) {
    IOWriteByte(out, 0);
    return false;
  }
  if (text.empty() && blobs.empty()) return IOWriteByte(out, 0);
  if (!IOWriteChar(out, 'T') || !IOWriteInt(out, static_cast<int32_t>(text.size())) ||
      (!text.empty() && !out->Write(text.data(), static_cast<int32_t>(text.size()))))
    return false;
  uint8_t piece[kBlobCopyPiece];
  for (const TBlockDataBlob& blob : blobs) {
    const int32_t size = static_cast<int32_t>(ModelDataBlobSize(blob));
    if (!IOWriteChar(out, 'X') || !IOWriteInt(out, blob.Key1) || !IOWriteInt(out, blob.Key2) ||
        !IOWriteByte(out, blob.InMemory ? 0 : 1) || !IOWriteInt(out, size))
      return false;
    for (int32_t done = 0; done < size; done += kBlobCopyPiece) {
      const int32_t n = std::min(kBlobCopyPiece, size - done);
      if (!ModelDataBlobRead(blob, done, piece, n) || !out->Write(piece, n)) return false;
    }
  }
  return IOWriteChar(out, '-');
}

// Reads one item written by SaveDataBin. With params the data is stored there and the model is not
// called; otherwise it goes to the block's model. False means the stream can no longer be
// followed; true means the item was read to its end, even if the model refused it or there is
// none.
bool LoadDataBin(TBlock* block, TBaseIO* in, TTextFileStack* loadErrors,
                 TBlockAutoCompParams* params) {
  if (params) {
    params->Bytes.clear();
    params->Flags &= ~uint32_t(acpSavedData);
  }
  uint8_t marker = 0;
  if (!IOReadByte(in, marker)) return false;
  if (marker == 0) return true;
  bool good = true;
  if (marker == 'B') {
    int32_t n = 0;
    std::vector<uint8_t> bytes;
    // A length that is negative or beyond what the stream holds cannot be
    // stepped over: the item is damaged and the read stops here.
    if (!ReadItemLength(in, n) || n == 0 || !ReadBytes(in, n, bytes)) {
      ReportPrivateDataError(block, loadErrors, "ErrorReadingBlockData",
                             kErrorReadingBlockDataText);
      return false;
    }
    if (params) {
      params->Bytes = std::move(bytes);
      params->HasText = false;
      params->Flags |= acpSavedData;
      return true;
    }
    if (!block->ModelFunc) {
      ReportPrivateDataError(block, loadErrors, "NoModelToLoadPrivateData", kNoModelToLoadText);
      return true;
    }
    if (!BlockKeepsPrivateData(block)) return true;
    good = GiveModelBinData(block, bytes.data(), bytes.size());
  } else if (marker == 'T') {
    std::string text;
    std::vector<TBlockDataBlob> blobs;
    // The whole item, BLOBs included, is read before deciding who gets it, so a block that takes
    // no data still leaves the stream at the next item.
    good = ReadTextItem(in, text, blobs);
    text = TrimBlanks(text);
    if (!good) {
      ReportPrivateDataError(block, loadErrors, "ErrorReadingBlockData",
                             kErrorReadingBlockDataText);
      return false;
    }
    if (params) {
      params->HasText = true;
      params->Text = std::move(text);
      params->Blobs = std::move(blobs);
      params->LoadCode = ModelCallGate() ? ModelCallGate()->LoadContext() : 0;
      params->Flags |= acpSavedData;
      return true;
    }
    if (!block->ModelFunc) {
      ReportPrivateDataError(block, loadErrors, "NoModelToLoadPrivateData", kNoModelToLoadText);
      return true;
    }
    if (!BlockKeepsPrivateData(block)) return true;
    GiveModelTextData(block, text, &blobs, loadErrors);
  } else {
    ReportPrivateDataError(block, loadErrors, "ErrorReadingBlockData", kErrorReadingBlockDataText);
    return false;
  }
  // The stream is in step whatever the model did with its data: a refusal
  // is reported and the blocks after this one still load.
  if (!good)
    ReportPrivateDataError(block, loadErrors, "ErrorReadingBlockData", kErrorReadingBlockDataText);
  return true;
}

bool WriteDataHexLines(TBaseIO* out, const uint8_t* bytes, size_t size, int32_t level) {
  const int32_t indent = level > 0 ? level : 0;
  std::string line = std::string(Kw_dlldata) + ' ' + Kw_data + ' ' + std::to_string(size) + ' ';
  bool first = true;
  for (size_t i = 0; i < size; ++i) {
    // Room is kept for two more digits within 100 characters, the indent counted as level. At
    // level 0 a continuation line takes its '+' and 49 bytes, 99 characters, and the closing '+'
    // makes 100.
    if (static_cast<int32_t>(line.size()) + indent + 2 > 100) {
      line += '+';
      if (!IOWriteIndentedLine(out, line, first ? level : IndentDeeper(level))) return false;
      first = false;
      line = "+";
    }
    line += HexDigit(bytes[i] >> 4);
    line += HexDigit(bytes[i]);
  }
  if (!first && line == "+") return true;
  return IOWriteIndentedLine(out, line, first ? level : IndentDeeper(level));
}

// Asks in the opposite order to SaveDataBin: text and BLOBs first, and the binary data as hex
// lines only when both are empty. A block that keeps no data writes nothing and succeeds.
bool SaveDataText(TBlock* block, TBaseIO* out, int32_t level) {
  if (!BlockKeepsPrivateData(block)) return true;
  std::string text;
  std::vector<TBlockDataBlob> blobs;
  if (!CollectModelTextData(block, text, blobs)) return false;
  const int32_t inner = IndentDeeper(level);
  if (!text.empty() || !blobs.empty()) {
    for (const TBlockDataBlob& blob : blobs) {
      // The mark is 1 for an object kept in memory, 0 for one kept in a
      // file, as the reader takes it (the binary item's byte is the other
      // way round).
      const std::string head = std::string(Kw_blob) + ' ' + std::to_string(blob.Key1) + ' ' +
                               std::to_string(blob.Key2) + ' ' + (blob.InMemory ? '1' : '0');
      if (!IOWriteIndentedLine(out, head, level)) return false;
      const int64_t size = ModelDataBlobSize(blob);
      uint8_t piece[80];
      // Each line holds up to 80 bytes as 160 digits: a BLOB of 200 bytes gives lines of 160, 160
      // and 80 digits, and an empty one goes straight to its end keyword.
      for (int64_t at = 0; at < size; at += 80) {
        std::string hex;
        const int32_t n = static_cast<int32_t>(std::min<int64_t>(size - at, 80));
        if (!ModelDataBlobRead(blob, at, piece, n)) return false;
        for (int32_t i = 0; i < n; ++i) {
          hex += HexDigit(piece[i] >> 4);
          hex += HexDigit(piece[i]);
        }
        if (!IOWriteIndentedLine(out, hex, inner)) return false;
      }
      if (!IOWriteIndentedLine(out, Kw_endblob, level)) return false;
    }
    if (!IOWriteIndentedLine(out, std::string(Kw_dlldata) + ' ' + Kw_text, level)) return false;
    size_t start = 0;
    while (start <= text.size()) {
      // Either line-end character closes a line and empty pieces are skipped, so "a\r\nb" gives
      // the two lines "a" and "b", and blank lines of the text are not written.
      size_t end = text.find_first_of("\r\n", start);
      if (end == std::string::npos) end = text.size();
      if (end > start && !IOWriteIndentedLine(out, text.substr(start, end - start), inner))
        return false;
      start = end + 1;
    }
    return IOWriteIndentedLine(out, Kw_enddlldata, level);
  }
  std::vector<uint8_t> bytes;
  if (!CollectModelBinData(block, bytes)) return false;
  if (bytes.empty()) return true;
  return WriteDataHexLines(out, bytes.data(), bytes.size(), level);
}

// Gives the model its binary data first and then its text, when both are present. The result
// speaks for the binary part alone; a block that keeps no private data gets nothing and returns
// true.
bool LoadDataText(TBlock* block, bool hasText, const std::string& text,
                  const std::vector<TBlockDataBlob>* blobs, TTextFileStack* loadErrors,
                  const uint8_t* data, size_t size) {
  const bool qualifies = BlockKeepsPrivateData(block);
  bool good = true;
  if (data && size > 0 && qualifies) {
    good = GiveModelBinData(block, data, size);
    if (!good)
      ReportPrivateDataError(block, loadErrors, "ErrorReadingBlockData",
                             kErrorReadingBlockDataText);
  }
  if (hasText && qualifies) GiveModelTextData(block, text, blobs, loadErrors);
  return good;
}

bool TEngineModelDataServices::SaveModelDataBin(TBlock* block, TBaseIO* io) {
  return SaveDataBin(block, io);
}

bool TEngineModelDataServices::LoadModelDataBin(TBlock* block, TBaseIO* io,
                                                TTextFileStack* loadErrors,
                                                TBlockAutoCompParams* params) {
  return LoadDataBin(block, io, loadErrors, params);
}

void TEngineModelDataServices::CallVarCheck(TBlock* block, bool quiet,
                                            TTextFileStack* loadErrors) {
  if (!loadErrors) {
    block->CallVarCheck(quiet, nullptr);
    return;
  }
  // With a load list the check's messages are gathered first and then added to that list one by
  // one; without one the block gets a null list.
  QStringList errors;
  block->CallVarCheck(quiet, &errors);
  for (const QString& error : errors) loadErrors->AddError(error.toStdString());
}

void InstallEngineModelDataServices() {
  // Static because its address is handed over for use after this function returns; a repeated call
  // installs the same object again.
  static TEngineModelDataServices services;
  InstallModelDataServices(&services);
}
