#include "foundation/hex_data.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "foundation/ascii_case.h"
#include "foundation/base_io.h"
#include "foundation/leading_decimal.h"
#include "foundation/local_mem_io.h"
#include "foundation/message_services.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_line_writers.h"

namespace {

constexpr char kUpperDigits[] = "0123456789ABCDEF";

constexpr char16_t kBadDataBlockLength[] =
    u"%PREFIX: неверно указана длина набора данных: \"%s\"";
constexpr char16_t kBadCharInDataBlock[] =
    u"%PREFIX: недопустимый символ в наборе данных: \"%s\"";
constexpr char16_t kDataBlockTooSmall[] = u"%PREFIX: длина набора данных менее заявленной";
constexpr char16_t kDataBlockIsNotBitmap[] =
    u"%PREFIX: набор данных не является растровым рисунком";

void AppendHex(std::string& out, uint8_t byte) {
  out += kUpperDigits[byte >> 4];
  out += kUpperDigits[byte & 15];
}

// A heap copy the caller frees with free(); a failure is fatal like every
// other allocation of a block buffer.
char* CopyToNewBuffer(const std::string& bytes) {
  char* buffer = static_cast<char*>(std::malloc(bytes.empty() ? 1 : bytes.size()));
  if (buffer == nullptr) {
    OutOfMemoryMsg(true);
    throw std::bad_alloc();
  }
  std::memcpy(buffer, bytes.data(), bytes.size());
  return buffer;
}

// The quiet reader's count: a plain unsigned decimal number that fits the
// stream limit and is above 0; 0 otherwise.
int32_t QuietCount(const std::string& value) {
  const char* p = value.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  uint64_t n = 0;
  const char* end = value.c_str() + value.size();
  const auto [stop, error] = std::from_chars(p, end, n);
  if (error != std::errc() || stop == p) return 0;
  if (n > uint64_t(std::numeric_limits<int32_t>::max())) return 0;
  return int32_t(n);
}

enum class HexFailure { None, Length, Syntax, BadChar, TooSmall };

// Decodes a counted block at the cursor into `bytes`. The count only bounds
// the decoding: memory grows with the digits that are really there.
HexFailure DecodeBlock(TTextFileStack* reader, const char*& cursor, bool quiet,
                       std::string& lengthValue, std::string& badValue, std::string& bytes) {
  lengthValue = reader->ReadValue(cursor);
  const int32_t n = quiet ? QuietCount(lengthValue) : LeadingDecimalInt32(lengthValue);
  if (n <= 0) return HexFailure::Length;
  std::string value = AsciiLower(reader->ReadValue(cursor));
  if (value.empty()) return HexFailure::Syntax;
  bytes.clear();
  size_t at = 0;
  // The next non-blank character, moving on to the following values as the
  // current one is used up; false when a value comes back empty.
  auto nextDigit = [&](int& digit) {
    for (;;) {
      while (at < value.size() && (value[at] == ' ' || value[at] == '\t')) ++at;
      if (at < value.size()) break;
      value = AsciiLower(reader->ReadValue(cursor));
      at = 0;
      if (value.empty()) return false;
    }
    digit = LowerHexDigitValue(value[at++]);
    return true;
  };
  while (int32_t(bytes.size()) < n) {
    int high, low;
    if (!nextDigit(high)) return HexFailure::TooSmall;
    if (high < 0) {
      badValue = value;
      return HexFailure::BadChar;
    }
    if (!nextDigit(low)) return HexFailure::TooSmall;
    if (low < 0) {
      badValue = value;
      return HexFailure::BadChar;
    }
    bytes += char(high * 16 + low);
  }
  return HexFailure::None;
}

template <typename TPicture, typename TReadFn>
std::unique_ptr<TPicture> BlockToPicture(TTextFileStack* reader, const char*& cursor,
                                         const char* prefix, TReadFn read) {
  int32_t count = 0;
  char* block = ReadHexDataBlock(reader, cursor, prefix, &count);
  if (block == nullptr) return nullptr;
  auto picture = std::make_unique<TPicture>();
  TLocalMemIO io;
  io.Attach(block, count);
  const bool ok = read(&io, *picture);
  io.Close();
  std::free(block);
  if (!ok) {
    reader->ErrorF("DataBlockIsNotBitmap", kDataBlockIsNotBitmap, "%PREFIX",
                   prefix != nullptr ? prefix : "");
    return nullptr;
  }
  return picture;
}

}  // namespace

std::string ByteToHex(uint8_t byte) {
  std::string out;
  AppendHex(out, byte);
  return out;
}

void ByteToHexChars(uint8_t byte, char* out) {
  out[0] = kUpperDigits[byte >> 4];
  out[1] = kUpperDigits[byte & 15];
}

std::string DataToHexText(const void* bytes, int32_t count, int32_t lineLength,
                          int32_t indentation) {
  if (bytes == nullptr || count <= 0) return std::string();
  const auto* data = static_cast<const uint8_t*>(bytes);
  std::string whole;
  whole.reserve(size_t(count) * 2 + 2);
  whole += '"';
  for (int32_t i = 0; i < count; ++i) AppendHex(whole, data[i]);
  whole += '"';
  const int64_t total = int64_t(whole.size());
  if (lineLength < 6 || total < lineLength) return whole;

  const std::string blanks(size_t(std::max(indentation, int32_t(0))), ' ');
  const size_t digitsPerLine = size_t(lineLength - 2);
  std::string out = whole.substr(0, size_t(lineLength - 1));
  out += "\"+\n";
  size_t from = size_t(lineLength - 1);
  int64_t remaining = total - (lineLength - 1);
  while (remaining >= lineLength) {
    out += blanks;
    out += "+\"";
    out.append(whole, from, digitsPerLine);
    out += "\"+\n";
    from += digitsPerLine;
    remaining -= int64_t(digitsPerLine);
  }
  out += blanks;
  out += "+\"";
  out.append(whole, from, std::string::npos);
  return out;
}

bool WriteHexDataIndented(const void* bytes, int32_t count, TBaseIO* stream, int32_t indentation,
                          const std::string& first, int32_t extra) {
  const auto* data = static_cast<const uint8_t*>(bytes);
  std::string line = first;
  int32_t indent = indentation;
  bool broken = false;
  for (int32_t i = 0; data != nullptr && i < count; ++i) {
    if (int64_t(indent) + int64_t(line.size()) + 2 > 100) {
      line += '+';
      if (!IOWriteIndentedLine(stream, line, indent)) return false;
      line = "+";
      if (!broken) {
        indent += extra;
        broken = true;
      }
    }
    AppendHex(line, data[i]);
  }
  if (line.empty() || line == "+") return true;
  return IOWriteIndentedLine(stream, line, indent);
}

bool WriteHexData(const void* bytes, int32_t count, TBaseIO* stream, const std::string& first) {
  if (stream == nullptr) return false;
  if (!first.empty() && !stream->Write(first.data(), int32_t(first.size()))) return false;
  const auto* data = static_cast<const uint8_t*>(bytes);
  std::string line;
  line.reserve(1000);
  for (int32_t i = 0; data != nullptr && i < count; ++i) {
    if (line.size() >= 998) {
      line += "+\r\n";
      if (!stream->Write(line.data(), int32_t(line.size()))) return false;
      line.assign("+");
    }
    AppendHex(line, data[i]);
  }
  line += "\r\n";
  return stream->Write(line.data(), int32_t(line.size()));
}

char* ReadHexDataBlock(TTextFileStack* reader, const char*& cursor, const char* prefix,
                       int32_t* count) {
  if (count != nullptr) *count = 0;
  if (reader == nullptr) return nullptr;
  const char* pre = prefix != nullptr ? prefix : "";
  std::string lengthValue, badValue, bytes;
  switch (DecodeBlock(reader, cursor, false, lengthValue, badValue, bytes)) {
    case HexFailure::None:
      break;
    case HexFailure::Length:
      reader->ErrorF("BadDataBlockLength", kBadDataBlockLength, "%PREFIX", pre, "%s",
                     lengthValue.c_str());
      return nullptr;
    case HexFailure::Syntax:
      reader->SyntaxError(prefix);
      return nullptr;
    case HexFailure::BadChar:
      reader->ErrorF("BadCharInDataBlock", kBadCharInDataBlock, "%PREFIX", pre, "%s",
                     badValue.c_str());
      return nullptr;
    case HexFailure::TooSmall:
      reader->ErrorF("DataBlockTooSmall", kDataBlockTooSmall, "%PREFIX", pre);
      return nullptr;
  }
  char* buffer = CopyToNewBuffer(bytes);
  if (count != nullptr) *count = int32_t(bytes.size());
  return buffer;
}

char* ReadHexDataBlockQuiet(TTextFileStack* reader, const char*& cursor, int32_t* count) {
  if (count != nullptr) *count = 0;
  if (reader == nullptr) return nullptr;
  std::string lengthValue, badValue, bytes;
  if (DecodeBlock(reader, cursor, true, lengthValue, badValue, bytes) != HexFailure::None)
    return nullptr;
  char* buffer = CopyToNewBuffer(bytes);
  if (count != nullptr) *count = int32_t(bytes.size());
  return buffer;
}

int32_t HexTextToBytes(const char* text, void* buffer, int32_t capacity) {
  if (text == nullptr || buffer == nullptr) return 0;
  auto* out = static_cast<uint8_t*>(buffer);
  int32_t n = 0;
  while (n < capacity && text[0] != '\0' && text[1] != '\0') {
    const int high = HexDigitValue(text[0]);
    const int low = HexDigitValue(text[1]);
    if (high < 0 || low < 0) break;
    out[n++] = uint8_t(high * 16 + low);
    text += 2;
  }
  return n;
}

char* HexTextToNewBuffer(const char* text, int32_t* count) {
  if (count != nullptr) *count = 0;
  if (text == nullptr) return nullptr;
  const size_t length = std::strlen(text);
  if (length < 2) return nullptr;
  const size_t capacity = std::min<size_t>(length / 2 + 1, size_t(std::numeric_limits<int32_t>::max()));
  char* buffer = static_cast<char*>(std::malloc(capacity));
  if (buffer == nullptr) return nullptr;
  const int32_t n = HexTextToBytes(text, buffer, int32_t(capacity));
  if (count != nullptr) *count = n;
  return buffer;
}

int32_t HexCTextToInt32(const char* text, bool* ok) {
  uint8_t bytes[4];
  const bool whole = HexTextToBytes(text != nullptr ? text : "", bytes, 4) == 4;
  if (ok != nullptr) *ok = whole;
  if (!whole) return 0;
  return int32_t(uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) |
                 (uint32_t(bytes[3]) << 24));
}

int32_t HexTextToInt32(const std::string& text, bool* ok) { return HexCTextToInt32(text.c_str(), ok); }

int LowerHexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

int HexDigitValue(char c) {
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return LowerHexDigitValue(c);
}

std::unique_ptr<TBitmapPicture> HexDataBlockToBitmap(TTextFileStack* reader, const char*& cursor,
                                                     const char* prefix) {
  return BlockToPicture<TBitmapPicture>(reader, cursor, prefix, ReadBitmapFromStream);
}

std::unique_ptr<QImage> HexDataBlockToPng(TTextFileStack* reader, const char*& cursor,
                                          const char* prefix) {
  return BlockToPicture<QImage>(reader, cursor, prefix, ReadPngFromStream);
}

std::unique_ptr<TBitmapPicture> CloneBitmap(const TBitmapPicture* bitmap) {
  if (bitmap == nullptr) return nullptr;
  TEmptyIO sink;
  if (!WriteBitmapToStream(&sink, *bitmap)) return nullptr;
  const int32_t size = sink.GetPosition();
  std::string bytes(size_t(size), '\0');
  TLocalMemIO io;
  io.Attach(bytes.data(), size);
  if (!WriteBitmapToStream(&io, *bitmap)) return nullptr;
  io.Seek(0);
  auto copy = std::make_unique<TBitmapPicture>();
  if (!ReadBitmapFromStream(&io, *copy)) return nullptr;
  return copy;
}

std::string BytesToHexText(const void* bytes, int32_t count) {
  std::string text;
  if (bytes == nullptr || count <= 0) return text;
  text.resize(static_cast<size_t>(count) * 2);
  BytesToHexChars(bytes, count, text.data());
  return text;
}

void BytesToHexChars(const void* bytes, int32_t count, char* out) {
  if (bytes == nullptr || count <= 0 || out == nullptr) return;
  const auto* b = static_cast<const uint8_t*>(bytes);
  for (int32_t i = 0; i < count; ++i) ByteToHexChars(b[i], out + 2 * i);
}
