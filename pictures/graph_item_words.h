#pragma once
// Reading the words of one item line of a picture text: whether a word
// follows at the cursor, and the next word in lower case.

#include <cstdint>
#include <string>

class TTextFileStack;

inline bool GraphLineHasWord(const char* cursor) { return cursor != nullptr && *cursor != '\0'; }
// The next word of the line, lower-cased (ASCII).
std::string NextGraphWord(TTextFileStack& reader, const char*& cursor);
// A word read already, lower-cased (ASCII).
std::string NextGraphWordOf(const std::string& word);
// The next value of the line, unescaped.
std::string NextGraphValue(TTextFileStack& reader, const char*& cursor);
// The value of "altcol" in a line or polygon: false for a value that is no
// colour, which is passed over (`color` untouched).
bool ReadGraphAltColor(TTextFileStack& reader, const char*& cursor, uint32_t* color);
// A decimal unsigned value ("transid"): no number gives 0, an overflow the
// largest value.
uint32_t GraphUnsignedOfText(const std::string& text);

// The binding words of an item line: the size variables with their anchors
// and the colour variable. The alternative colour and its condition are
// read by each item, whose rules for them differ.
struct TGraphBindingWords {
  std::string XName;
  std::string YName;
  std::string ColorName;
  uint8_t XAnchor = 0;  // 0 left, 1 centre, 2 right
  uint8_t YAnchor = 3;  // 3 top, 4 centre, 5 bottom
  // Takes "xvar", "yvar" and "colorvar" with their values and the six
  // anchor words; false for any other word (nothing read then).
  bool Read(const std::string& word, TTextFileStack& reader, const char*& cursor);
};
