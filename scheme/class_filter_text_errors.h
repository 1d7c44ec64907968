#pragma once
// What the readers of the "classfilters" section share: the load error
// that names an unknown first word, and numbers read as atol reads them.

#include <cstdint>
#include <string_view>

class TTextFileStack;

// "BadWordInClassFilters" with the first word of the reader's line.
void ReportBadClassFilterWord(TTextFileStack& reader);
// Leading blanks and a sign, then decimal digits; no digits give 0.
int32_t ClassFilterNumber(std::string_view text);
