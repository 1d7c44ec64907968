#pragma once
// Writing keyword texts line by line into any stream: indented lines with
// CR LF ends, several-line texts, and the mark a writer leaves where writing
// an object failed. Every writer returns false at the first write that
// fails; an indentation of 0 or below writes no blanks.
//
// Writers of nested blocks pass indentation + 1 to their children while the
// indentation is 0 or above; a negative indentation is passed down unchanged
// and writes flat text.

#include <cstdint>
#include <string>

class TBaseIO;

// The indentation of a nested block's lines (a negative one stays as it is).
inline int32_t IndentDeeper(int32_t indentation) {
  return indentation < 0 ? indentation : indentation + 1;
}

// The text reader drops a byte-order mark that opens a line at its first
// column (it takes it for the mark of a text of its own) but keeps one
// after blanks: a line written again that begins with the mark must be
// written at least one blank in to read back as it was.
inline bool LineOpensWithByteOrderMark(const std::string& line) {
  return line.rfind("\xEF\xBB\xBF", 0) == 0;
}

// Blanks, the string, CR LF.
bool IOWriteIndentedLine(TBaseIO* stream, const std::string& text, int32_t indentation);
// Blanks, `count` bytes (none for 0), CR LF.
bool IOWriteIndentedChars(TBaseIO* stream, const char* bytes, int32_t count, int32_t indentation);
// Blanks and the string, no line end.
bool IOWriteIndented(TBaseIO* stream, const std::string& text, int32_t indentation);
bool IOWriteLineBreak(TBaseIO* stream);
// Every line of the text followed by CR LF: any run of CR and LF becomes one
// CR LF (so empty lines go), and a text without a final break gets none.
bool IOWriteTextLines(TBaseIO* stream, const std::string& text);
// CR LF, then the comment line "; $$$$ WRITE ERROR" and CR LF: it ends the
// broken line and is skipped when the text is read back.
bool IOWriteErrorMark(TBaseIO* stream);

// A quoted text value over as many lines as needed: the first line holds
// `first`, the first escaped and quoted piece and, when more follows, "+";
// every further line holds, after indentation + extra blanks, "+", the next
// piece and, except on the last line, "+". A line takes up to 100
// characters (the length of `first` and the indentation + 20 when they
// exceed 80); a line break in the text ends its piece. Pieces are never cut
// inside a UTF-8 character, so every line reads back on its own.
bool WriteLongTextLine(TBaseIO* stream, const std::string& text, const std::string& first,
                       int32_t indentation, int32_t extra);
