#pragma once
// CSV record files, read only: one record a line, numbers separated by
// commas or blanks (the class library's comma-text rules: a field in double
// quotes may hold commas and blanks, "" inside stands for one quote, a
// semicolon separates nothing). The first line with fields fixes the
// columns; it holds the column names when any of its characters is other
// than a digit, a blank or tab, a quote, '+', ',', '-', '.', 'E' or 'e'.
//
// An empty field, or one that holds no number, leaves its cell empty
// (EmptyValue) instead of inventing a 0 that generation would take for a
// sample.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace lexigrid {

class TMultiTableSource;

// The lines of a CSV file's bytes: a byte-order mark decides the encoding;
// without one UTF-8 when valid, else the legacy code page. Lines end with
// CR LF, LF or CR.
QStringList DecodeCsvLines(const QByteArray& bytes);
// The fields of one (trimmed) line.
QStringList SplitCsvFields(const QString& line);
bool IsCsvHeaderLine(const QString& trimmedLine);
// "x" or "y" and the column's index within its group.
QString DefaultCsvColumnName(bool argument, int32_t index);

// What reading asks of its caller.
class TCsvImportHost {
 public:
  virtual ~TCsvImportHost() = default;
  // The first line holds `fieldCount` > 2 fields: the numbers of argument
  // and value columns and whether the line holds their names. False
  // cancels the import.
  virtual bool AskCsvColumns(int32_t fieldCount, int32_t& argCount, int32_t& valueCount, bool& hasHeader) = 0;
  // The first line holds fewer than two fields.
  virtual void ShowNotEnoughColumns() = 0;
};

// Clears the source's columns and records and reads the lines into it; the
// numbers follow the user's decimal separator `separator`. False (columns
// and records cleared again) when the first line has fewer than two fields
// or the column question fails.
bool ReadCsvRecords(const QStringList& lines, TMultiTableSource& source, TCsvImportHost& host, QChar separator);

}  // namespace lexigrid
