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
