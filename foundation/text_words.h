#pragma once
// Word-level reading of the keyword text formats, beside the line reader:
// words of a plain text in memory (models parse their own texts with it),
// skipping a nested "begin" … "end" block of the line reader, the first word
// of a line for messages, and the geometry, fill and pen keywords that
// picture items and connections share.
//
// Words of a text (a NUL-terminated UTF-8 text read at a cursor):
// - blanks and tabs separate words;
// - a line break (CR or LF) is a word of its own, given as "\n";
// - a quoted word runs from a double quote to the next double quote not
//   escaped by a backslash (escapes are kept while scanning), or to the line
//   end or the end of the text; the quotes are not part of the word;
// - an unquoted word ends at a blank, tab, CR, LF, the end, or a "+" followed
//   by one of these (a "+" followed by anything else belongs to the word);
// - a "+" where a word would begin is a continuation mark: it is skipped and
//   toggles a mode in which line breaks are skipped, so quoted pieces joined
//   by "+" across lines read without a line-break word between them.

#include <cstdint>
#include <string>
#include <string_view>

class TDualString;
class TTextFileStack;

// The next word at `cursor`; `next` receives the cursor behind it and the
// blanks and tabs after it (behind every following blank and line break
// for a line-break word). Empty at the end of the text.
std::string NextTextWord(const char* cursor, const char** next, bool* quoted);

// A word into `result`. A quoted word is unescaped and joined with the
// words behind it while a "+" follows; the kind is then '"'. An unquoted
// word is lower-cased when asked; the kind is its first byte (0 for the end
// of the text, '\n' for a line break).
char ReadTextWord(const char* cursor, const char** next, bool lowerCase, TDualString& result);

// The same into the program's one word buffer (main thread only; each call
// replaces it).
char ReadTextWordDefault(const char* cursor, const char** next, bool lowerCase);
TDualString& TextWordBuffer();

// Skips a nested "begin" … "end" block. With `seekBegin` the reader first
// moves to the next "begin" line (stopping at the end of the text); without
// it the reader is inside the block already. The reader stops on the
// matching "end" line, so the caller's next read continues behind the block.
void SkipTextBlock(TTextFileStack& reader, bool seekBegin);

// The text up to its first blank, tab, CR or LF (leading blanks and tabs
// passed over first); a text without any of them whole.
std::string FirstWord(const std::string& text);

// Where the shape keywords store their values; any target may be null.
struct TShapeKeywordTargets {
  int32_t* Rect = nullptr;  // four values: left, top, width, height
  uint32_t* FillColor = nullptr;
  uint8_t* FillNone = nullptr;  // 1: no fill; "fill" sets 0
  uint32_t* PenColor = nullptr;
  int32_t* PenWidth = nullptr;
  uint8_t* PenStyle = nullptr;
  bool* PenScaleWidth = nullptr;
  bool* Centered = nullptr;
  bool* Diameter = nullptr;
  double* CenterX = nullptr;
  double* CenterY = nullptr;
};

// Compares `word` (exactly) with "from", "center", "size", "diameter",
// "fill", the five pen style words, "width", "scalewidth" and "color". On a
// match `recognised` is set and the keyword's values are read at the cursor
// and stored; false when a value is missing or malformed (nothing of that
// keyword is stored then). Another word changes nothing and gives true.
bool ReadShapeKeyword(bool* recognised, TTextFileStack& reader, std::string_view word,
                      const char*& cursor, const TShapeKeywordTargets& targets);
