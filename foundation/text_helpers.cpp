/*
 * Stateless helpers that pad, quote, cut, compare and search texts, read "key=value" lines and
 * format percentages. PutIndexedLines cuts a text into lines and passes each to PutIndexedLine,
 * which stores the value at the list position its key gives. StringsBoolValue instead looks a name
 * up in a list of such lines.
 */
#include "foundation/text_helpers.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "foundation/double_text.h"
#include "foundation/leading_decimal.h"
#include "foundation/text_split.h"
#include "foundation/utf_codec.h"

namespace {

// Indexed lines come from translation files; an index beyond this would only
// make the list huge.
constexpr int32_t kMaxIndexedLine = 1 << 20;

// The result is a view into the caller's characters, so these must outlive it.
QStringView TrimControls(QStringView s) {
  qsizetype b = 0, e = s.size();
  while (b < e && s[b].unicode() <= 32) ++b;
  while (e > b && s[e - 1].unicode() <= 32) --e;
  return s.mid(b, e - b);
}

// Positions count from 0: "2=abc" with `grow` and an empty list appends two empty strings, then
// "abc". Without `grow` an index past the end is dropped.
void PutIndexedLine(const std::string& line, QStringList& list, bool grow) {
  std::string head, tail;
  SplitAtFirstSeparator(line, head, tail, "=");
  if (head.empty()) return;
  const int32_t index = LeadingDecimalInt32(head);
  if (index < 0 || index > kMaxIndexedLine) return;
  const QString value = Utf8ToUStr(tail);
  if (index < list.size()) {
    list[index] = value;
  } else if (grow) {
    while (list.size() < index) list.append(QString());
    list.append(value);
  }
}

}  // namespace

std::string RepeatChar(char c, int32_t count) {
  return count > 0 ? std::string(static_cast<size_t>(count), c) : std::string();
}

// A quote inside the text is doubled: a"b gives "a""b". A zero `quote` means the double quote.
QString QuoteText(const QString& text, char16_t quote) {
  const QChar q(quote ? quote : u'"');
  QString out;
  out.reserve(text.size() + 2);
  out += q;
  for (QChar c : text) {
    out += c;
    if (c == q) out += q;
  }
  out += q;
  return out;
}

// An empty text stays empty, and a single blank counts as both ends, so it stays as it is.
QString PadWithBlanks(const QString& text) {
  if (text.isEmpty()) return text;
  QString out = text;
  if (!out.startsWith(u' ')) out.prepend(u' ');
  if (!out.endsWith(u' ')) out.append(u' ');
  return out;
}

// `start` counts from 1. A lower start is raised to 1 without shortening `count`: start -2, count
// 3 gives the first three characters.
QString SubStringCopy(const QString& text, int32_t start, int32_t count) {
  if (count < 1) return {};
  if (start < 1) start = 1;
  if (start > text.size()) return {};
  return text.mid(start - 1, count);
}

// "abcd" with n = 1 gives "a" and "bcd". `left` must not be the same object as `text`, which is
// read again after `left` is set.
void SplitAt(const QString& text, QString& left, QString& right, int32_t n) {
  if (n < text.size()) {
    left = SubStringCopy(text, 1, n);
    right = SubStringCopy(text, n + 1, static_cast<int32_t>(text.size()));
  } else {
    left = text;
    right.clear();
  }
}

int32_t CountChar(const char* text, char c) {
  int32_t n = 0;
  if (text)
    for (; *text; ++text) n += *text == c;
  return n;
}

int32_t CountLeadingBlanks(const std::string& text) {
  int32_t n = 0;
  while (static_cast<size_t>(n) < text.size() && text[n] == ' ') ++n;
  return n;
}

// Two nulls are equal, but null differs from an empty string.
bool SameCText(const char* a, const char* b) {
  if (!a || !b) return !a && !b;
  return std::strcmp(a, b) == 0;
}

bool SameBytes(const void* a, int32_t lengthA, const void* b, int32_t lengthB) {
  if (!a) return !b;
  if (!b || lengthA != lengthB) return false;
  return lengthA <= 0 || std::memcmp(a, b, static_cast<size_t>(lengthA)) == 0;
}

// A null or empty list gives true.
bool ContainsAllStrings(const QString& text, const QStringList* list) {
  if (!list) return true;
  for (const QString& entry : *list)
    if (!text.contains(entry, Qt::CaseSensitive)) return false;
  return true;
}

// Gives the position from 1, or 0 for no match; `zeroBased` lowers both by one. For "a+b-c" and
// the list "-", "+" the result is 2 with *index 1. On equal positions the earlier entry wins.
int32_t FindEarliestOf(bool zeroBased, int32_t* index, const char* text, const char* const* list) {
  int32_t best = 0, bestIndex = -1;
  if (text && list) {
    for (int32_t i = 0; list[i]; ++i) {
      // strstr finds an empty string at the very start, so such an entry would beat the others.
      if (!*list[i]) continue;
      const char* found = std::strstr(text, list[i]);
      if (!found) continue;
      const int32_t position = static_cast<int32_t>(found - text) + 1;
      if (bestIndex < 0 || position < best) {
        best = position;
        bestIndex = i;
      }
    }
  }
  if (index) *index = bestIndex;
  return zeroBased ? best - 1 : best;
}

int32_t FindEarliestOf(bool zeroBased, int32_t* index, const char* text,
                       std::initializer_list<const char*> list) {
  std::vector<const char*> entries(list);
  // The other overload stops at this null.
  entries.push_back(nullptr);
  return FindEarliestOf(zeroBased, index, text, entries.data());
}

// `n` limits the bytes kept, not counting the dots. If the first byte cut off is a continuation
// byte, the cut moves back to its lead byte, so no character is split: "aé" (3 bytes) with n = 2
// gives "a...".
std::string Utf8Ellipsis(const std::string& text, int32_t n) {
  const size_t limit = n > 0 ? static_cast<size_t>(n) : 0;
  if (text.size() <= limit) return text;
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end) + "...";
}

std::string PlusPrefixed(const std::string& text) { return text.empty() ? text : "+" + text; }

std::string CTextToUtf8(const char* text) { return text ? std::string(text) : std::string(); }

std::string Utf8OfCText(const char* text) { return CTextToUtf8(text); }

QString WideToString(const char16_t* text) { return text ? UStrFromChars(text) : QString(); }

// Only the three lowest bits count: 6 gives 2, 8 gives 0.
int32_t LowestFlag(uint32_t flags) {
  if (flags & 1) return 1;
  if (flags & 2) return 2;
  if (flags & 4) return 4;
  return 0;
}

bool StringsBoolValue(const QStringList* list, const QString& name, bool def) {
  if (!list) return def;
  for (const QString& entry : *list) {
    const qsizetype eq = entry.indexOf(u'=');
    if (eq < 0 || QStringView(entry).left(eq).compare(name, Qt::CaseInsensitive) != 0) continue;
    const QStringView value = TrimControls(QStringView(entry).mid(eq + 1));
    // The first entry with the name decides, even when its value is empty.
    return value.isEmpty() ? def : LeadingDecimalInt32(value) != 0;
  }
  return def;
}

void PutIndexedLines(const std::string& text, QStringList& list, bool grow) {
  size_t start = 0;
  const size_t n = text.size();
  while (start < n) {
    size_t end = start;
    while (end < n && text[end] != '\r' && text[end] != '\n') ++end;
    PutIndexedLine(text.substr(start, end - start), list, grow);
    if (end >= n) break;
    // CR LF counts as one break: in "0=a\r\n1=b" the next line starts at 5, not 4.
    start = end + ((text[end] == '\r' && end + 1 < n && text[end + 1] == '\n') ? 2 : 1);
  }
}

// Above 50 the fraction is cut off, not rounded: 99.9 gives "99%".
QString PercentText(double x) {
  if (x > 50 && std::isfinite(x)) {
    // The largest double has 309 digits before the point, so the buffer holds every finite value.
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::trunc(x),
                                 std::chars_format::fixed, 0);
    return QString::fromLatin1(buffer, r.ptr - buffer) + u'%';
  }
  return QString::fromUtf8(DoubleToTextMaxDecimals(2, x)) + u'%';
}
