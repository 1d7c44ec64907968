/*
 * Keeps a label's trimmed text and cuts it into line ranges. The ranges are offsets into that
 * text, so both have to change together, as in SetText and Clear.
 */
#include "connections/conn_user_text.h"

#include "foundation/utf_codec.h"

namespace {

// Leading and trailing bytes up to and including blank (control characters
// and blanks) removed; bytes of multi-byte characters are all above it.
std::string TrimLabelText(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return text.substr(first, last - first);
}

}  // namespace

void TConnUserText::Clear() {
  Lines.clear();
  Lines.shrink_to_fit();
  Text.SetUtf8(std::string());
}

void TConnUserText::SetText(const std::string& utf8) {
  Clear();
  const std::string text = TrimLabelText(utf8);
  Text.SetUtf8(text);
  // Without this return the loop would store one empty line for an empty text.
  if (text.empty()) return;
  int32_t start = 0;
  // Runs one step past the last byte so that the final line, which no LF ends, is stored too:
  // "ab\n\nc" gives start and length 0/2, 3/0 and 4/1.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\n') continue;
    TLine line;
    line.Start = start;
    line.Length = static_cast<int32_t>(i) - start;
    Lines.push_back(line);
    start = static_cast<int32_t>(i) + 1;
  }
}

std::string TConnUserText::LineText(int32_t line) const {
  if (line < 0 || line >= LineCount()) return std::string();
  const TLine& l = Lines[static_cast<size_t>(line)];
  return Utf8SubStr(Text.RawUtf8(), l.Start + 1, l.Length);
}
