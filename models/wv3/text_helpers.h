#pragma once
// Small text helpers of the library: blanks, words, names with numbers,
// lines of string lists, line breaks and the reserved words of generated
// model code. UTF-8 texts are std::string, UTF-16 texts QString.

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/utf_codec.h"

namespace wv3 {

// Whether `text` begins with `start` (false when either is null).
bool TextStartsWith(const char* text, const char* start);
// The UTF-8 text of one code point; the zero character gives the empty text.
std::string CharToUtf8(char32_t c);
// Past the spaces and tabs at `p` (null stays null).
const char* SkipBlanks(const char* p);
const char16_t* SkipBlanksW(const char16_t* p);

// The next word at `*cursor`: blanks skipped; a word in double quotes runs
// to the next single quote (a doubled quote stands for one) and the cursor
// ends behind it, an unclosed one takes the rest; any other word ends at
// the next space or tab, the cursor on that blank. Empty at the end.
std::string ReadBlankSeparatedWord(const char** cursor);
// The same over the bytes before `end` (a text that may hold zero bytes).
std::string ReadBlankSeparatedWord(const char** cursor, const char* end);

// "x12" -> ("x", 12); "12" -> ("", 12); "" -> ("", 0); "x" -> ("x", -1).
// A number beyond 32 bits stops at the largest 32-bit value.
void SplitTrailingNumber(const std::string& text, std::string* name, int32_t* number);

// `count` bytes from the 1-based byte `start`, clipped to the text.
inline std::string Utf8Copy(const std::string& text, int32_t start, int32_t count) {
  return Utf8SubStr(text, start, count);
}
inline bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }
inline void SetOrClearBits(uint32_t* word, uint32_t mask, bool set) {
  *word = set ? (*word | mask) : (*word & ~mask);
}
// One of the reserved words of generated code (exact comparison).
bool IsReservedWord(const std::string& name);

// Leading and trailing characters up to the blank (controls included) cut.
QString TrimControlsAndBlanks(const QString& text);
std::string TrimControlsAndBlanks(const std::string& text);

// The lines joined by LF (the list's text without CRs), trimmed.
std::string ListTextToUtf8(const QStringList& lines);
// From the line after `*index` (a negative index counts as -1), the next
// line that is not empty once trimmed: its index and trimmed text. False at
// the end of the list.
bool NextNonEmptyLine(const QStringList& lines, int* index, QString* line);
// The lines of a text as a string list takes it as its text: split at
// CR LF, LF and CR, a line break at the end giving no further line.
QStringList TextToLines(const QString& text);
// The first line not empty once trimmed, trimmed; empty when none.
QString FirstNonEmptyLine(const QStringList* lines);
std::string FirstNonEmptyLineUtf8(const QStringList* lines);

// The first two items of a comma text (items separated by commas or
// blanks, quoted with double quotes, a doubled quote standing for one); a
// missing item is empty.
void SplitCommaPair(const QString& text, QString* first, QString* second);
// Item 0 or 1 of that pair as UTF-8.
std::string CommaPairPartUtf8(const QString& text, int part);

// Upper-case hexadecimal digits, two per byte.
std::string BytesToHex(const void* bytes, size_t count);
// CR LF made LF, then every other CR removed.
std::string NormalizeLineBreaks(const std::string& text);
// CR LF made LF when the text holds a CR.
QString CrLfToLf(const QString& text);
// One space before and after unless already there; empty stays empty.
QString PadWithSpaces(const QString& text);
// One space appended unless empty or already ending with one.
QString AppendSpace(const QString& text);
inline std::string Utf8OrEmpty(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace wv3
