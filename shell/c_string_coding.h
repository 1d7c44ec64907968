#pragma once
// The C-string coding tool's conversion: text to a C string literal in
// UTF-8 with escape codes for the bytes of 0x80 and above (and for the hex
// digits that directly follow one), optionally in quotes and with the text
// itself as a comment when anything was escaped.

#include <string>

std::string CodeTextForC(const std::string& text, bool addQuotes, bool addRemark);
