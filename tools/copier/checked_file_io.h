#pragma once
// Exact reads and writes of open files (descriptors, -1 invalid) and the
// pieces of the hand-over data file: little-endian words and
// length-prefixed UTF-16 strings, each piece added to a running check block
// (CRC-32 and FNV-1a-64, tools/common/checksums.h) when one is given.
//
// Length-prefixed string: u32 length L in UTF-16 units, u32 holding -L,
// then L units without terminator.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>

struct ChecksumPair;

namespace copier {

// True only when exactly n bytes moved (pieces of at most 4 MiB).
bool ReadExact(int fd, void* buffer, uint32_t n);
bool WriteExact(int fd, const void* buffer, uint32_t n);

bool WriteCheckedBytes(int fd, const void* bytes, uint32_t n, ChecksumPair* check);
bool ReadCheckedBytes(int fd, void* bytes, uint32_t n, ChecksumPair* check);
bool WriteCheckedWord(int fd, uint32_t value, ChecksumPair* check);
bool ReadCheckedWord(int fd, uint32_t* value, ChecksumPair* check);
bool WriteCheckedString(int fd, const std::u16string& text, ChecksumPair* check);
// Fails unless both length words agree (L + second word = 0, L not
// negative) and every byte was read.
bool ReadCheckedString(int fd, std::u16string* text, ChecksumPair* check);
// Writes the 12 bytes of the block, or reads 12 bytes and compares them.
bool WriteCheckBlock(int fd, const ChecksumPair& check);
bool ReadAndMatchCheckBlock(int fd, const ChecksumPair& computed);

// The first min(size, n) bytes of a file (a NUL follows them in the
// QByteArray); a null array for an empty path or any failure.
QByteArray ReadFileStart(const QString& path, uint32_t n);

// True when a code point of the text is above 127.
bool HasNonAsciiChar(const char16_t* text);
// A new NUL-terminated UTF-8 copy (release with delete[]); null for a null
// text. Broken surrogates become "_".
char* WideToUtf8Copy(const char16_t* text);

}  // namespace copier
