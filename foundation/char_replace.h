#pragma once
// Replacing characters of a text by the position of a character in one set
// with the character at the same position of another.

#include <QString>
#include <QStringList>

#include <string>

// Byte by byte (the sets are meant for ASCII): a byte equal to from[j] becomes
// to[j] (the first match counts; only as many pairs as the shorter set holds
// are used); with `other` not 0, every byte that matches none becomes `other`.
std::string ReplaceChars(const std::string& text, const std::string& from, const std::string& to,
                         char other);

// The characters of a text in order: a surrogate pair is one item of two
// units, every other unit an item of its own. Empty for an empty text.
QStringList SplitIntoCharacters(const QString& text);

// Every character of the text equal to from[j] becomes to[j] (the first match
// counts; as many pairs as the shorter table holds). The text itself when a
// table is null or empty, or when nothing matched.
QString ReplaceCharsByTable(const QString& text, const char16_t* from, const char16_t* to);
