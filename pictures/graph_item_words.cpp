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
