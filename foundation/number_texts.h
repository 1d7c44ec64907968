#pragma once
// Integers written in decimal, binary, octal or hexadecimal notation ("0x1F",
// "0b101", "017", "-12"), their texts, and floating-point texts typed with a
// dot or with the decimal separator of the user's locale. Nothing here fails
// or reports: a text without a number gives 0.

#include <cstdint>
#include <string>

class QLocale;

// Base of an integer text: 2, 8, 10 or 16, or 0 when there is no integer.
// Leading '-', '+', blanks and tabs are skipped (any '-' among them makes the
// text negative); then "0b"/"b", "0o"/"o", "0d"/"d", "0x"/"x"/"0h"/"h"
// (either case) name the base, a '0' followed by '1'..'9' means octal, and
// '1'..'9' decimal. *digits receives where the digits start (the start of the
// text for base 0). A null text has base 0.
int32_t DetectNumberBase(const char* text, const char** digits = nullptr,
                         bool* negative = nullptr);

// The value of an integer text; *base receives the detected base. Negative
// texts give 0; values beyond 32 bits give 4294967295.
uint32_t TextToUnsigned(const char* text, int32_t* base = nullptr);
inline uint32_t TextToUnsigned(const std::string& text, int32_t* base = nullptr) {
  return TextToUnsigned(text.c_str(), base);
}

// The value of an integer text, clamped to the signed 32-bit range.
int32_t TextToSigned(const char* text, int32_t* base = nullptr);
inline int32_t TextToSigned(const std::string& text, int32_t* base = nullptr) {
  return TextToSigned(text.c_str(), base);
}

// Base 0 or 10: decimal, right-aligned in `width` characters when width > 0.
// Base 2, 8, 16: lower-case digits filled with '0' to `width` digits, behind
// "0b", "0o" or "0x" ("-0x" for negative values of SignedToText). Other bases
// up to 36: plain digits. Any other base: the empty text.
std::string UnsignedToText(uint32_t value, int32_t base, int32_t width);
std::string SignedToText(int32_t value, int32_t base, int32_t width);

// The locale whose decimal separator a typed number may use besides '.'.
// Until the program names one, the class library's default locale (the
// process's, unless set otherwise). The program names that of its
// interface texts at the start (UseInterfaceNumberLocale), so that what a
// user may type does not follow the locale the process was started in.
// Called on the main thread before numbers are read; null: the default
// again.
void SetTypedNumberLocale(const QLocale* locale);
// The interface's texts are Russian: '.' and ',' both serve as the decimal
// point, whatever the process's locale.
void UseInterfaceNumberLocale();

// A floating-point text: when the setting StdAtof is off, the locale's
// decimal separator is not '.' and the text contains it, the text is read
// in the locale (0 when it is no number there); otherwise it is read with '.'
// as the decimal point, leading white space skipped and reading stopped at
// the first character that cannot continue the number (0 for no number).
// Never depends on the C library's locale.
double TextToDoubleLocale(const std::string& text);

// TextToDoubleLocale after replacing every "Ю" and "ю" by '.' and removing
// blanks and tabs ("1 000,5" reads as 1000,5). A null text gives 0.
double TextToDouble(const char* text);
inline double TextToDouble(const std::string& text) { return TextToDouble(text.c_str()); }

// Whole readings of typed values: true, with the number in `value`, only
// when the text is one number and nothing else (blanks around it aside);
// false leaves `value` alone.
// TextToDouble's rules; infinite values are refused.
bool ReadWholeDouble(const std::string& text, double& value);
// The C conversion ('.' as the decimal point); infinite values are refused.
bool ReadWholeCDouble(const std::string& text, double& value);
// TextToSigned's notation (signs, blanks and base prefixes before the
// digits); the range is the caller's to check: magnitudes saturate at 2^40.
bool ReadWholeInteger(const std::string& text, int64_t& value);
