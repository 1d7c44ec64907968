#pragma once
// Reading the words of one item line of a picture text: whether a word
// follows at the cursor, and the next word in lower case.

#include <string>

class TTextFileStack;

inline bool GraphLineHasWord(const char* cursor) { return cursor != nullptr && *cursor != '\0'; }
// The next word of the line, lower-cased (ASCII).
std::string NextGraphWord(TTextFileStack& reader, const char*& cursor);
// A word read already, lower-cased (ASCII).
std::string NextGraphWordOf(const std::string& word);
// The next value of the line, unescaped.
std::string NextGraphValue(TTextFileStack& reader, const char*& cursor);
