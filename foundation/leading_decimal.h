#pragma once
// The C runtime's atoi rule, used wherever a stored value is "read as an
// integer": blanks and tabs are skipped, an optional sign is taken, then
// decimal digits up to the first other character. No digits give 0, so
// "12abc" is 12 and "abc" is 0. Values beyond 32 bits saturate.

#include <QStringView>

#include <cstdint>
#include <string_view>

int32_t LeadingDecimalInt32(QStringView text);
int32_t LeadingDecimalInt32(std::string_view text);
