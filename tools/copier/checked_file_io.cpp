#include "tools/copier/checked_file_io.h"

#include "foundation/file_helpers.h"
#include "foundation/utf_codec.h"
#include "platform/file_system.h"
#include "tools/common/checksums.h"

namespace copier {

bool ReadExact(int fd, void* buffer, uint32_t n) {
  if (n == 0) return true;
  if (n > 0x7FFFFFFFu) return false;
  int32_t count = static_cast<int32_t>(n);
  return ReadFileFully(fd, buffer, &count) && count == static_cast<int32_t>(n);
}

bool WriteExact(int fd, const void* buffer, uint32_t n) {
  if (n == 0) return true;
  if (n > 0x7FFFFFFFu) return false;
  return WriteBlock(fd, buffer, static_cast<int32_t>(n));
}

bool WriteCheckedBytes(int fd, const void* bytes, uint32_t n, ChecksumPair* check) {
  if (!WriteExact(fd, bytes, n)) return false;
  if (check) check->Update(bytes, n);
  return true;
}

bool ReadCheckedBytes(int fd, void* bytes, uint32_t n, ChecksumPair* check) {
  if (!ReadExact(fd, bytes, n)) return false;
  if (check) check->Update(bytes, n);
  return true;
}

bool WriteCheckedWord(int fd, uint32_t value, ChecksumPair* check) {
  const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  return WriteCheckedBytes(fd, bytes, 4, check);
}

bool ReadCheckedWord(int fd, uint32_t* value, ChecksumPair* check) {
  uint8_t b[4];
  if (!ReadCheckedBytes(fd, b, 4, check)) return false;
  *value = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
           static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
  return true;
}

bool WriteCheckedString(int fd, const std::u16string& text, ChecksumPair* check) {
  if (text.size() > 0x7FFFFFFFu / 2) return false;
  const auto length = static_cast<uint32_t>(text.size());
  if (!WriteCheckedWord(fd, length, check) || !WriteCheckedWord(fd, 0u - length, check)) return false;
  if (length == 0) return true;
  std::string bytes(2 * static_cast<size_t>(length), '\0');
  for (size_t i = 0; i < text.size(); ++i) {
    bytes[2 * i] = static_cast<char>(text[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(text[i] >> 8);
  }
  return WriteCheckedBytes(fd, bytes.data(), 2 * length, check);
}

bool ReadCheckedString(int fd, std::u16string* text, ChecksumPair* check) {
  text->clear();
  uint32_t length = 0;
  uint32_t negated = 0;
  if (!ReadCheckedWord(fd, &length, check) || !ReadCheckedWord(fd, &negated, check)) return false;
  if (length > 0x7FFFFFFFu || length + negated != 0) return false;
  if (length == 0) return true;
  // The size is checked against the file before anything is reserved.
  long long size = 0;
  if (length > 0x10000u && (!FileDescriptorSize(fd, &size) || size < 2ll * length)) return false;
  std::string bytes(2 * static_cast<size_t>(length), '\0');
  if (!ReadCheckedBytes(fd, bytes.data(), 2 * length, check)) return false;
  text->resize(length);
  for (size_t i = 0; i < length; ++i)
    (*text)[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                       static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
  return true;
}

bool WriteCheckBlock(int fd, const ChecksumPair& check) {
  const auto bytes = check.Bytes();
  return WriteExact(fd, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

bool ReadAndMatchCheckBlock(int fd, const ChecksumPair& computed) {
  uint8_t stored[kChecksumPairSize];
  if (!ReadExact(fd, stored, kChecksumPairSize)) return false;
  return ChecksumPair::FromBytes(stored) == computed;
}

QByteArray ReadFileStart(const QString& path, uint32_t n) {
  if (path.isEmpty()) return QByteArray();
  const int fd = OpenFileForReading(path);
  if (fd < 0) return QByteArray();
  uint32_t size = 0;
  QByteArray result;
  if (GetFileSize32(fd, &size)) {
    const uint32_t count = size < n ? size : n;
    QByteArray bytes(static_cast<qsizetype>(count), '\0');
    if (ReadExact(fd, bytes.data(), count)) result = bytes.isNull() ? QByteArray("") : bytes;
  }
  CloseFileDescriptor(fd);
  return result;
}

bool HasNonAsciiChar(const char16_t* text) {
  if (!text) return false;
  const char16_t* p = text;
  while (*p) {
    TCodePoint c = 0;
    const int used = DecodeUtf16Char(&c, p);
    if (c > 127) return true;
    p += used > 0 ? used : 1;
  }
  return false;
}

char* WideToUtf8Copy(const char16_t* text) {
  if (!text) return nullptr;
  size_t total = 0;
  for (const char16_t* p = text; *p;) {
    TCodePoint c = 0;
    const int used = DecodeUtf16Char(&c, p);
    total += static_cast<size_t>(Utf8CharLength(c));
    p += used > 0 ? used : 1;
  }
  auto* buffer = new char[total + 4];  // the encoder may use room for 4
  size_t at = 0;
  for (const char16_t* p = text; *p && at < total;) {
    TCodePoint c = 0;
    const int used = DecodeUtf16Char(&c, p);
    at += static_cast<size_t>(EncodeUtf8Char(buffer + at, c));
    p += used > 0 ? used : 1;
  }
  buffer[at] = 0;
  return buffer;
}

}  // namespace copier
