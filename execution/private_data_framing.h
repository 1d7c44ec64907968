#pragma once
// A model's private data in scheme files. The model is asked for its data
// when its block is saved and given it back when the block is loaded; the
// data is measured and framed so that a reader always stays in step, also
// when a model reads less or more than it wrote.
//
// Binary files hold one item per block: the byte 0 (no data); "B", int32 n
// and the n bytes; or "T", the text, BLOB items ("X", key, key, the byte 1
// when the BLOB is kept in a temporary file, int32 size, the bytes) and "-".
// Text files hold "blob" … "endblob" sections and a "dlldata" section.
//
// The data is saved and loaded for a block whose model function exists and
// is not refused, or is refused but asked for it with Flags bit 0x400.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "scheme/block_data_blob.h"
#include "scheme/model_data_services.h"

class TBaseIO;
class TBlock;
class TTextFileStack;
struct TBlockAutoCompParams;

// Largest private data the program accepts from a file (larger lengths are
// a damaged item, never an allocation).
inline constexpr int32_t kMaxPrivateDataBytes = 256 * 1024 * 1024;

bool BlockKeepsPrivateData(const TBlock* block);

// The model's binary data: measured first, then written into a buffer of
// that size; what the second call really wrote is kept. False when a call
// failed or the model answered non-zero.
bool CollectModelBinData(TBlock* block, std::vector<uint8_t>& bytes);
// The model's text and BLOB items of the text save call.
bool CollectModelTextData(TBlock* block, std::string& text, std::vector<TBlockDataBlob>& blobs);
// Gives bytes to the model in the binary load call, in a stream of their
// own; true when it answered 0.
bool GiveModelBinData(TBlock* block, const uint8_t* data, size_t size);
// Gives the text (with its BLOB items and the load-error list) in the text
// load call; nothing for an empty text.
void GiveModelTextData(TBlock* block, const std::string& text,
                       const std::vector<TBlockDataBlob>* blobs, TTextFileStack* loadErrors);

// Binary scheme files. SaveDataBin always writes a whole item (the byte 0
// when the model failed, and then answers false). LoadDataBin answers false
// only when the stream failed or the item's frame is damaged; a model that
// refuses its data is reported and the stream stays in step.
bool SaveDataBin(TBlock* block, TBaseIO* out);
bool LoadDataBin(TBlock* block, TBaseIO* in, TTextFileStack* loadErrors,
                 TBlockAutoCompParams* params);

// Text scheme files: the lines at `level` (none for a negative level).
bool SaveDataText(TBlock* block, TBaseIO* out, int32_t level);
// Writes `bytes` as the hexadecimal "dlldata data" lines.
bool WriteDataHexLines(TBaseIO* out, const uint8_t* bytes, size_t size, int32_t level);
// Binary data first, then text data, as the block's text reader found them.
bool LoadDataText(TBlock* block, bool hasText, const std::string& text,
                  const std::vector<TBlockDataBlob>* blobs, TTextFileStack* loadErrors,
                  const uint8_t* data, size_t size);

// The engine's private-data services for the scheme's blocks.
class TEngineModelDataServices : public TModelDataServices {
 public:
  bool SaveModelDataBin(TBlock* block, TBaseIO* io) override;
  bool LoadModelDataBin(TBlock* block, TBaseIO* io, TTextFileStack* loadErrors,
                        TBlockAutoCompParams* params) override;
  void CallVarCheck(TBlock* block, bool quiet, TTextFileStack* loadErrors) override;
};

void InstallEngineModelDataServices();
