#pragma once
// Line-break forms: CR LF (controls and files), LF (the translation file and
// texts from models) and single lines (captions). Every operation returns a
// new UTF-8 string; a null C text gives an empty result. Replacements are
// plain, left to right, and never re-scan what they produced.

#include <QString>

#include <cstdint>
#include <string>

// Every CR LF becomes LF; a lone CR stays. Unchanged without a CR.
std::string ToLfText(const char* text);
// With `multiLine` non-zero and an LF in the text: every CR is removed, then
// every LF becomes CR LF. Otherwise the text comes back unchanged.
std::string ToCrLfText(int32_t multiLine, const char* text);
// ToLfText for UTF-16 input, converted to UTF-8 by the program's codec.
std::string WideToLfText(const char16_t* text);
// Every CR is removed, then every LF becomes one blank.
std::string LinesToOneLine(const std::string& text);

// The numbered conversion modes of stored text parameters: 1 ToLfText,
// 2 ToCrLfText (multi-line), 3 LinesToOneLine; any other mode keeps the text.
enum : int32_t { LineBreaksKeep = 0, LineBreaksToLf = 1, LineBreaksToCrLf = 2, LineBreaksToOneLine = 3 };
std::string ConvertLineBreaks(int32_t mode, const char* text);
