#include "remote/session_text.h"

#include <algorithm>

#include "foundation/comma_text.h"
#include "foundation/url_encoding.h"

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
