/*
 * Rewrites C source so that high bytes in plain string literals become hexadecimal escapes. A
 * state machine cuts the source into segments at each change of state, then only the plain literal
 * segments go through EscapeHighCharsText, and all are joined again. The segments follow each
 * other without gap or overlap, which is what lets the join reproduce the untouched parts exactly.
 */
#include "foundation/c_source_escapes.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/c_text_copies.h"

namespace {

// One segment of the scanned source.
struct CQuotedStringsHighCharsToCodes_Data {
  bool IsString = false;  // the contents of a plain string literal
  std::string Text;
  int32_t Length = 0;  // byte length after processing
};

enum TScanState { kCode = 0, kPlainLiteral = 1, kPrefixedLiteral = 2, kLineComment = 3, kBlockComment = 4 };

bool IsHexDigit(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsAsciiAlnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::string EscapeHighCharsText(const std::string& text, bool* changed) {
  static const char kDigits[] = "0123456789ABCDEF";
  if (changed) *changed = false;
  std::string out;
  out.reserve(text.size());
  // True while the output ends in an escape written here. A C hexadecimal escape has no fixed
  // length, so bytes C3 A9 followed by "1g" must become "\xC3\xA9\x31g".
  bool escaping = false;
  bool any = false;
  for (unsigned char c : text) {
    if (c >= 0x80 || (escaping && IsHexDigit(c))) {
      out += '\\';
      out += 'x';
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
      escaping = any = true;
    } else {
      out += static_cast<char>(c);
      escaping = false;
    }
  }
  if (!any) return text;
  if (changed) *changed = true;
  return out;
}

char* QuotedHighCharsToCodes(const char* text) {
  if (!text) return nullptr;

  std::vector<CQuotedStringsHighCharsToCodes_Data> segments;
  const size_t length = std::strlen(text);
  int state = kCode;
  size_t segStart = 0, segCount = 0;
  bool joined = false;   // the last literal was prefixed; blanks keep that
  bool escaped = false;  // the previous byte in a literal was an escaping backslash
  unsigned char prev = 0;

  // Moves segStart to the end of the closed segment, so the next one begins right there.
  auto closeSegment = [&](bool isString) {
    segments.push_back({isString, std::string(text + segStart, segCount), 0});
    segStart += segCount;
    segCount = 0;
  };

  for (size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const unsigned char next = static_cast<unsigned char>(text[i + 1]);  // 0 at the end
    const int before = state;
    size_t count = 1;
    switch (state) {
      case kCode:
        // Blanks and comments leave `joined` as it is, so in L"a" "b" the second literal counts as
        // prefixed too; other code bytes clear it.
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        } else if (c == '"') {
          state = (IsAsciiAlnum(prev) || joined) ? kPrefixedLiteral : kPlainLiteral;
          escaped = false;
        } else if (c == '/' && next == '*') {
          state = kBlockComment;
          count = 2;
        } else if (c == '/' && next == '/') {
          state = kLineComment;
          count = 2;
        } else {
          joined = false;
        }
        break;
      case kPlainLiteral:
      case kPrefixedLiteral:
        if (c == '\r' || c == '\n' || (c == '"' && !escaped)) {
          joined = state == kPrefixedLiteral;
          state = kCode;
        } else {
          // A second backslash clears the mark, so in "\\" the quote after the pair closes the
          // literal.
          escaped = c == '\\' && !escaped;
        }
        break;
      case kLineComment:
        if (c == '\r' || c == '\n') state = kCode;
        break;
      case kBlockComment:
        if (c == '*' && next == '/') {
          state = kCode;
          count = 2;
        }
        break;
    }
    // The loop's own ++i takes the last byte of a two-byte step; prev must be read after this.
    i += count - 1;
    prev = static_cast<unsigned char>(text[i]);
    segCount += count;
    // The byte that changes the state belongs to the segment being closed: x="é"; splits into x="
    // then é" then ; and the closing quote passes the escaping unchanged.
    if (state != before) closeSegment(before == kPlainLiteral);
  }
  // Text that ends inside a state still has its tail to store.
  if (segCount > 0) closeSegment(state == kPlainLiteral);

  bool changed = false;
  size_t total = 0;
  for (auto& segment : segments) {
    if (segment.IsString) {
      bool escapedAny = false;
      segment.Text = EscapeHighCharsText(segment.Text, &escapedAny);
      changed = changed || escapedAny;
    }
    segment.Length = static_cast<int32_t>(segment.Text.size());
    total += segment.Text.size();
  }
  // Nothing was escaped, so the joined text would equal the input.
  if (!changed) return AllocCTextCopy(text, true);

  char* result = static_cast<char*>(std::malloc(total + 1));
  if (!result) return nullptr;
  char* p = result;
  for (const auto& segment : segments) {
    std::memcpy(p, segment.Text.data(), segment.Text.size());
    p += segment.Text.size();
  }
  *p = 0;
  return result;
}
