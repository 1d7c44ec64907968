#pragma once
// The names of the model call modes (ZPX_BFM_...) and the mode text of the
// fatal-error report: "NAME (number)", or the number alone for a mode
// without a name.

#include <cstdint>
#include <string>

// Null for a mode without a name.
const char* CallModeName(int32_t mode);
std::string CallModeText(int32_t mode);
