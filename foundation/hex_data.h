#pragma once
// Bytes as hexadecimal text inside the text formats. Two forms:
// - the counted data block: a decimal byte count, then the bytes as unquoted
//   digits that may run over several lines ("+" at the end of a broken line
//   and at the start of the next);
// - the quoted hexadecimal text: the digits in double quotes, optionally cut
//   into quoted pieces joined by "+".
// Digits are written in upper case, two per byte, high half first; readers
// accept either case.
//
// Buffers returned here come from malloc and belong to the caller (free).

#include <QImage>

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/picture_streams.h"

class TBaseIO;
class TTextFileStack;

// The quoted form; lines are cut when the whole text is not shorter than
// `lineLength` (6 or more), continuation lines start with `indentation`
// blanks and "+", and are separated by LF. Empty for no bytes.
std::string DataToHexText(const void* bytes, int32_t count, int32_t lineLength,
                          int32_t indentation);
// The counted block's digits after `first` (which holds the caller's keyword
// and count); lines of at most 100 characters with their indentation, the
// lines after the first indented by `extra` more.
bool WriteHexDataIndented(const void* bytes, int32_t count, TBaseIO* stream, int32_t indentation,
                          const std::string& first, int32_t extra);
// The same without indentation, up to 998 digits a line.
bool WriteHexData(const void* bytes, int32_t count, TBaseIO* stream, const std::string& first);
std::string ByteToHex(uint8_t byte);
// Two upper-case digits per byte, high digit first, no separators; empty for
// a count of 0 or below or no bytes.
std::string BytesToHexText(const void* bytes, int32_t count);
// The same digits into the caller's buffer of 2 * count characters (no
// terminator); nothing for a count of 0 or below or no bytes.
void BytesToHexChars(const void* bytes, int32_t count, char* out);
void ByteToHexChars(uint8_t byte, char* out);  // two characters, no terminator

// Reads a counted block at the cursor: its count, then its digits, which may
// spread over several values and lines. Problems are reported to the
// reader's load-error list with `prefix` ("BadDataBlockLength",
// "BadCharInDataBlock", "DataBlockTooSmall", or a syntax error for a missing
// block); null then. The declared count never reserves memory of its own:
// bytes are kept only as the text delivers them. The caller frees the block
// with std::free.
char* ReadHexDataBlock(TTextFileStack* reader, const char*& cursor, const char* prefix,
                       int32_t* count = nullptr);
// The same without reports; *count is 0 on failure.
char* ReadHexDataBlockQuiet(TTextFileStack* reader, const char*& cursor, int32_t* count = nullptr);

// Pairs of digits from the start of the text, up to `capacity` bytes; stops
// at the end, at a lone last digit or at a character that is not a digit.
int32_t HexTextToBytes(const char* text, void* buffer, int32_t capacity);
// Null for a null text or one shorter than two characters.
char* HexTextToNewBuffer(const char* text, int32_t* count = nullptr);
// Exactly 4 bytes, little-endian (the first pair is the lowest byte); 0 with
// ok cleared otherwise.
int32_t HexTextToInt32(const std::string& text, bool* ok = nullptr);
int32_t HexCTextToInt32(const char* text, bool* ok = nullptr);
int LowerHexDigitValue(char c);  // "0"-"9", "a"-"f"; else -1
int HexDigitValue(char c);       // also "A"-"F"

// A counted block holding a bitmap block / a PNG image; null (with the
// report "DataBlockIsNotBitmap" when the bytes are not a picture) on failure.
std::unique_ptr<TBitmapPicture> HexDataBlockToBitmap(TTextFileStack* reader, const char*& cursor,
                                                     const char* prefix);
std::unique_ptr<QImage> HexDataBlockToPng(TTextFileStack* reader, const char*& cursor,
                                          const char* prefix);
// A copy made through the serialised form; null for null or on failure.
std::unique_ptr<TBitmapPicture> CloneBitmap(const TBitmapPicture* bitmap);
