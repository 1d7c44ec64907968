#pragma once
// Path texts that name a value inside a block's variables: variable and
// field names separated by '.', matrix indices in square brackets or
// parentheses, one number for a one-index array or row and column separated
// by ','. Examples: x, s.a, m[2,3], v[4], s.m[1,1].f.

#include <cstdint>
#include <string>

// The number of index ints a path needs: one per '.', two per '(' or '[',
// plus one unless the path starts with '(' or '['; 0 for an empty path.
int32_t PathElementCount(const std::string& path);
int32_t PathElementCount(const char* path);

// The head is the text up to the first '.', '(' or '[' (or the end); the
// rest starts after a '.', or at the bracket.
void SplitPathHead(const std::string& path, std::string& head, std::string& rest);

// The head name and the selectors behind it: the head ends at the first
// "(", "." or "["; a leading "." of the rest is dropped. A path without any
// of them, or starting with one, is all head: ".x" gives ".x" and "".
// Either output may be null.
void SplitVarPath(const std::string& path, std::string* head, std::string* rest);

// The path starts with the first `length` bytes of the name (the whole name
// for -1) followed by the end of the text, a blank or one of "()[].".
bool PathStartsWithName(const char* name, const char* path, int32_t length = -1);

// Every "[" … "]" keeps its brackets and loses its contents ("m[1,2].x[3]"
// gives "m[].x[]"); an unclosed "[" drops the rest and gets its "]".
std::string EmptyBracketIndices(const std::string& path);

// The text from the 1-based position on; empty when the text is shorter.
std::string TailFrom(const std::string& text, int32_t position);

// For a text with a name, then '(' or '[' and a decimal number: the name,
// the bracket character, the number and the text after the number. False
// when the text has no bracket.
bool SplitIndexedName(const std::string& text, std::string& name, char& bracket,
                      int32_t& number, std::string& after);

// The part from the first '(' or '[' through the next ')' or ']' (or the
// end of the text); false when there is no bracket.
bool IndexPartOf(const std::string& text, std::string& part);

// The decimal value at the start of `text` (leading blanks and a sign
// allowed, as the C conversion reads it; 0 when there is none) and, in
// `end`, the position after the blanks and digits that follow the start.
int32_t ParseIntSkipBlanks(const char* text, const char** end);
