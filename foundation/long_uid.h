#pragma once
// Long identifiers: counters of unbounded length that never repeat within
// the program's numbering, carried by scheme objects whose texts take part
// in scheme translation. An identifier is none or a NUL-terminated byte
// string of length 1 or more whose bytes are never 0.
//
// Counting: the first byte never changes; the bytes from the second on are a
// little-endian number whose digits run from 1 to 255 (0 is never used).
// Binary form: int32 length (0 for none), then the bytes. Text form ("transid"
// values): two upper-case hexadecimal digits per byte, empty for none.

#include <cstdint>
#include <string>

class TBaseIO;

class TLongUID {
 public:
  TLongUID() = default;
  ~TLongUID();
  TLongUID(const TLongUID&) = delete;
  TLongUID& operator=(const TLongUID&) = delete;

  // The owned string, or null for none.
  char* Chars = nullptr;
};

// The longest identifier a stream may hold.
inline constexpr int32_t kLongUidMaxLength = 65536;

void LongUidFree(TLongUID& uid);
int32_t LongUidLength(const TLongUID& uid);  // 0 for none
// None becomes 01 01; 01 FF becomes 01 01 01; a string whose every byte
// after the first carries (or a one-byte string) becomes one byte longer,
// all 01.
void LongUidIncrement(TLongUID& uid);
// The target becomes an own copy of the source (none for none).
void LongUidAssign(TLongUID& target, const TLongUID& source);
std::string LongUidToHex(const TLongUID& uid);
// An empty or odd-length text, or one whose pairs do not all decode, gives
// none. A 00 pair ends the string there.
void LongUidFromHex(TLongUID& uid, const std::string& text);
bool LongUidSave(const TLongUID& uid, TBaseIO* stream);
// False (the identifier none) for a short read or a length outside
// 0..kLongUidMaxLength.
bool LongUidLoad(TLongUID& uid, TBaseIO* stream);
