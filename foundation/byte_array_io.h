#pragma once
// A memory stream whose buffer is a QByteArray: what is written ends up in
// the array itself, which the caller takes at the end without a copy (the
// clipboard keeps it as it is). The array grows geometrically, so writing
// n bytes costs O(n) however large n gets. GetSize is the bytes written;
// positions stay below 2 GiB as in every stream.

#include <QByteArray>

#include <cstdint>

#include "foundation/base_io.h"

class TByteArrayIO : public TBaseIO {
 public:
  // Writes at the position, growing the array past its end; false (nothing
  // copied) for a negative count, past 2 GiB or when memory runs out.
  bool Write(const void* buffer, int32_t count) override;
  // Copies what remains up to `count`; false when fewer bytes remained.
  bool Read(void* buffer, int32_t count) override;
  int32_t GetPosition() override { return position_; }
  int32_t GetSize() override { return size_; }
  // Clamped into [0, size].
  void Seek(int32_t position) override;
  // Forgets the bytes.
  void Close() override;

  // Room for `bytes` without a growth, taken from memory the writes have
  // not touched yet (a large room costs address space only): a writer
  // that can guess its size saves the copies of the growths.
  void Reserve(int64_t bytes);
  // The bytes written, handed over; the stream is empty afterwards.
  QByteArray TakeBytes();

 private:
  // The array `room` long; false, and nothing changed, without the memory.
  bool Grow(int64_t room);
  // A large array's pages are made present a step ahead of the writes
  // that reach `end`, a step at a time, rather than faulted in one by one.
  void PrefaultAhead(int64_t end);

  QByteArray bytes_;  // room_ long; the bytes written are its first size_
  char* data_ = nullptr;
  int32_t size_ = 0;
  int32_t room_ = 0;
  int32_t position_ = 0;
  int32_t present_ = 0;  // the array's first bytes known present
};
