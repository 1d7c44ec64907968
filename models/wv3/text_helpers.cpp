/*
 * Splits, trims and converts short texts held as UTF-8 strings, QStrings or character pointers,
 * keeping no state between calls. Step-by-step readers store their place in the caller's cursor or
 * index, so the same variable must be passed back to continue. Trimming and comma splitting treat
 * every character up to the space as blank, whereas the blank-separated word readers stop at
 * spaces and tabs only.
 */
#include "text_helpers.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>

namespace wv3 {

// A null argument never matches, while an empty `start` matches any text that is not null.
bool TextStartsWith(const char* text, const char* start) {
  if (!text || !start) return false;
  return std::strncmp(text, start, std::strlen(start)) == 0;
}

std::string CharToUtf8(char32_t c) {
  // Gives an empty string, not a string holding one zero byte.
  if (c == 0) return std::string();
  char buffer[8] = {};
  const int n = EncodeUtf8Char(buffer, static_cast<TCodePoint>(c));
  return std::string(buffer, static_cast<size_t>(n > 0 ? n : 0));
}

const char* SkipBlanks(const char* p) {
  while (p && (*p == ' ' || *p == '\t')) ++p;
  return p;
}

const char16_t* SkipBlanksW(const char16_t* p) {
  while (p && (*p == u' ' || *p == u'\t')) ++p;
  return p;
}

std::string ReadBlankSeparatedWord(const char** cursor) {
  if (!cursor || !*cursor) return std::string();
  return ReadBlankSeparatedWord(cursor, *cursor + std::strlen(*cursor));
}

// Quotes count only at the start of a word, and an unclosed one runs to `end`. From "a ""b""" c
// the word is a "b" and the cursor stops at the blank before c. An empty result can mean either no
// word left or an empty quoted one.
std::string ReadBlankSeparatedWord(const char** cursor, const char* end) {
  std::string word;
  if (!cursor || !*cursor) return word;
  const char* p = *cursor;
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  if (p < end && *p == '"') {
    ++p;
    while (p < end) {
      if (*p == '"') {
        if (p + 1 >= end || p[1] != '"') {
          ++p;
          break;
        }
        ++p;  // a doubled quote: one quote
      }
      word += *p++;
    }
  } else {
    while (p < end && *p != ' ' && *p != '\t') word += *p++;
  }
  *cursor = p;
  return word;
}

// "abc12" gives "abc" and 12, "007" gives an empty name and 7, and "abc" gives -1 for no number.
// Empty text passes the test for missing digits and ends with an empty name and 0.
void SplitTrailingNumber(const std::string& text, std::string* name, int32_t* number) {
  size_t digits = text.size();
  while (digits > 0 && IsDigitChar(text[digits - 1])) --digits;
  if (digits == text.size() && !text.empty()) {
    *name = text;
    *number = -1;
    return;
  }
  *name = text.substr(0, digits);
  int64_t value = 0;
  // Capped at INT32_MAX after each digit, so the 64-bit product cannot overflow however long the
  // run of digits is.
  for (size_t i = digits; i < text.size(); ++i)
    value = std::min<int64_t>(value * 10 + (text[i] - '0'), INT32_MAX);
  *number = static_cast<int32_t>(value);
}

bool IsReservedWord(const std::string& name) {
  static const char* const kWords[] = {
      "__declspec", "__except", "__fastcall", "__finally", "__stdcall", "break",   "case",
      "catch",      "char",     "class",      "const",     "continue",  "default", "delete",
      "dllexport",  "do",       "double",     "else",      "export",    "extern",  "float",
      "for",        "goto",     "if",         "inline",    "int",       "new",     "operator",
      "private",    "protected", "public",    "return",    "signed",    "sizeof",  "static",
      "stdcall",    "struct",   "switch",     "try",       "typedef",   "unsigned", "long",
      "void",       "volatile", "while"};
  return std::any_of(std::begin(kWords), std::end(kWords),
                     [&](const char* word) { return name == word; });
}

QString TrimControlsAndBlanks(const QString& text) {
  qsizetype begin = 0, end = text.size();
  while (begin < end && text[begin].unicode() <= u' ') ++begin;
  while (end > begin && text[end - 1].unicode() <= u' ') --end;
  return text.mid(begin, end - begin);
}

std::string TrimControlsAndBlanks(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return text.substr(begin, end - begin);
}

std::string ListTextToUtf8(const QStringList& lines) {
  QString text;
  for (const QString& line : lines) {
    text += line;
    text += u'\n';
  }
  text.remove(u'\r');
  return UStrToUtf8(TrimControlsAndBlanks(text));
}

// Start with -1 and pass the found index back to go on behind it. At the end the index becomes the
// line count, so further calls keep returning false. `line` is set only on success.
bool NextNonEmptyLine(const QStringList& lines, int* index, QString* line) {
  int i = *index < 0 ? -1 : *index;
  while (++i < lines.size()) {
    const QString trimmed = TrimControlsAndBlanks(lines[i]);
    if (!trimmed.isEmpty()) {
      *index = i;
      *line = trimmed;
      return true;
    }
  }
  *index = static_cast<int>(lines.size());
  return false;
}

QString FirstNonEmptyLine(const QStringList* lines) {
  if (!lines) return QString();
  int index = -1;
  QString line;
  return NextNonEmptyLine(*lines, &index, &line) ? line : QString();
}

std::string FirstNonEmptyLineUtf8(const QStringList* lines) {
  return UStrToUtf8(FirstNonEmptyLine(lines));
}

namespace {
// The items of a comma text, at most `wanted` of them.
QStringList CommaTextItems(const QString& text, int wanted) {
  QStringList items;
  qsizetype p = 0;
  const qsizetype n = text.size();
  auto skipBlanks = [&] {
    while (p < n && text[p].unicode() <= u' ') ++p;
  };
  skipBlanks();
  // A blank ends an unquoted item just as a comma does: "a b" gives a and b, and "a,,b" has an
  // empty item in the middle. Quoted items may hold blanks and commas, with a doubled quote
  // standing for one.
  while (p < n && items.size() < wanted) {
    QString item;
    if (text[p] == u'"') {
      ++p;
      while (p < n) {
        if (text[p] == u'"') {
          if (p + 1 < n && text[p + 1] == u'"') {
            item += u'"';
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        item += text[p++];
      }
    } else {
      while (p < n && text[p].unicode() > u' ' && text[p] != u',') item += text[p++];
    }
    items.append(item);
    skipBlanks();
    if (p < n && text[p] == u',') {
      ++p;
      skipBlanks();
      if (p == n) items.append(QString());  // a comma at the end: an empty item after it
    }
  }
  return items;
}
}  // namespace

void SplitCommaPair(const QString& text, QString* first, QString* second) {
  const QStringList items = CommaTextItems(text, 2);
  *first = items.size() > 0 ? items[0] : QString();
  *second = items.size() > 1 ? items[1] : QString();
}

// Part 0 is the first item; any other number gives the second.
std::string CommaPairPartUtf8(const QString& text, int part) {
  QString first, second;
  SplitCommaPair(text, &first, &second);
  return UStrToUtf8(part == 0 ? first : second);
}

std::string BytesToHex(const void* bytes, size_t count) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  if (!bytes) return text;
  text.reserve(count * 2);
  const auto* p = static_cast<const unsigned char*>(bytes);
  // The high half of each byte comes first, so the byte 31 becomes "1F".
  for (size_t i = 0; i < count; ++i) {
    text += kDigits[p[i] >> 4];
    text += kDigits[p[i] & 0xF];
  }
  return text;
}

// Drops every carriage return, even a lone one, so "a\rb" becomes "ab".
std::string NormalizeLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

// Only the pair turns into a line feed; a lone carriage return stays, unlike in
// NormalizeLineBreaks.
QString CrLfToLf(const QString& text) {
  if (!text.contains(u'\r')) return text;
  QString out = text;
  out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return out;
}

// A single space serves as both ends and stays as it is; empty text gets no padding.
QString PadWithSpaces(const QString& text) {
  if (text.isEmpty()) return text;
  QString out = text;
  if (!out.startsWith(u' ')) out.prepend(u' ');
  if (!out.endsWith(u' ')) out.append(u' ');
  return out;
}

QString AppendSpace(const QString& text) {
  if (text.isEmpty() || text.endsWith(u' ')) return text;
  return text + u' ';
}

}  // namespace wv3

namespace wv3 {

// Breaks at CR LF, CR or LF. "a\n\nb" keeps its empty middle line, but a break at the very end
// adds none, so "a\r\nb\n" gives two lines and empty text gives an empty list.
QStringList TextToLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c != u'\r' && c != u'\n') continue;
    lines << text.mid(start, i - start);
    // Steps over the second half of a CR LF pair, which would otherwise count as an extra empty
    // line.
    if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < n) lines << text.mid(start);
  return lines;
}

}  // namespace wv3
