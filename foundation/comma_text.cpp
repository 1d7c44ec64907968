/*
 * Converts lists of strings to comma text or line text and back. The comma reader walks a
 * 0-terminated buffer and relies on that 0 to stop each of its loops, while the line reader works
 * by index and length.
 */
#include "foundation/comma_text.h"

namespace {

// Excludes 0, or skipping blanks would run past the end of the text.
bool IsListBlank(char c) { return c != 0 && static_cast<unsigned char>(c) <= ' '; }

bool NeedsQuotes(const std::string& item) {
  for (char c : item) {
    if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == ',') return true;
  }
  return false;
}

}  // namespace

std::string StringsToCommaText(const std::vector<std::string>& items) {
  // Without the quotes this list would read back as an empty one.
  if (items.size() == 1 && items[0].empty()) return "\"\"";
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += ',';
    const std::string& item = items[i];
    if (!NeedsQuotes(item)) {
      out += item;
      continue;
    }
    out += '"';
    for (char c : item) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  return out;
}

std::vector<std::string> CommaTextToStrings(const std::string& text) {
  std::vector<std::string> items;
  const char* p = text.c_str();
  while (IsListBlank(*p)) ++p;
  while (*p) {
    std::string item;
    if (*p == '"') {
      ++p;
      while (*p) {
        if (*p == '"') {
          // A quote followed by another stands for one quote in the item; a single one closes it.
          if (p[1] != '"') {
            ++p;
            break;
          }
          ++p;
        }
        item += *p++;
      }
    } else {
      while (static_cast<unsigned char>(*p) > ' ' && *p != ',') item += *p++;
    }
    items.push_back(std::move(item));
    while (IsListBlank(*p)) ++p;
    if (*p == ',') {
      // The loop ends after a final comma, so its empty item is added here: "a," gives "a" and "".
      // For ",a" the loop itself stores the leading empty item.
      if (p[1] == 0) items.emplace_back();
      do ++p;
      while (IsListBlank(*p));
    }
  }
  return items;
}

std::string StringsToLineText(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += item + "\r\n";
  return out;
}

std::vector<std::string> LineTextToStrings(const std::string& text) {
  std::vector<std::string> items;
  const size_t n = text.size();
  size_t start = 0;
  while (start < n) {
    size_t end = start;
    while (end < n && text[end] != '\r' && text[end] != '\n') ++end;
    items.push_back(text.substr(start, end - start));
    // CR LF must count as one break, or every such line would be followed by an empty item.
    if (end < n && text[end] == '\r') {
      ++end;
      if (end < n && text[end] == '\n') ++end;
    } else if (end < n) {
      ++end;
    }
    start = end;
  }
  return items;
}
