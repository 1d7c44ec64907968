#pragma once
// C escape sequences in stored and exchanged string values. Byte by byte:
// the bytes of multi-byte characters pass unchanged.
//
// The buffer forms return texts from std::malloc that the caller releases
// with std::free; they give null when memory is short.

#include <string>

// \a \b \t \n \v \f \r, \" \' and \\ for those bytes; "\x" and two upper-case
// digits for a byte in `hexSet` (may be null), which takes precedence; with
// `escapeSlash`, '/' becomes "\x2f". A null text reads as empty.
char* EscapeCString(const char* text, bool escapeSlash, const char* hexSet);
std::string EscapeCText(const std::string& text, bool escapeSlash, const char* hexSet);

// The reverse: "\x" with two hexadecimal digits (either case) gives that
// byte ("\x" without them drops only the backslash), \a \b \f \n \r \t \v
// their control bytes, a backslash before any other character that
// character (no octal escapes: "\0" gives '0'), and a backslash at the very
// end is dropped. A decoded 0 byte ends the text.
char* UnescapeCString(const char* text);
std::string UnescapeCText(const std::string& text);
