#pragma once
// The one stream interface under every binary and text load and save: files,
// memory buffers, block chains, clipboard blocks and a counting sink that only
// measures how many bytes a writer would produce. Positions and sizes are
// 32-bit: a stream holds less than 2 GiB.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>

class TBaseIO {
 public:
  TBaseIO() = default;
  TBaseIO(const TBaseIO&) = delete;
  TBaseIO& operator=(const TBaseIO&) = delete;

  // True when all `count` bytes were written / read.
  virtual bool Write(const void* buffer, int32_t count) = 0;
  virtual bool Read(void* buffer, int32_t count) = 0;
  virtual int32_t GetPosition() = 0;
  // The size as each kind defines it (capacity for memory kinds, -1 when
  // unknown).
  virtual int32_t GetSize() = 0;
  // Absolute position from the start; each kind clamps in its own way.
  virtual void Seek(int32_t position) = 0;
  virtual void Close() = 0;
  // Bytes actually read. By default: Read, then the distance moved.
  virtual int32_t ReadPartial(void* buffer, int32_t count);
  // The file behind the stream; empty unless it is a file.
  virtual QString GetFileName();
  virtual ~TBaseIO();

  // Shortcuts for the many small fields of the binary formats: a stream that
  // buffers may open a window on its buffer, and these copy straight into or
  // out of it. They do the same as Write and Read when the bytes fit the
  // window, and nothing (false) otherwise: the caller then calls Write or
  // Read. Bytes read through the window always lie within GetSize.
  bool WriteBuffered(const void* data, size_t count) {
    if (count == 0 || size_t(fastWriteEnd_ - fastWrite_) < count) return false;
    std::memcpy(fastWrite_, data, count);
    fastWrite_ += count;
    return true;
  }
  bool ReadBuffered(void* data, size_t count) {
    const char* bytes = TakeBuffered(count);
    if (bytes == nullptr) return false;
    std::memcpy(data, bytes, count);
    return true;
  }
  // The same without a copy: where the bytes lie in the window (valid until
  // the next call of the stream), or null.
  const char* TakeBuffered(size_t count) {
    if (count == 0 || size_t(fastReadEnd_ - fastRead_) < count) return nullptr;
    const char* bytes = fastRead_;
    fastRead_ += count;
    return bytes;
  }

 protected:
  // The window: bytes may be written at [fastWrite_, fastWriteEnd_) or read
  // from [fastRead_, fastReadEnd_) without a call. A stream that opens one
  // takes the moved pointers into account in every call of its own.
  char* fastWrite_ = nullptr;
  char* fastWriteEnd_ = nullptr;
  const char* fastRead_ = nullptr;
  const char* fastReadEnd_ = nullptr;
};

// Counting sink: writes and reads only move the position (nothing is copied
// either way). GetPosition after writing a record is its byte count; GetSize
// is the highest position reached.
class TEmptyIO : public TBaseIO {
 public:
  bool Write(const void* buffer, int32_t count) override;
  bool Read(void* buffer, int32_t count) override;
  int32_t GetPosition() override { return position_; }
  int32_t GetSize() override { return highest_; }
  void Seek(int32_t position) override { position_ = position; }
  void Close() override { Reset(); }
  // Starts a new measurement: position and highest position back to 0.
  void Reset() {
    position_ = 0;
    highest_ = 0;
  }

 private:
  int32_t position_ = 0;
  int32_t highest_ = 0;
};

// Bytes left to read from the current position, or -1 when the stream cannot
// tell (an input handle). Readers check counts taken from a stream against it
// before they allocate anything.
int64_t IOBytesLeft(TBaseIO* io);
