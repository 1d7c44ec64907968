#pragma once
// Legacy 8-bit texts (schemes written on the original system) in a Windows
// code page such as 1251.

#include <QString>

#include <cstddef>
#include <string>

// Decodes `size` bytes in Windows code page `codePage` (1251, 1252, 866 …).
// Bytes the code page does not map become "_"; an unknown code page is read
// as Latin-1 so that no byte is lost.
QString DecodeLegacyText(const char* data, size_t size, int codePage);
