#pragma once
// Percent encoding (URL encoding) of texts, byte by byte, for the values that
// session files and dialog helpers carry.
//
// The buffer forms return texts from std::malloc that the caller releases
// with std::free.

#include <string>

// ASCII letters and digits stay; CR and LF stay with `keepLineBreaks`; the
// marks ! ' ( ) * ~ stay unless `encodeMarks`; every other byte (the blank,
// '-', '.', '_' and each byte of a multi-byte character included) becomes '%'
// and two upper-case digits. Null for an empty text or when memory is short.
char* UrlEncode(const std::string& text, bool keepLineBreaks, bool encodeMarks);
std::string UrlEncodeText(const std::string& text, bool keepLineBreaks, bool encodeMarks);

// '%' and two hexadecimal digits (either case) give that byte; a '%' without
// them ends the decoding there; every other byte is copied ('+' stays '+').
// Null when nothing was decoded or memory is short. A decoded 0 byte ends the
// text.
char* UrlDecode(const std::string& text);
std::string UrlDecodeText(const std::string& text);

// The text unchanged: the session files pass their texts through it.
std::string CopyUtf8String(const std::string& text);
