#pragma once
// Byte blocks as hexadecimal text and back: two upper-case digits a byte,
// high digit first, no separators. The settings keep 8-byte time stamps in
// this form; the reader allows blanks and line breaks between the pairs.

#include <QString>

#include <cstdint>
#include <string>

#include "foundation/hex_data.h"

namespace uninstaller {

// A new NUL-terminated buffer of 2 * count + 1 characters (released with
// delete[]); null for no bytes.
char* BytesToHexChars(const void* bytes, uint32_t count);
// The digits as a UTF-8 string; empty for no bytes.
std::string BytesToHexText(const void* bytes, uint32_t count);
// 0-9 for "0"-"9", 10-15 for "a"-"f" and "A"-"F", else -1.
using ::HexDigitValue;

// Pairs of digits from the start of the text into `out`, at most `maximum`
// bytes; blanks, tabs, CR and LF between pairs are passed over. Reading
// ends at the NUL, at a character that is not a digit (also the second of a
// pair), or just after the pair that filled the maximum. `stop` gets where
// it ended. Gives the bytes stored; a null text stores nothing.
uint32_t HexTextToBytes(const char* text, uint8_t* out, uint32_t maximum, const char** stop);
// Two groups of exactly 4 bytes (the second continuing where the first
// ended) into `out`.
bool HexTextTo8Bytes(const char* text, uint8_t out[8]);
bool WideHexTextTo8Bytes(const char16_t* text, uint8_t out[8]);
bool WideHexTextTo8Bytes(const QString& text, uint8_t out[8]);

}  // namespace uninstaller
