/*
 * Scans and cleans small texts for the other parts of the user functions. Word reading and number
 * splitting go to the pointer-based helpers of the outer namespace, comma lists are converted
 * between UTF-8 and Qt strings, and the remaining functions work byte by byte on a std::string.
 */
#include "userfuncs/text_words.h"

#include "text_helpers.h"

#include <vector>

#include "foundation/comma_text.h"
#include "foundation/utf_codec.h"

namespace wv3::textwords {

std::string ReadBlankSeparatedWord(const std::string& text, size_t& cursor) {
  // A cursor at or past the end stays where it is and gives an empty word.
  if (cursor >= text.size()) return std::string();
  const char* p = text.data() + cursor;
  std::string word = wv3::ReadBlankSeparatedWord(&p, text.data() + text.size());
  cursor = static_cast<size_t>(p - text.data());
  return word;
}

int32_t SplitTrailingNumber(const std::string& text, std::string& stem) {
  int32_t number = -1;
  wv3::SplitTrailingNumber(text, &stem, &number);
  return number;
}

std::string TrimText(const std::string& text) {
  // The casts keep UTF-8 bytes of 128 and more from comparing as negative numbers, which would
  // trim them as blanks.
  size_t from = 0, to = text.size();
  while (from < to && static_cast<unsigned char>(text[from]) <= ' ') ++from;
  while (to > from && static_cast<unsigned char>(text[to - 1]) <= ' ') --to;
  return text.substr(from, to - from);
}

std::string SkipBlanks(const std::string& text) {
  size_t from = 0;
  while (from < text.size() && (text[from] == ' ' || text[from] == '\t')) ++from;
  return text.substr(from);
}

std::string TextToDeclString(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c == '"' || c == '\n' || c == '\r') c = ' ';
  return out;
}

int32_t LeadingDecimal(const std::string& text, size_t from) {
  bool negative = false;
  if (from < text.size() && (text[from] == '-' || text[from] == '+')) negative = text[from++] == '-';
  int64_t value = 0;
  while (from < text.size() && text[from] >= '0' && text[from] <= '9') {
    value = value * 10 + (text[from++] - '0');
    // Parking at 2147483648 keeps further digits from overflowing 64 bits and leaves room for the
    // lowest negative: "-99999999999" gives -2147483648, "99999999999" is cut to 2147483647 below.
    if (value > INT32_MAX) value = static_cast<int64_t>(INT32_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int32_t>(value);
}

QStringList CommaTextToList(const std::string& text) {
  QStringList list;
  for (const std::string& item : CommaTextToStrings(text)) list << Utf8ToUStr(item);
  return list;
}

std::string ListToCommaText(const QStringList& items) {
  std::vector<std::string> utf8;
  utf8.reserve(static_cast<size_t>(items.size()));
  for (const QString& item : items) utf8.push_back(UStrToUtf8(item));
  return StringsToCommaText(utf8);
}

}  // namespace wv3::textwords
