/*
 * Writes indented lines, line breaks and long quoted values to a stream, stopping at the first
 * write that fails. Nothing here takes back what was written before a failure. WriteLongTextLine
 * builds each line in memory, escapes its piece with EscapeTextValue and passes it to
 * IOWriteIndentedLine, which adds the blanks and the line end.
 */
#include "foundation/text_line_writers.h"

#include "foundation/base_io.h"
#include "foundation/text_keywords.h"

namespace {

constexpr char kCrLf[] = "\r\n";

bool WriteBlanks(TBaseIO* stream, int32_t count) {
  static const char kBlanks[64] = {
      ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
      ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
      ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
      ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  // A count of 150 goes out as 64, 64 and 22 blanks.
  while (count > 0) {
    const int32_t n = count < 64 ? count : 64;
    if (!stream->Write(kBlanks, n)) return false;
    count -= n;
  }
  return true;
}

// Write takes a 32-bit count, so larger blocks go out in several pieces that each fit one.
bool WriteBytes(TBaseIO* stream, const char* bytes, size_t count) {
  while (count > 0) {
    const int32_t n = count > 0x40000000 ? 0x40000000 : static_cast<int32_t>(count);
    if (!stream->Write(bytes, n)) return false;
    bytes += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

}  // namespace

bool IOWriteIndentedLine(TBaseIO* stream, const std::string& text, int32_t indentation) {
  return WriteBlanks(stream, indentation) && WriteBytes(stream, text.data(), text.size()) &&
         stream->Write(kCrLf, 2);
}

bool IOWriteIndentedChars(TBaseIO* stream, const char* bytes, int32_t count, int32_t indentation) {
  if (!WriteBlanks(stream, indentation)) return false;
  if (count > 0 && bytes && !stream->Write(bytes, count)) return false;
  return stream->Write(kCrLf, 2);
}

bool IOWriteIndented(TBaseIO* stream, const std::string& text, int32_t indentation) {
  return WriteBlanks(stream, indentation) && WriteBytes(stream, text.data(), text.size());
}

bool IOWriteLineBreak(TBaseIO* stream) { return stream->Write(kCrLf, 2); }

// "a", two LFs and "b" give "a", one CR LF and "b". Breaks at the very start of the text still
// write one CR LF.
bool IOWriteTextLines(TBaseIO* stream, const std::string& text) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    size_t j = i;
    while (j < n && !IsBreak(text[j])) ++j;
    if (j > i && !WriteBytes(stream, text.data() + i, j - i)) return false;
    if (j < n) {
      if (!stream->Write(kCrLf, 2)) return false;
      while (j < n && IsBreak(text[j])) ++j;
    }
    i = j;
  }
  return true;
}

bool IOWriteErrorMark(TBaseIO* stream) {
  static const char kMark[] = "\r\n; $$$$ WRITE ERROR\r\n";
  return stream->Write(kMark, static_cast<int32_t>(sizeof kMark - 1));
}

namespace {

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

bool WriteLongTextLine(TBaseIO* stream, const std::string& text, const std::string& first,
                       int32_t indentation, int32_t extra) {
  const int64_t firstLength = static_cast<int64_t>(first.size());
  int64_t limit = 100;
  if (firstLength + indentation > 80) limit = firstLength + indentation + 20;
  std::string line = first;
  int64_t used = firstLength;
  const size_t size = text.size();
  size_t pos = 0;
  for (;;) {
    // Room counts unescaped bytes and leaves out the quotes, added backslashes and closing "+".
    // With a first text of 10 bytes and an indentation of 4 it is 100 - 10 - 4 = 86.
    const int64_t room = limit - used - indentation;
    size_t end = pos;
    // An LF that opens a piece does not end it: "a", LF, LF, "b" is cut into "a" LF and LF "b".
    while (static_cast<int64_t>(end - pos) < room && end < size &&
           (text[end] != '\n' || end == pos))
      ++end;
    if (end < size) {
      // Taking this byte also keeps the loop moving when deep indentation leaves no room at all.
      ++end;  // the line break, or the byte at the length limit
      // Never split a character: the reader converts every line on its own.
      if (end < size && IsUtf8Continuation(text[end])) {
        size_t lead = end;
        while (lead > pos && IsUtf8Continuation(text[lead])) --lead;
        // Normally the cut moves back to the start of the split character. If that character opens
        // the piece, it is taken whole instead, so a piece is never empty while text remains.
        if (lead > pos) {
          end = lead;
        } else {
          while (end < size && IsUtf8Continuation(text[end])) ++end;
        }
      }
    }
    // An empty text ends here at once and still writes one line, with an empty pair of quotes
    // after the first text.
    const bool ended = end >= size;
    line += EscapeTextValue(text.substr(pos, end - pos), true);
    if (!ended) line += KwJoin;
    if (!IOWriteIndentedLine(stream, line, indentation)) return false;
    if (ended) return true;
    // The extra blanks are added once, after the first line, and then stay for all further lines.
    if (pos == 0) indentation += extra;
    line = KwJoin;
    used = 1;
    pos = end;
  }
}
