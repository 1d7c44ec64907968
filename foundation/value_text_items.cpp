#include "foundation/value_text_items.h"

namespace {

bool IsItemSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool ScanValueItem(std::string_view text, size_t& start, size_t& end, int32_t& count) {
  size_t i = 0;
  while (i < text.size() && IsItemSpace(text[i])) ++i;
  start = i;
  end = i;
  count = 0;

  int32_t braces = 0;
  int32_t brackets = 0;  // '[' and '(' together
  int32_t commas = 0;    // at the first brace level, outside brackets
  bool content = false;  // a character other than braces and white space
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (braces == 0 && brackets == 0 && (c == ',' || c == '}')) break;
    switch (c) {
      case '"': {
        content = true;
        ++i;
        while (i < text.size() && text[i] != '"') {
          if (text[i] == '\\') ++i;  // the escaped character, whatever it is
          ++i;
        }
        if (i >= text.size()) return false;  // unterminated quote
        break;
      }
      case '{':
        if (brackets > 0) return false;
        ++braces;
        break;
      case '}':
        if (brackets > 0) return false;
        --braces;
        break;
      case '[':
      case '(':
        content = true;
        ++brackets;
        break;
      case ']':
      case ')':
        if (brackets == 0) return false;
        content = true;
        --brackets;
        break;
      case ',':
        content = true;
        if (braces == 1 && brackets == 0) ++commas;
        break;
      default:
        if (!IsItemSpace(c)) content = true;
        break;
    }
  }
  end = i;
  // A brace or bracket the item opened and never closed: no value.
  if (brackets > 0 || braces > 0) return false;
  if (!content)
    count = 0;
  else if (text[start] != '{')
    count = 1;
  else
    count = commas + 1;
  return true;
}
