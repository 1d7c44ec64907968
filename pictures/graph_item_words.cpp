/*
 * Splits the words and values of an item line for the picture readers, moving the caller's cursor
 * forward through the text reader. Words are lower-cased for comparison with the keywords, while
 * values keep their case because they can be variable names.
 */
#include "pictures/graph_item_words.h"

#include "foundation/ascii_case.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"

std::string NextGraphWord(TTextFileStack& reader, const char*& cursor) {
  return AsciiLower(std::string(reader.ReadWordView(cursor)));
}

std::string NextGraphValue(TTextFileStack& reader, const char*& cursor) {
  return UnescapeTextValue(reader.ReadValue(cursor));
}

bool ReadGraphAltColor(TTextFileStack& reader, const char*& cursor, uint32_t* color) {
  const char* before = cursor;
  // Remembered because reading a value can move the reader to another line, after which the saved
  // cursor must not be used again.
  const int32_t line = reader.LineNumber();
  if (reader.ReadColor(cursor, color)) return true;
  // One word is passed over. A value continued on the next lines has been
  // read past already, and the line the cursor was in is gone.
  if (reader.LineNumber() == line) {
    cursor = before;
    reader.SkipWord(cursor);
  }
  return false;
}

// Skips leading spaces and stops at the first character that is no digit: "12ab" gives 12, "-5"
// gives 0.
uint32_t GraphUnsignedOfText(const std::string& text) {
  const char* p = text.c_str();
  while (*p == ' ') ++p;
  if (*p < '0' || *p > '9') return 0;
  uint64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + uint64_t(*p - '0');
    // Tested after each digit, so the 64-bit value cannot overflow however long the number is;
    // "4294967296" gives 4294967295.
    if (value > 0xFFFFFFFFull) return 0xFFFFFFFFu;
  }
  return uint32_t(value);
}

std::string NextGraphWordOf(const std::string& word) { return AsciiLower(word); }

bool TGraphBindingWords::Read(const std::string& word, TTextFileStack& reader,
                              const char*& cursor) {
  if (word == Kw_xvar) {
    XName = NextGraphValue(reader, cursor);
  } else if (word == Kw_yvar) {
    YName = NextGraphValue(reader, cursor);
  } else if (word == Kw_colorvar) {
    ColorName = NextGraphValue(reader, cursor);
  } else if (word == Kw_left || word == Kw_hcenter || word == Kw_right) {
    XAnchor = word == Kw_left ? 0 : word == Kw_hcenter ? 1 : 2;
  } else if (word == Kw_up || word == Kw_vcenter || word == Kw_down) {
    YAnchor = word == Kw_up ? 3 : word == Kw_vcenter ? 4 : 5;
  } else {
    return false;
  }
  return true;
}
