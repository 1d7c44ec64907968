#pragma once
// The program-wide channels through which a model writes and reads its
// private data during the save and load calls: the binary output and input
// streams, the text collector (writable only during the text save call)
// with its BLOB items, the BLOB items handed back with a text, and the
// load-error list of the text being read. The save and load operations set
// them around one model call and clear them afterwards.

#include <cstdint>
#include <string>
#include <vector>

#include "scheme/block_data_blob.h"

class TBaseIO;
class TTextFileStack;

struct TModelDataChannels {
  TBaseIO* BinaryOut = nullptr;
  TBaseIO* BinaryIn = nullptr;
  bool TextWriteAllowed = false;
  // The text collector: one growing text, or (piece mode) a list of the
  // texts written, each kept as it came; the text follows the pieces.
  bool TextPieceMode = false;
  std::vector<std::string> TextPieces;
  std::string Text;
  std::vector<TBlockDataBlob> Blobs;
  const std::vector<TBlockDataBlob>* BlobsIn = nullptr;
  TTextFileStack* LoadErrors = nullptr;
};

TModelDataChannels& ModelDataChannels();

// What the model's service functions do with the channels: write or read
// raw bytes (false without a channel or when the stream refuses), append
// text and BLOB items (ignored outside the text save call), and find a
// BLOB item handed back (null when absent).
bool ModelDataWrite(const void* data, int32_t count);
bool ModelDataRead(void* data, int32_t count);
void ModelDataAddText(const std::string& text);
void ModelDataAddBlob(int32_t key1, int32_t key2, bool inMemory, const void* data, int32_t count);
const TBlockDataBlob* ModelDataFindBlob(int32_t key1, int32_t key2);
// The storage of a BLOB item: Start empties it and, for an object the
// model keeps in a file, makes a new temporary file for it ("blob.bin" in
// the program's temporary folder, set -1; in memory when no file can be
// made); Append adds bytes; Finish ends the writing (the file is closed);
// Size is the number of bytes written; Read (after Finish) gives `count`
// bytes from `at`, false when they are not all there.
void ModelDataBlobStart(TBlockDataBlob& blob, bool inMemory);
bool ModelDataBlobAppend(TBlockDataBlob& blob, const void* data, int32_t count);
void ModelDataBlobFinish(TBlockDataBlob& blob);
int64_t ModelDataBlobSize(const TBlockDataBlob& blob);
bool ModelDataBlobRead(const TBlockDataBlob& blob, int64_t at, void* buffer, int32_t count);
// Piece mode on: the text gathered so far becomes the first piece and each
// later text a piece of its own; off: later texts are appended to one text
// again. The joined text is the same either way.
void ModelDataSetTextPieces(bool on);
// Empties the collector (piece mode off).
void ModelDataClearText();
// The gathered text, pieces first; the collector is left empty.
std::string ModelDataTakeText();
