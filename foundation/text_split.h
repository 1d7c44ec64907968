#pragma once
// Cutting texts into parts by the rules the stored formats and dialogs rely
// on: key/separator/value lines, lists split at separator characters,
// enclosing brackets and quotes, one element of a brace-enclosed initializer
// list, and the next display line of a text that fits a width.
//
// Texts are UTF-8; positions count bytes. A separator set is a NUL-terminated
// set of single-byte characters. Trimming removes every character up to and
// including the blank at both ends.

#include <QFontMetrics>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Splits the trimmed text at its first separator into the trimmed key and
// value; returns the separator found, or 0 (then the key is the whole text).
char SplitKeyValue(const std::string& text, std::string& key, std::string& value,
                   const char* separators);
// The same split without any trimming.
void SplitAtFirstSeparator(const std::string& text, std::string& head, std::string& tail,
                           const char* separators);
// Clears the list and adds every run of non-separator characters (trimmed
// when asked). Returns the list's count; a null list gives 0.
int32_t SplitTextToList(const std::string& text, std::vector<std::string>* list,
                        const char* separators, bool trimPieces);

// ( ) [ ] { } < > "" '' //; with close 0, any opening character of a pair.
bool IsBracketPair(char open, char close);
// A text of more than two characters whose first and last characters pair.
bool HasEnclosingPair(const std::string& text, char* open = nullptr);
std::string StripEnclosingPair(const std::string& text, char* open = nullptr,
                               char* close = nullptr);
// Joins the inner texts of two enclosed values inside the first one's pair
// (or the second one's): "[0, 5]" + "[10]" with ", " gives "[0, 5, 10]".
std::string JoinEnclosed(const std::string& first, const std::string& second,
                         const char* separator, char* open = nullptr);

// The extent [*start, *end) of the first element of a comma-separated list
// that may be brace-enclosed, and the number of elements at its first brace
// level ({1,2,3}: 3; {{1,2},{3,4}}: 2; {}: 0). False for unbalanced text.
bool MeasureInitializerItem(const char* text, const char** start, const char** end,
                            int32_t* count = nullptr);

// Width in pixels of a text as it would be drawn.
using TTextWidthFunc = std::function<int(const QString& text)>;

// The next display line of `text` that fits `maxWidth`: the line up to the
// next LF when it fits, otherwise its longest fitting prefix cut after a
// blank, ",", ";", ":" or ")" when there is one, never inside a character,
// and at least one whole character so that every call advances.
std::string FitTextLine(const char* text, const TTextWidthFunc& textWidth, int maxWidth,
                        int* width = nullptr, const char** next = nullptr);
std::string FitTextLine(const char* text, const QFontMetrics& metrics, int maxWidth,
                        int* width = nullptr, const char** next = nullptr);
