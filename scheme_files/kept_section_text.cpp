#include "scheme_files/kept_section_text.h"

#include "foundation/ascii_case.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_line_writers.h"

namespace {

bool KeptLineStartsWith(const std::string& line, const char* word) {
  size_t n = 0;
  while (word[n] != '\0') {
    if (n >= line.size()) return false;
    if (AsciiLower(line[n]) != word[n]) return false;
    ++n;
  }
  return n == line.size() || line[n] == ' ' || line[n] == '\t';
}

// A kept line that begins with a byte-order mark is written one blank in,
// so that it reads back as it was kept.
int32_t KeptLineIndentation(const std::string& line, int32_t indentation) {
  return LineOpensWithByteOrderMark(line) && indentation <= 0 ? 1 : indentation;
}

}  // namespace

bool TKeptSectionText::Read(TTextFileStack& reader) {
  lines_.clear();
  lines_.emplace_back(0, reader.Line());
  // The depth of each open "begin": a block's lines stand one deeper than
  // its "begin", a nested "begin" one deeper than the line it belongs to.
  std::vector<int32_t> open;
  while (reader.NextLine(true)) {
    const std::string& line = reader.Line();
    const int32_t items = open.empty() ? 0 : open.back() + 1;
    if (KeptLineStartsWith(line, "begin")) {
      lines_.emplace_back(items + 1, line);
      open.push_back(items + 1);
    } else if (KeptLineStartsWith(line, "end")) {
      lines_.emplace_back(open.empty() ? 0 : open.back(), line);
      if (!open.empty()) open.pop_back();
      if (open.empty()) return true;
    } else if (!line.empty() && line[0] == '+') {
      lines_.emplace_back(items + 1, line);  // continuation: one deeper
    } else {
      lines_.emplace_back(items, line);
    }
  }
  // A section without its end would swallow what follows it when written
  // back: keep nothing.
  lines_.clear();
  return false;
}

bool TKeptSectionText::Write(TBaseIO* stream, int32_t level) const {
  for (const auto& [depth, text] : lines_)
    if (!IOWriteIndentedLine(stream, text,
                             KeptLineIndentation(text, level < 0 ? level : level + depth)))
      return false;
  return true;
}

TKeptSchemeSections& KeptSchemeSections() {
  static TKeptSchemeSections* sections = new TKeptSchemeSections();
  return *sections;
}
