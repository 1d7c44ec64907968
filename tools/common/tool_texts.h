#pragma once
// Settings and data texts of the tool programs. Linux has no system "ANSI"
// code page: a text without a byte-order mark is UTF-8 when its bytes are
// valid UTF-8, and only otherwise 8-bit text in the legacy code page
// (Windows-1251 unless a caller says otherwise), decoded through iconv.
// So UTF-8 settings written without a mark are never garbled and written
// back wrong.

#include <QString>

#include <cstddef>

inline constexpr int kToolLegacyCodePage = 1251;

// Decodes a whole text file's bytes; a UTF-8 byte-order mark is dropped.
QString DecodeToolText(const char* bytes, size_t size, int codePage = kToolLegacyCodePage);
