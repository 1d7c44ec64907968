#include "foundation/text_line_writers.h"

#include "foundation/base_io.h"

namespace {

constexpr char kCrLf[] = "\r\n";

bool WriteBlanks(TBaseIO* stream, int32_t count) {
  static const char kBlanks[64] = {
      ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
      ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
      ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
      ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  while (count > 0) {
    const int32_t n = count < 64 ? count : 64;
    if (!stream->Write(kBlanks, n)) return false;
    count -= n;
  }
  return true;
}

bool WriteBytes(TBaseIO* stream, const char* bytes, size_t count) {
  while (count > 0) {
    const int32_t n = count > 0x40000000 ? 0x40000000 : static_cast<int32_t>(count);
    if (!stream->Write(bytes, n)) return false;
    bytes += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

}  // namespace

bool IOWriteIndentedLine(TBaseIO* stream, const std::string& text, int32_t indentation) {
  return WriteBlanks(stream, indentation) && WriteBytes(stream, text.data(), text.size()) &&
         stream->Write(kCrLf, 2);
}

bool IOWriteIndentedChars(TBaseIO* stream, const char* bytes, int32_t count, int32_t indentation) {
  if (!WriteBlanks(stream, indentation)) return false;
  if (count > 0 && bytes && !stream->Write(bytes, count)) return false;
  return stream->Write(kCrLf, 2);
}

bool IOWriteIndented(TBaseIO* stream, const std::string& text, int32_t indentation) {
  return WriteBlanks(stream, indentation) && WriteBytes(stream, text.data(), text.size());
}

bool IOWriteLineBreak(TBaseIO* stream) { return stream->Write(kCrLf, 2); }

bool IOWriteTextLines(TBaseIO* stream, const std::string& text) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    size_t j = i;
    while (j < n && !IsBreak(text[j])) ++j;
    if (j > i && !WriteBytes(stream, text.data() + i, j - i)) return false;
    if (j < n) {
      if (!stream->Write(kCrLf, 2)) return false;
      while (j < n && IsBreak(text[j])) ++j;
    }
    i = j;
  }
  return true;
}

bool IOWriteErrorMark(TBaseIO* stream) {
  static const char kMark[] = "\r\n; $$$$ WRITE ERROR\r\n";
  return stream->Write(kMark, static_cast<int32_t>(sizeof kMark - 1));
}
