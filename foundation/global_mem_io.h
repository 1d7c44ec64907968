#pragma once
// A fixed-size byte block, as handed to and taken from the clipboard: the
// writer measures its data first, makes a block of that size, attaches the
// block and writes into it. The block belongs to its maker; the stream never
// resizes or frees it.

#include <QByteArray>

#include <cstdint>

#include "foundation/base_io.h"

class TGlobalMemIO : public TBaseIO {
 public:
  TGlobalMemIO() = default;
  ~TGlobalMemIO() override;

  // Refused (nothing copied) when not attached or past the block's end.
  bool Write(const void* buffer, int32_t count) override;
  bool Read(void* buffer, int32_t count) override;
  int32_t GetPosition() override { return position_; }
  int32_t GetSize() override { return size_; }
  // Clamped into the block: below 0 gives 0, at or past the end the last
  // byte, an empty block 0.
  void Seek(int32_t position) override;
  // Lets go of the block (it is not freed).
  void Close() override;

  // Works over `block` (not owned) from position 0; its size is fixed.
  void Attach(QByteArray* block);
  QByteArray* Handle() const { return handle_; }

 private:
  char* data_ = nullptr;
  int32_t size_ = 0;
  int32_t position_ = 0;
  QByteArray* handle_ = nullptr;
};
