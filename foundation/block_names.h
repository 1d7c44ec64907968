#pragma once
// Default names of new blocks, the stem and trailing number of a name (the
// basis of making names unique), and the cleaning of block names from the
// characters they may not contain.

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

// Block kinds, the numbers a block reports as its kind; any other number is
// a simple block.
constexpr int32_t kBlockKindSubsystem = 1;
constexpr int32_t kBlockKindModel = 2;
constexpr int32_t kBlockKindInput = 3;
constexpr int32_t kBlockKindOutput = 4;
constexpr int32_t kBlockKindBusPort = 5;

// "Sys1", "Input1", "Output1", "Port1", or "Block1" for every other kind.
std::string DefaultBlockName(int32_t kind);

bool IsAsciiDigit(char c);

// Splits "Sys12" into "Sys" and 12 ("Block007": "Block" and 7). A name
// without trailing digits keeps its whole text and gives -1; a name of
// digits only (or the empty name) gives the empty stem and its value (0).
// Numbers beyond 32 bits are clamped to 2147483647.
int32_t SplitTrailingNumber(const std::string& name, std::string& stem);
int32_t SplitTrailingNumberW(const QString& name, QString& stem);

// The name holds none of ":", "$" and "@".
bool IsCleanBlockName(std::string_view name);

// The name with ":", "$" and "@" replaced by "_". With `report`, a name that
// holds any of them first shows the warning "BlockNameContainsInvalidChars".
std::string SanitizeBlockName(const std::string& name, bool report, bool* changed = nullptr);
