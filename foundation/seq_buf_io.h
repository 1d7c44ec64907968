#pragma once
// A chain of equal memory blocks for in-memory copies: a block, a subsystem
// or a variable value is saved into the chain, the chain is rewound with
// Seek(0) and the copy loaded from it. Writing appends without ever moving
// earlier data. Reads are bounded by the whole blocks of the chain, not by the
// bytes written; GetPosition after writing is the length.

#include <cstdint>
#include <memory>

#include "foundation/base_io.h"

struct TLMSeqBuffer {
  std::unique_ptr<char[]> Data;  // block-size bytes
  int32_t Number = 0;            // 0 for the first block, then +1 each
  TLMSeqBuffer* Next = nullptr;
};

class TLocalMemSeqBufIO : public TBaseIO {
 public:
  static constexpr int32_t DefaultBlockSize = 1024;

  TLocalMemSeqBufIO() = default;
  ~TLocalMemSeqBufIO() override;

  // Appends at the current block and offset; never refuses (out of memory
  // throws std::bad_alloc), except past the 2 GiB stream limit.
  bool Write(const void* buffer, int32_t count) override;
  // False at the end of the last block; the stream then stays without a
  // current block until the next Seek.
  bool Read(void* buffer, int32_t count) override;
  int32_t GetPosition() override { return position_; }
  // Number of blocks times the block size.
  int32_t GetSize() override;
  void Seek(int32_t position) override;
  // Frees every block; block size back to 1024.
  void Close() override;

  // Empties the stream, then sets the block size: 1024 for a negative n, 5
  // for n up to 5, else n.
  void SetBlockSize(int32_t n);
  int32_t BlockSize() const { return blockSize_; }
  int32_t BlockCount() const { return count_; }
  // Copies the written bytes from the start of the chain, at most `count`;
  // true when exactly `count` bytes were copied.
  bool CopyData(void* buffer, int32_t count);

 private:
  TLMSeqBuffer* NewBlock(int32_t number);

  TLMSeqBuffer* first_ = nullptr;
  int32_t blockSize_ = DefaultBlockSize;
  int32_t count_ = 0;
  int32_t position_ = 0;
  TLMSeqBuffer* current_ = nullptr;
  int32_t offset_ = 0;
};
