#pragma once
// The reader under every binary record of the uninstaller and the items all
// its formats are made of (little-endian, packed, no type tags):
//   flag            1 byte, any non-zero byte is true
//   checked value   a 32-bit value twice; the two copies must agree
//   string          checked byte count n, n bytes of UTF-8 (no terminator)
//   plain text      signed 32-bit count n once, n bytes (n < 0 fails)
//   bitmap          checked count n, n bytes of a BMP file (0: no bitmap)
//   byte block      checked count n, n bytes
//
// The records come from outside (the installer, the updater, copies made
// by hand): a count is checked against the bytes the reader still holds
// before anything is allocated for it, and an item that the input ends
// inside fails, so nothing uninitialised is ever taken as read.
//
// Readers may be chained: a filter reader reads from its source and works
// on what passes. Both sides of a link always agree: when A's source is B,
// B's consumer is A.

#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>

namespace uninstaller {

class TByteBuffer;

// The largest item a reader takes when it cannot tell how many bytes are
// left.
inline constexpr uint32_t kMaxUnboundedItem = 256u << 20;

class TGeneralRead {
 public:
  TGeneralRead() = default;
  virtual ~TGeneralRead();
  TGeneralRead(const TGeneralRead&) = delete;
  TGeneralRead& operator=(const TGeneralRead&) = delete;

  // Delivers `count` bytes into the buffer.
  virtual bool Read(void* buffer, uint32_t count) = 0;
  // The bytes the last Read delivered; by default the source's (0 without).
  virtual uint32_t LastReadCount() const;
  // The bytes still to come, when the reader knows; by default the source's.
  virtual bool BytesLeft(uint64_t* left) const;

  // Reads from `source` (null only detaches). A source that had another
  // consumer is taken from it.
  void SetSource(TGeneralRead* source);
  void DetachSource();
  void DetachConsumer();
  TGeneralRead* Source() const { return source_; }
  TGeneralRead* Consumer() const { return consumer_; }

  // Read exactly `count` bytes (a short delivery fails).
  bool ReadAll(void* buffer, uint32_t count);
  bool Skip(uint32_t count);
  // After a failure `value` may hold the first copy.
  bool ReadCheckedU32(uint32_t& value);
  bool ReadU32(uint32_t& value) { return ReadAll(&value, 4); }
  // A failed read leaves the flag as it was.
  bool ReadBool(bool& flag);
  // Invalid UTF-8 becomes "_"; the string is empty after a failure.
  bool ReadString(QString& text);
  // The bytes as they are. A failed count read or a failed byte read leaves
  // the text unchanged; a negative count empties it and fails.
  bool ReadUtf8Text(std::string& text);
  // A new buffer (n + 1 bytes, NUL after them) or none for n = 0.
  bool ReadRawBytes(std::unique_ptr<char[]>* buffer, int32_t* length);
  // Replaces the caller's bitmap: none for a count of 0 (true), none after
  // any failure.
  bool ReadBitmap(std::unique_ptr<QImage>* bitmap);
  bool ReadByteBuffer(TByteBuffer& buffer);

  // Whether an item of `count` bytes can still come.
  bool CanHold(uint64_t count) const;

 private:
  TGeneralRead* source_ = nullptr;
  TGeneralRead* consumer_ = nullptr;
};

// A reader of bytes in memory (not owned), for records handed over whole.
class TBytesRead : public TGeneralRead {
 public:
  TBytesRead(const void* bytes, size_t size)
      : bytes_(static_cast<const uint8_t*>(bytes)), size_(size) {}

  bool Read(void* buffer, uint32_t count) override;
  uint32_t LastReadCount() const override { return last_; }
  bool BytesLeft(uint64_t* left) const override;
  size_t Position() const { return position_; }

 private:
  const uint8_t* bytes_;
  size_t size_;
  size_t position_ = 0;
  uint32_t last_ = 0;
};

}  // namespace uninstaller
