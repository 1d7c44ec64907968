#pragma once
// What a model gives when its block's data is saved: text, added piece by
// piece, and BLOBs, binary blocks addressed by two integers of the model's
// choice, each kept in memory or in a temporary file. The same collector
// hands the BLOBs back to the model when the scheme is loaded.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/file_io.h"
#include "foundation/seq_buf_io.h"

class TBaseIO;

class TBlockDataTextSaveBLOB {
 public:
  static constexpr int32_t MemoryBlockSize = 0x8000;

  TBlockDataTextSaveBLOB(int32_t key1, int32_t key2) : Key1(key1), Key2(key2) {}
  ~TBlockDataTextSaveBLOB();  // Reset: a temporary file goes with the BLOB
  TBlockDataTextSaveBLOB(const TBlockDataTextSaveBLOB&) = delete;
  TBlockDataTextSaveBLOB& operator=(const TBlockDataTextSaveBLOB&) = delete;

  // Closes both streams (the memory is emptied), deletes the temporary file
  // and frees the hex buffer.
  void Reset();
  // Starts again, empty, in memory or in a new temporary file (in memory
  // when no file can be made or opened).
  void StartWrite(bool inMemory);
  bool Write(const void* bytes, int32_t count);
  // Decodes leading pairs of hexadecimal digits and writes the bytes.
  bool WriteHex(const char* text);
  // Records the size written and closes the file.
  void EndWrite();
  // False when the file is gone or cannot be opened.
  bool StartRead();
  // False when `count` bytes are not there: reads never pass the recorded
  // size, in memory as in a file.
  bool Read(void* buffer, int32_t count);
  void EndRead();

  int32_t Key1;
  int32_t Key2;
  bool InMemory = true;
  TLocalMemSeqBufIO Memory;
  QString TempFileName;  // empty when there is no file
  TFileIO File;
  TBlockDataTextSaveBLOB* Next = nullptr;
  int32_t Size = 0;  // bytes written, recorded when writing ends

 private:
  std::unique_ptr<char[]> hexBuffer_;
  int32_t hexCapacity_ = 0;
};

struct TBlockDataTextSaveItem {
  std::string Text;
};

class TBlockDataTextSave {
 public:
  TBlockDataTextSave() = default;
  ~TBlockDataTextSave();
  TBlockDataTextSave(const TBlockDataTextSave&) = delete;
  TBlockDataTextSave& operator=(const TBlockDataTextSave&) = delete;

  // Frees pieces and BLOBs, empties the text, list mode off.
  void Clear();
  // Appends to the text, or in list mode adds a piece.
  void AddText(const std::string& text);
  void AddTextChars(const char* text);
  // Turns list mode on; text gathered so far becomes the first piece.
  void StartPieces();
  // The pieces in order, then the text, without separators.
  std::string GetText() const;
  // The pieces joined by LF (the text not included).
  void GetTextJoinedByLF(std::string& out) const;
  // Nothing for no data; otherwise int32 total length and the bytes.
  bool Save(TBaseIO* io) const;
  // The gathered text as lines (CR LF) at the indentation (negative: none);
  // `work` is scratch space (may be null).
  bool WriteText(TBaseIO* out, int32_t indentation, QStringList* work) const;

  TBlockDataTextSaveBLOB* FindBlob(int32_t key1, int32_t key2, bool create);
  bool BlobStartWrite(int32_t key1, int32_t key2, bool inMemory);
  bool BlobWrite(const void* bytes, int32_t count);
  void BlobEndWrite();
  bool BlobStartRead(int32_t key1, int32_t key2);
  bool BlobRead(void* buffer, int32_t count);
  void BlobEndRead();
  void FreeBlobs();
  // Hands every BLOB over to `other` (whose own BLOBs are freed first).
  void MoveBlobsTo(TBlockDataTextSave& other);

  bool ListMode = false;
  std::string Text;
  std::vector<TBlockDataTextSaveItem> Pieces;
  TBlockDataTextSaveBLOB* FirstBlob = nullptr;  // the newest first
  TBlockDataTextSaveBLOB* CurrentBlob = nullptr;

 private:
  void DropCurrentBlob();
};
