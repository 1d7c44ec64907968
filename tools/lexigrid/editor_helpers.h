#pragma once
// Small text, number and folder helpers that Lexigrid's windows, settings
// and messages share.
//
// Numbers typed by the user or found in a CSV file follow the user's decimal
// separator; numbers shown or stored are always written with '.', whatever
// the process's C locale says.

#include <QChar>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace lexigrid {

// Lines "n=text" (CR LF, LF or CR ends a line) replace item n of `items`
// when 0 <= n < its count; the key is read by the atoi rule ("abc" is 0), a
// line with an empty key is skipped and a line without "=" empties its
// item. The list never grows or shrinks.
void ApplyIndexedLines(const QString& text, QStringList& items);
// One blank at each end where there is none; "" and texts that begin and
// end with a blank stay as they are.
QString PadWithSpaces(const QString& text);
// Lexigrid's codec (bad units become "_").
std::string UnicodeToUtf8(const QString& text);
QString Utf8ToUnicode(const std::string& text);
// The folder exists afterwards (created with its missing parents). "" and
// "/" handling: "" gives false, the root counts as existing.
bool ForceFolder(const QString& path);
// Every CR LF pair becomes LF; a lone CR stays.
QString CrLfToLf(const QString& text);
// The lines of `text` (CR LF, LF or CR ends a line); a last line without an
// end is kept when it is not empty.
QStringList SplitTextLines(const QString& text);
// The text without the characters up to U+0020 at its ends.
QString TrimControls(const QString& text);

struct TReplacePair {
  QString From;
  QString To;
};
// For each pair in order, every occurrence of From (letter case
// significant) is replaced by To, left to right, replacements not searched
// again. An empty From replaces nothing.
QString ReplacePairs(const QString& text, const std::vector<TReplacePair>& pairs);

// The C library's wcstod rule with '.' as the decimal point: leading white
// space skipped, the longest leading number taken, the rest ignored. False
// (and 0) when no number leads the text.
bool LeadingNumber(const QString& text, double* value);
// The number of a text typed with the user's decimal separator `separator`:
// with '.', LeadingNumber; otherwise, when the text holds the separator,
// the whole trimmed text must be a number written with it; else
// LeadingNumber. False (and 0) when that gives no number.
bool TryStrToDoubleLocale(const QString& text, QChar separator, double* value);
// The same, 0.0 when nothing parses.
double StrToDoubleLocale(const QString& text, QChar separator);
// With the user's separator (QLocale's decimal point).
double StrToDoubleLocale(const QString& text);
QChar UserDecimalSeparator();

// "%.*lf": fixed-point, exactly `decimals` digits after a '.'.
QString FormatFixed(double value, int decimals);

}  // namespace lexigrid
