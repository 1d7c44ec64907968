/*
 * Replaces characters by position in paired sets, either on bytes or on UTF-16 text. The table
 * form works on the items of SplitIntoCharacters and joins them again.
 */
#include "foundation/char_replace.h"

#include <algorithm>

std::string ReplaceChars(const std::string& text, const std::string& from, const std::string& to,
                         char other) {
  const size_t n = std::min(from.size(), to.size());
  std::string result = text;
  for (char& c : result) {
    const size_t j = from.find(c);
    // A byte missing from `from` gives npos, and one found past the shorter set gives j >= n; both
    // count as unmatched.
    if (j < n)
      c = to[j];
    else if (other)
      c = other;
  }
  return result;
}

QStringList SplitIntoCharacters(const QString& text) {
  QStringList items;
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size;) {
    // A surrogate without its partner becomes an item of its own, so no unit is lost.
    const bool pair = text[i].isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate();
    const qsizetype len = pair ? 2 : 1;
    items.append(text.mid(i, len));
    i += len;
  }
  return items;
}

QString ReplaceCharsByTable(const QString& text, const char16_t* from, const char16_t* to) {
  if (!from || !to) return text;
  const size_t n = std::min(std::char_traits<char16_t>::length(from),
                            std::char_traits<char16_t>::length(to));
  if (n == 0) return text;
  QStringList items = SplitIntoCharacters(text);
  bool replaced = false;
  for (QString& item : items) {
    // Table entries are single units, so a surrogate pair can't match one.
    if (item.size() != 1) continue;
    const char16_t c = item[0].unicode();
    for (size_t j = 0; j < n; ++j) {
      if (from[j] == c) {
        item = QString(QChar(to[j]));
        replaced = true;
        break;
      }
    }
  }
  return replaced ? items.join(QString()) : text;
}
