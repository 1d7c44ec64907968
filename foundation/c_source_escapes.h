#pragma once
// Hexadecimal escapes for non-ASCII bytes in C source text, so that the
// plain string literals of a source hold only ASCII characters and still
// keep their bytes.

#include <string>

// Every byte of 0x80 or more becomes "\xHH" (upper-case digits), and so does
// every hexadecimal digit that directly follows such a byte or such an
// escaped digit (otherwise the compiler would read it as part of the
// escape). `changed` (may be null) tells whether anything was escaped.
std::string EscapeHighCharsText(const std::string& text, bool* changed = nullptr);

// Escapes the non-ASCII bytes inside the plain string literals of a C source
// text. Comments, code, prefixed literals (L"…", u8"…") and literals joined
// to a prefixed literal by blanks and line breaks keep their bytes; character
// literals are not recognised. Returns a new text (free with std::free): a
// copy when nothing changed (null for an empty text), null for a null text.
char* QuotedHighCharsToCodes(const char* text);
