/*
 * Builds a table source's columns and records from lines of text in one pass. Each line is trimmed
 * and cut into fields; the first line that yields fields fixes the columns, with the host asked
 * when there are more than two, and later ones become records. The source is cleared at the start
 * and again before a false return, so a cancelled import leaves no partial table.
 */
#include "tools/lexigrid/csv_records.h"

#include "tools/lexigrid/editor_helpers.h"
#include "tools/lexigrid/multi_table_source.h"
#include "tools/lexigrid/utf8_mem_ini_file.h"

namespace lexigrid {

namespace {

constexpr int32_t kCsvDecimals = 8;

bool IsBlank(QChar c) { return c.unicode() >= 1 && c.unicode() <= 32; }

}  // namespace

QStringList DecodeCsvLines(const QByteArray& bytes) {
  return SplitTextLines(DecodeSettingsText(bytes));
}

QStringList SplitCsvFields(const QString& line) {
  QStringList fields;
  const qsizetype n = line.size();
  qsizetype i = 0;
  while (i < n && IsBlank(line[i])) ++i;
  // Each pass consumes a character or a comma, so the loop ends even when a quote is never closed;
  // that field then runs to the end of the line. "1 , 2" gives two fields, "1,,2" three with an
  // empty one between.
  while (i < n) {
    QString field;
    if (line[i] == u'"') {
      ++i;
      while (i < n) {
        if (line[i] == u'"') {
          if (i + 1 < n && line[i + 1] == u'"') {
            field.append(u'"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field.append(line[i++]);
      }
    } else {
      while (i < n && line[i] != u',' && !IsBlank(line[i])) field.append(line[i++]);
    }
    fields.append(field);
    while (i < n && IsBlank(line[i])) ++i;
    if (i < n && line[i] == u',') {
      ++i;
      // A comma at the end still opens a field: "1,2," gives "1", "2" and an empty one.
      if (i == n) {
        fields.append(QString());
        break;
      }
      while (i < n && IsBlank(line[i])) ++i;
      if (i == n) fields.append(QString());
    }
  }
  return fields;
}

bool IsCsvHeaderLine(const QString& trimmedLine) {
  static const QString kNumberChars = QStringLiteral("0123456789\t\n\r \"'+,-.Ee");
  for (QChar c : trimmedLine)
    if (!kNumberChars.contains(c)) return true;
  return false;
}

QString DefaultCsvColumnName(bool argument, int32_t index) {
  return (argument ? QStringLiteral("x") : QStringLiteral("y")) + QString::number(index);
}

bool ReadCsvRecords(const QStringList& lines, TMultiTableSource& source, TCsvImportHost& host, QChar separator) {
  source.ClearData();
  bool columnsFixed = false;
  for (const QString& raw : lines) {
    const QString line = TrimControls(raw);
    if (line.isEmpty()) continue;
    const QStringList fields = SplitCsvFields(line);
    if (fields.isEmpty()) continue;
    if (!columnsFixed) {
      bool header = IsCsvHeaderLine(line);
      const int32_t count = static_cast<int32_t>(fields.size());
      int32_t args = 1, values = 1;
      if (count < 2) {
        host.ShowNotEnoughColumns();
        source.ClearData();
        return false;
      }
      // The answer must account for every field, because the loops below index fields[args + i]
      // with no further bound check.
      if (count > 2 && (!host.AskCsvColumns(count, args, values, header) || args < 1 || values < 1 ||
                        args + values != count)) {
        source.ClearData();
        return false;
      }
      for (int32_t i = 0; i < args; ++i)
        source.AddArgumentColumn(header ? TrimControls(fields[i]) : DefaultCsvColumnName(true, i), kCsvDecimals);
      for (int32_t i = 0; i < values; ++i)
        source.AddValueColumn(header ? TrimControls(fields[args + i]) : DefaultCsvColumnName(false, i), kCsvDecimals);
      columnsFixed = true;
      if (header) continue;
    }
    source.AddRecord();
    const int32_t record = source.RecordCount() - 1;
    const int32_t columns = source.ArgumentCount() + source.ValueCount();
    // A short line leaves its last cells empty and surplus fields are dropped. With ',' as decimal
    // separator a quoted "1,5" arrives whole and is stored as 1.5.
    for (int32_t i = 0; i < fields.size() && i < columns; ++i) {
      double value = 0.0;
      if (TryStrToDoubleLocale(TrimControls(fields[i]), separator, &value)) source.SetCell(record, i, value);
    }
  }
  return true;
}

}  // namespace lexigrid
