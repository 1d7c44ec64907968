#pragma once
// Small text helpers of the user variables and functions: blank-separated
// words, trailing numbers of names, trimming, safe declaration texts.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>

namespace wv3::textwords {

// Skips blanks and tabs and returns the next word. A word that starts with a
// double quote runs to the next single double quote (a doubled one stands
// for one; an unclosed word runs to the end) and the cursor ends after the
// closing quote; any other word runs to the next blank or tab, where the
// cursor stops. At the end of the text the word is empty.
std::string ReadBlankSeparatedWord(const std::string& text, size_t& cursor);

// The text without its trailing decimal digits (`stem`) and their value
// (saturated); -1 without trailing digits; a text of digits only (or an
// empty one) gives an empty stem and the value of all of it (0 when empty).
int32_t SplitTrailingNumber(const std::string& text, std::string& stem);

// Without leading and trailing bytes of code 32 or less.
std::string TrimText(const std::string& text);
// Without leading blanks and tabs.
std::string SkipBlanks(const std::string& text);

// Every double quote, line feed and carriage return replaced by a blank.
std::string TextToDeclString(const std::string& text);

// The decimal number at the start of `text` (an optional sign, then as many
// digits as there are; none read as 0), saturated to 32 bits.
int32_t LeadingDecimal(const std::string& text, size_t from = 0);

// Comma texts of string lists (items split at commas and blanks outside
// double quotes; an item with a blank, comma or quote written quoted).
QStringList CommaTextToList(const std::string& text);
std::string ListToCommaText(const QStringList& items);

}  // namespace wv3::textwords
