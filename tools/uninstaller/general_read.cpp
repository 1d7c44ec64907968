#include "tools/uninstaller/general_read.h"

#include <cstring>

#include "foundation/utf_codec.h"
#include "tools/uninstaller/byte_buffer.h"
#include "tools/uninstaller/file_helpers.h"

namespace uninstaller {

TGeneralRead::~TGeneralRead() {
  DetachSource();
  DetachConsumer();
}

uint32_t TGeneralRead::LastReadCount() const { return source_ ? source_->LastReadCount() : 0; }

bool TGeneralRead::BytesLeft(uint64_t* left) const {
  return source_ ? source_->BytesLeft(left) : false;
}

void TGeneralRead::DetachSource() {
  if (!source_) return;
  source_->consumer_ = nullptr;
  source_ = nullptr;
}

void TGeneralRead::DetachConsumer() {
  if (!consumer_) return;
  consumer_->source_ = nullptr;
  consumer_ = nullptr;
}

void TGeneralRead::SetSource(TGeneralRead* source) {
  DetachSource();
  if (!source) return;
  source->DetachConsumer();
  source_ = source;
  source->consumer_ = this;
}

bool TGeneralRead::CanHold(uint64_t count) const {
  uint64_t left = 0;
  if (BytesLeft(&left)) return count <= left;
  return count <= kMaxUnboundedItem;
}

bool TGeneralRead::ReadAll(void* buffer, uint32_t count) {
  if (count == 0) return true;
  return Read(buffer, count) && LastReadCount() == count;
}

bool TGeneralRead::Skip(uint32_t count) {
  if (!CanHold(count)) return false;
  uint8_t scratch = 0;
  for (uint32_t i = 0; i < count; ++i)
    if (!ReadAll(&scratch, 1)) return false;
  return true;
}

bool TGeneralRead::ReadCheckedU32(uint32_t& value) {
  if (!ReadAll(&value, 4)) return false;
  uint32_t again = 0;
  if (!ReadAll(&again, 4)) return false;
  return value == again;
}

bool TGeneralRead::ReadBool(bool& flag) {
  uint8_t byte = 0;
  if (!ReadAll(&byte, 1)) return false;
  flag = byte != 0;
  return true;
}

bool TGeneralRead::ReadString(QString& text) {
  uint32_t n = 0;
  if (!ReadCheckedU32(n)) {
    text.clear();
    return false;
  }
  if (n == 0) {
    text.clear();
    return true;
  }
  if (!CanHold(n)) {
    text.clear();
    return false;
  }
  std::unique_ptr<char[]> bytes(new char[static_cast<size_t>(n) + 1]);
  if (!ReadAll(bytes.get(), n)) {
    text.clear();
    return false;
  }
  bytes[n] = 0;
  // A NUL inside the bytes would end the codec's text early: keep every
  // byte by decoding the counted bytes.
  text = Utf8StrToUnicode(std::string(bytes.get(), n));
  return true;
}

bool TGeneralRead::ReadUtf8Text(std::string& text) {
  int32_t n = 0;
  if (!ReadAll(&n, 4)) return false;
  if (n < 0) {
    text.clear();
    return false;
  }
  if (n == 0) {
    text.clear();
    return true;
  }
  if (!CanHold(static_cast<uint32_t>(n))) return false;
  std::string bytes(static_cast<size_t>(n), '\0');
  if (!ReadAll(bytes.data(), static_cast<uint32_t>(n))) return false;
  text = std::move(bytes);
  return true;
}

bool TGeneralRead::ReadRawBytes(std::unique_ptr<char[]>* buffer, int32_t* length) {
  if (!buffer) return false;
  buffer->reset();
  if (length) *length = 0;
  int32_t n = 0;
  if (!ReadAll(&n, 4) || n < 0) return false;
  if (n == 0) return true;
  if (!CanHold(static_cast<uint32_t>(n))) return false;
  std::unique_ptr<char[]> bytes(new char[static_cast<size_t>(n) + 1]);
  if (!ReadAll(bytes.get(), static_cast<uint32_t>(n))) return false;
  bytes[n] = 0;
  *buffer = std::move(bytes);
  if (length) *length = n;
  return true;
}

bool TGeneralRead::ReadBitmap(std::unique_ptr<QImage>* bitmap) {
  if (!bitmap) return false;
  std::unique_ptr<QImage> fresh;
  uint32_t n = 0;
  bool ok = ReadCheckedU32(n);
  if (ok && n > 0) {
    ok = CanHold(n);
    if (ok) {
      std::unique_ptr<uint8_t[]> bytes(new uint8_t[n]);
      ok = ReadAll(bytes.get(), n);
      if (ok) {
        fresh = BitmapFromBytes(bytes.get(), n);
        ok = fresh != nullptr;
      }
    }
  }
  *bitmap = std::move(fresh);
  return ok;
}

bool TGeneralRead::ReadByteBuffer(TByteBuffer& buffer) {
  buffer.Clear();
  uint32_t n = 0;
  if (!ReadCheckedU32(n)) return false;
  if (n == 0) return true;
  if (!CanHold(n)) return false;
  buffer.SetSize(n, true);
  return ReadAll(buffer.Data(), n);
}

bool TBytesRead::Read(void* buffer, uint32_t count) {
  const size_t left = size_ - position_;
  const size_t taken = count < left ? count : left;
  if (taken > 0) std::memcpy(buffer, bytes_ + position_, taken);
  position_ += taken;
  last_ = static_cast<uint32_t>(taken);
  return taken == count;
}

bool TBytesRead::BytesLeft(uint64_t* left) const {
  *left = size_ - position_;
  return true;
}

}  // namespace uninstaller
