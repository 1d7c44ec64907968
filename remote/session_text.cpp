#include "remote/session_text.h"

#include <algorithm>

#include "foundation/comma_text.h"
#include "foundation/url_encoding.h"
#include "platform/native_file_names.h"

namespace {

std::string DecodeSessionItem(const std::string& item, bool convert) {
  std::string text = UrlDecodeText(item);
  return convert ? CopyUtf8String(text) : text;
}

}  // namespace

std::string SplitSessionText(const std::string& text, bool convert, std::vector<std::string>* items,
                             int first) {
  if (text.empty()) return std::string();
  const std::vector<std::string> parts = CommaTextToStrings(text);
  const size_t head = std::min<size_t>(parts.size(), size_t(std::max(first, 0)));
  if (items) {
    items->clear();
    for (size_t i = 0; i < head; ++i) items->push_back(DecodeSessionItem(parts[i], convert));
  }
  std::string rest;
  for (size_t i = head; i < parts.size(); ++i) {
    if (i > head) rest += '\n';
    rest += DecodeSessionItem(parts[i], convert);
  }
  return rest;
}

std::string JoinSessionText(const std::string& text, bool convert) {
  if (text.empty()) return std::string();
  const auto encode = [&](const std::string& line) {
    return UrlEncodeText(convert ? CopyUtf8String(line) : line, false, false);
  };
  if (text.find_first_of("\r\n") == std::string::npos) return encode(text);
  std::string joined;
  size_t start = 0;
  bool firstLine = true;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    if (!firstLine) joined += ',';
    joined += encode(text.substr(start, end - start));
    firstLine = false;
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return joined;
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

QString SessionFileNameValue(const QString& name) {
  static const char kDigits[] = "0123456789ABCDEF";
  QString value;
  value.reserve(name.size());
  for (const QChar c : name) {
    const char16_t u = c.unicode();
    // A kept byte of the name (U+DC80..U+DCFF) and the escape mark.
    const int byte = u == u'%' ? 0x25 : (u >= 0xDC80 && u <= 0xDCFF) ? int(u - 0xDC00) : -1;
    if (byte < 0) {
      value += c;
      continue;
    }
    value += u'%';
    value += QLatin1Char(kDigits[byte >> 4]);
    value += QLatin1Char(kDigits[byte & 15]);
  }
  return value;
}

QString SessionFileNameFromValue(const QString& value) {
  const QByteArray text = value.toUtf8();
  QByteArray bytes;
  bytes.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      bytes += char(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
      continue;
    }
    bytes += text[i];
  }
  return FileNameFromNative(bytes);
}
