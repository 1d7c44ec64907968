#pragma once
// The delimited-text rules of CSV tables. Splitting follows the lenient
// rules of the class library's string lists: fields end at the delimiter
// and also at blanks and control characters outside quotes; a field in
// quote characters may hold delimiters, blanks and line breaks, and a
// doubled quote character inside it stands for one. Joining quotes a cell
// (doubling the quote characters inside) when it holds a blank, a control
// character, the quote character or the delimiter. A text ends at its
// first NUL byte.

#include <string>
#include <string_view>
#include <vector>

struct TCsvDelimiters {
  char Quote = '"';
  char Delimiter = ',';
};

// The fields of one record, in order.
std::vector<std::string> SplitCsvRecord(std::string_view text, const TCsvDelimiters& marks);
// The record's text; a record of one empty cell is two quote characters.
std::string JoinCsvRecord(const std::vector<std::string>& cells, const TCsvDelimiters& marks);
// True when the text leaves a quoted field open (it holds an odd number of
// quote characters): the record goes on in the next line.
bool CsvRecordOpen(std::string_view text, char quote);

// Gathers the records of a sequence of lines: a line that leaves a quoted
// field open takes the following lines, each after CR LF, until the field
// is closed or the lines end. Empty lines outside a record are skipped.
class TCsvRecordReader {
 public:
  // `lines` stays the caller's.
  explicit TCsvRecordReader(const std::vector<std::string>* lines = nullptr, char quote = '"')
      : lines_(lines), quote_(quote) {}
  void Restart() { next_ = 0; }
  void SetQuote(char quote) { quote_ = quote; }
  // The next record; false at the end of the lines.
  bool Next(std::string& record);

 private:
  const std::vector<std::string>* lines_;
  char quote_;
  size_t next_ = 0;
};

// Splits a text at CR, LF and CR LF.
std::vector<std::string> SplitCsvTextLines(std::string_view text);
