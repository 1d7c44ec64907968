/*
 * Turns delimited text into cells and back in separate steps: text is cut into lines, the record
 * reader joins lines while a quoted field is open, and the splitter cuts one record into cells.
 * Joining quotes whatever the splitter would otherwise break up. The reader must use the same
 * quote character as the splitter, or records end in the wrong place.
 */
#include "helper_objects/csv_delimited_text.h"

namespace {

// Blanks and control characters (1 to 32) separate unquoted fields.
bool IsCsvBlank(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 1 && u <= ' ';
}

}  // namespace

std::vector<std::string> SplitCsvRecord(std::string_view text, const TCsvDelimiters& marks) {
  const size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  std::vector<std::string> cells;
  const size_t n = text.size();
  size_t p = 0;
  while (p < n && IsCsvBlank(text[p])) ++p;
  while (p < n) {
    std::string cell;
    if (text[p] == marks.Quote) {
      ++p;
      while (p < n) {
        if (text[p] == marks.Quote) {
          if (p + 1 < n && text[p + 1] == marks.Quote) {
            cell += marks.Quote;
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        cell += text[p++];
      }
    } else {
      // An unquoted field may be empty here: "a,,b" gives "a", "" and "b". A quote character after
      // the first position is ordinary text.
      const size_t start = p;
      while (p < n && !IsCsvBlank(text[p]) && text[p] != marks.Delimiter) ++p;
      cell.assign(text.substr(start, p - start));
    }
    cells.push_back(std::move(cell));
    while (p < n && IsCsvBlank(text[p])) ++p;
    if (p < n && text[p] == marks.Delimiter) {
      // A delimiter at the very end still opens one more (empty) field.
      if (p + 1 == n) cells.emplace_back();
      ++p;
      while (p < n && IsCsvBlank(text[p])) ++p;
    }
  }
  return cells;
}

std::string JoinCsvRecord(const std::vector<std::string>& cells, const TCsvDelimiters& marks) {
  // Without the quotes this record would be an empty line, which the record reader skips.
  if (cells.size() == 1 && cells[0].empty()) return std::string(2, marks.Quote);
  std::string out;
  for (size_t i = 0; i < cells.size(); ++i) {
    const std::string& cell = cells[i];
    if (i > 0) out += marks.Delimiter;
    bool quote = false;
    for (char c : cell) {
      if (c == '\0') break;
      if (IsCsvBlank(c) || c == marks.Quote || c == marks.Delimiter) {
        quote = true;
        break;
      }
    }
    if (!quote) {
      out += cell;
      continue;
    }
    // The cell a"b becomes "a""b", which the splitter turns back into a"b.
    out += marks.Quote;
    for (char c : cell) {
      if (c == marks.Quote) out += marks.Quote;
      out += c;
    }
    out += marks.Quote;
  }
  return out;
}

// A doubled quote flips the state twice and so leaves it unchanged; no special case is needed.
bool CsvRecordOpen(std::string_view text, char quote) {
  bool open = false;
  for (char c : text)
    if (c == quote) open = !open;
  return open;
}

bool TCsvRecordReader::Next(std::string& record) {
  if (!lines_) return false;
  const std::vector<std::string>& lines = *lines_;
  while (next_ < lines.size() && lines[next_].empty()) ++next_;
  if (next_ >= lines.size()) return false;
  record = lines[next_++];
  bool open = CsvRecordOpen(record, quote_);
  // While a field is open, a line with an odd number of quotes closes it and an even number keeps
  // it open. Empty lines in between are kept as part of the field.
  while (open && next_ < lines.size()) {
    const std::string& line = lines[next_++];
    record += "\r\n";
    record += line;
    if (CsvRecordOpen(line, quote_)) open = false;
  }
  return true;
}

// A line break at the very end opens no further line, but one in the middle can leave an empty
// line: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> SplitCsvTextLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < n) lines.emplace_back(text.substr(start));
  return lines;
}
