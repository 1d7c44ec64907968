#pragma once
// Small text operations that many parts share: repeating, quoting, framing
// with blanks, cutting and splitting, comparing C texts and byte blocks,
// searching several texts at once, indexed lines into a string list, a flag
// from a name=value list and a percentage text. A null C text counts as
// empty unless said otherwise.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <string>

// `count` copies of the byte; empty for a count of 0 or less.
std::string RepeatChar(char c, int32_t count);
// The text between two quote characters, each quote inside doubled; a quote
// of 0 means the double quote.
QString QuoteText(const QString& text, char16_t quote = 0);
// " " before the text unless it begins with one and after it unless it ends
// with one; an empty text stays empty.
QString PadWithBlanks(const QString& text);
// `count` characters from the 1-based `start`: a start below 1 counts as 1,
// a start beyond the end or a count below 1 gives an empty text, and the
// count is cut at the end.
QString SubStringCopy(const QString& text, int32_t start, int32_t count);
// The text when it has at most `n` bytes, else its first `n` bytes and
// "...": a character the cut would split is left out whole, so the result
// stays UTF-8. A negative `n` counts as 0.
std::string Utf8Ellipsis(const std::string& text, int32_t n);
// When n is less than the length: left = the first n characters, right = the
// rest; otherwise left = the text and right is empty.
void SplitAt(const QString& text, QString& left, QString& right, int32_t n);
int32_t CountChar(const char* text, char c);
// Blanks (not tabs) at the start.
int32_t CountLeadingBlanks(const std::string& text);
// Both null, or both non-null with the same bytes.
bool SameCText(const char* a, const char* b);
// A null first block equals only a null second block (lengths not compared);
// otherwise both non-null, equal lengths and equal bytes.
bool SameBytes(const void* a, int32_t lengthA, const void* b, int32_t lengthB);
// True when the list is null or empty or every entry occurs in the text
// (case-sensitive).
bool ContainsAllStrings(const QString& text, const QStringList* list);
// The smallest 1-based byte position at which any of the listed texts occurs
// in `text` (0 when none; minus 1 with `zeroBased`). `index` (may be null)
// gets the list index of that text, -1 when none; a tie keeps the earlier
// entry. `list` ends with a null entry; empty entries never match.
int32_t FindEarliestOf(bool zeroBased, int32_t* index, const char* text, const char* const* list);
int32_t FindEarliestOf(bool zeroBased, int32_t* index, const char* text,
                       std::initializer_list<const char*> list);
// "+" + the text when it is not empty.
std::string PlusPrefixed(const std::string& text);
// UTF-8 string of a UTF-8 C text; empty for null.
std::string CTextToUtf8(const char* text);
std::string Utf8OfCText(const char* text);
// UTF-16 string of a UTF-16 C text; empty for null.
QString WideToString(const char16_t* text);
// 1, 2 or 4: the lowest of those bits that is set; 0 when none is.
int32_t LowestFlag(uint32_t flags);
// The value of the entry name=value (name without regard to case), trimmed,
// read as an integer: true when not 0. The default when the list is null or
// the value is empty.
bool StringsBoolValue(const QStringList* list, const QString& name, bool def);
// Lines "index=text" replace list entries: an index within the list replaces
// that entry; an index at or beyond the end, with `grow`, first pads the list
// with empty entries. The index is the number the part before "=" begins
// with (0 when it begins with none); a line without "=" is all index and
// gives an empty text. Lines with nothing before "=", negative indexes and
// indexes beyond a sane list size are ignored.
void PutIndexedLines(const std::string& text, QStringList& list, bool grow);
// Above 50 the integer part and "%" ("99%"); otherwise at most two
// decimals and "%" ("12.5%").
QString PercentText(double x);
