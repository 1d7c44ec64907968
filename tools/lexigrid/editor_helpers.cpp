/*
 * Holds the text, number and folder routines that the editor's other code calls; they keep no
 * state between calls. Number reading is layered: ParsePrefix does the conversion on ASCII bytes,
 * LeadingNumber feeds it the start of a text, and TryStrToDoubleLocale chooses between that
 * lenient reading and a strict one for texts that contain the user's separator. Parsing and
 * formatting go through from_chars and to_chars, which ignore the C locale.
 */
#include "tools/lexigrid/editor_helpers.h"

#include <QDir>
#include <QLocale>

#include <charconv>
#include <cmath>

#include "foundation/leading_decimal.h"
#include "tools/common/link_safe_files.h"
#include "tools/lexigrid/utf_conversion.h"

namespace lexigrid {

QStringList SplitTextLines(const QString& text) {
  QStringList lines;
  QString line;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\r' || c == u'\n') {
      lines.append(line);
      line.clear();
      // The LF of a CR LF pair is skipped so that the pair ends one line, not two; "a\n\nb" still
      // gives an empty line in the middle.
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      line.append(c);
    }
  }
  if (!line.isEmpty()) lines.append(line);
  return lines;
}

QString TrimControls(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin].unicode() <= 32) ++begin;
  while (end > begin && text[end - 1].unicode() <= 32) --end;
  return text.mid(begin, end - begin);
}

namespace {

bool IsCSpace(QChar c) { return c == u' ' || (c.unicode() >= 9 && c.unicode() <= 13); }

// std::from_chars over the leading number of `bytes` (a '+' sign allowed).
bool ParsePrefix(const std::string& bytes, size_t start, double* value, size_t* used) {
  // Reads an optional sign and the longest number after it; `used` counts bytes from the beginning
  // of the string, sign included, so a caller can tell whether anything was left over. On false
  // neither output is written.
  size_t pos = start;
  bool negative = false;
  if (pos < bytes.size() && (bytes[pos] == '+' || bytes[pos] == '-')) {
    negative = bytes[pos] == '-';
    ++pos;
  }
  // from_chars takes no sign of its own after ours.
  if (pos < bytes.size() && (bytes[pos] == '+' || bytes[pos] == '-')) return false;
  double parsed = 0.0;
  const char* begin = bytes.data() + pos;
  const char* end = bytes.data() + bytes.size();
  const auto result = std::from_chars(begin, end, parsed, std::chars_format::general);
  if (result.ec == std::errc::invalid_argument || result.ptr == begin) return false;
  if (result.ec == std::errc::result_out_of_range) {
    // strtod's answer: HUGE_VAL on overflow, 0 on underflow.
    const std::string digits(begin, result.ptr);
    const size_t e = digits.find_first_of("eE");
    // from_chars leaves the value untouched when it is out of range, so the exponent's sign picks
    // the result: "1e-999" gives 0 and "1e999" gives HUGE_VAL.
    parsed = e != std::string::npos && e + 1 < digits.size() && digits[e + 1] == '-' ? 0.0 : HUGE_VAL;
  }
  *value = negative ? -parsed : parsed;
  *used = static_cast<size_t>(result.ptr - bytes.data());
  return true;
}

}  // namespace

void ApplyIndexedLines(const QString& text, QStringList& items) {
  if (text.isEmpty()) return;
  for (const QString& line : SplitTextLines(text)) {
    const std::string bytes = UnicodeToUtf8(line);
    // Searching the UTF-8 bytes is sound because '=' never occurs inside a multi-byte sequence.
    // Only the first one splits the line: "1=a=b" sets item 1 to "a=b".
    const size_t eq = bytes.find('=');
    const std::string key = eq == std::string::npos ? bytes : bytes.substr(0, eq);
    const std::string value = eq == std::string::npos ? std::string() : bytes.substr(eq + 1);
    if (key.empty()) continue;
    const int32_t n = LeadingDecimalInt32(std::string_view(key));
    // Out-of-range indexes are ignored, and when an index is repeated the last line wins.
    if (n >= 0 && n < items.size()) items[n] = Utf8ToUnicode(value);
  }
}

QString PadWithSpaces(const QString& text) {
  if (text.isEmpty()) return text;
  const bool begins = text.startsWith(u' ');
  const bool ends = text.endsWith(u' ');
  if (begins && ends) return text;
  QString result;
  if (!begins) result.append(u' ');
  result.append(text);
  if (!ends) result.append(u' ');
  return result;
}

std::string UnicodeToUtf8(const QString& text) { return UnicodeStrToUtf8(text); }

QString Utf8ToUnicode(const std::string& text) { return Utf8StrToUnicode(text); }

bool ForceFolder(const QString& path) {
  if (path.isEmpty()) return false;
  QString folder = path;
  // One trailing slash is dropped, but the size test keeps "/" itself from becoming empty.
  if (folder.size() > 1 && folder.endsWith(u'/')) folder.chop(1);
  if (folder == u"/") return true;
  if (folder.isEmpty()) return false;
  // Folders are made (and walked) without following a link a user made.
  if (folder.startsWith(u'/')) return MakeFolderTreeNoFollow(folder);
  return QDir().mkpath(folder) && QDir(folder).exists();
}

QString CrLfToLf(const QString& text) {
  if (!text.contains(u'\r')) return text;
  QString result;
  result.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Only the CR is skipped here; the LF is appended on the next turn. "\r\r\n" becomes "\r\n",
    // since the first CR is not followed by an LF.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    result.append(text[i]);
  }
  return result;
}

QString ReplacePairs(const QString& text, const std::vector<TReplacePair>& pairs) {
  QString result = text;
  // Each pair works on the result of the one before, so order matters: a to b followed by b to c
  // turns "a" into "c".
  for (const TReplacePair& pair : pairs) {
    if (pair.From.isEmpty()) continue;
    QString next;
    qsizetype from = 0;
    for (;;) {
      const qsizetype at = result.indexOf(pair.From, from, Qt::CaseSensitive);
      if (at < 0) break;
      next.append(QStringView(result).mid(from, at - from));
      next.append(pair.To);
      // The search resumes behind the match in the old text, so a To that contains its own From
      // cannot loop.
      from = at + pair.From.size();
    }
    next.append(QStringView(result).mid(from));
    result = next;
  }
  return result;
}

bool LeadingNumber(const QString& text, double* value) {
  *value = 0.0;
  qsizetype start = 0;
  while (start < text.size() && IsCSpace(text[start])) ++start;
  // Only ASCII can belong to a number: stop at the first other unit.
  std::string bytes;
  for (qsizetype i = start; i < text.size() && text[i].unicode() < 0x80; ++i)
    bytes.push_back(static_cast<char>(text[i].unicode()));
  size_t used = 0;
  double parsed = 0.0;
  if (!ParsePrefix(bytes, 0, &parsed, &used)) return false;
  *value = parsed;
  return true;
}

bool TryStrToDoubleLocale(const QString& text, QChar separator, double* value) {
  *value = 0.0;
  if (separator == u'.' || !text.contains(separator)) return LeadingNumber(text, value);
  // The whole text, written with the user's separator.
  const QString trimmed = text.trimmed();
  // A text that holds both the separator and a '.' is refused instead of guessing which one groups
  // digits: with ',' the text "1.234,5" gives false, while "1,5" becomes "1.5" below.
  if (trimmed.contains(u'.')) return false;
  QString dotted = trimmed;
  dotted.replace(separator, u'.');
  std::string bytes;
  for (QChar c : dotted) {
    if (c.unicode() >= 0x80) return false;
    bytes.push_back(static_cast<char>(c.unicode()));
  }
  double parsed = 0.0;
  size_t used = 0;
  // Every byte must belong to the number: "1,5kg" and "1,2,3" fail here, whereas a text without
  // the separator goes through LeadingNumber and may have a tail.
  if (!ParsePrefix(bytes, 0, &parsed, &used) || used != bytes.size()) return false;
  // Stops the HUGE_VAL that ParsePrefix returns for an overflow such as "1,5e999".
  if (!std::isfinite(parsed)) return false;
  *value = parsed;
  return true;
}

double StrToDoubleLocale(const QString& text, QChar separator) {
  double value = 0.0;
  return TryStrToDoubleLocale(text, separator, &value) ? value : 0.0;
}

QChar UserDecimalSeparator() {
  const QString point = QLocale().decimalPoint();
  return point.isEmpty() ? QChar(u'.') : point[0];
}

double StrToDoubleLocale(const QString& text) { return StrToDoubleLocale(text, UserDecimalSeparator()); }

QString FormatFixed(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (std::isnan(value)) return QStringLiteral("nan");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
  // The largest double has 309 digits before the point; with sign and point that leaves room for
  // 89 decimals. A result that does not fit makes to_chars fail and gives an empty string.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return QString();
  return QString::fromLatin1(buffer, result.ptr - buffer);
}

}  // namespace lexigrid
