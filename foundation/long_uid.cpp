/*
 * Keeps each identifier as one heap array made by NewLongUidChars, owned through Chars and
 * released with LongUidFree, which the destructor also calls. The length is not stored but
 * measured with strlen each time, so a 0 byte would cut the identifier short. The hex and stream
 * readers fill a temporary owner first and hand the array over only when it is complete, so a
 * failed read leaves none.
 */
#include "foundation/long_uid.h"

#include <cstring>
#include <memory>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/hex_data.h"

namespace {

// A new string of `length` bytes plus the terminator, all `fill`.
char* NewLongUidChars(int32_t length, char fill) {
  char* chars = new char[static_cast<size_t>(length) + 1];
  std::memset(chars, fill, static_cast<size_t>(length));
  chars[length] = 0;
  return chars;
}

}  // namespace

TLongUID::~TLongUID() { LongUidFree(*this); }

void LongUidFree(TLongUID& uid) {
  delete[] uid.Chars;
  uid.Chars = nullptr;
}

int32_t LongUidLength(const TLongUID& uid) {
  return uid.Chars ? static_cast<int32_t>(std::strlen(uid.Chars)) : 0;
}

void LongUidIncrement(TLongUID& uid) {
  const int32_t length = LongUidLength(uid);
  if (length == 0) {
    // Chars may still point to an empty string here, so it is released before being replaced.
    LongUidFree(uid);
    uid.Chars = NewLongUidChars(2, 1);
    return;
  }
  // Read as unsigned: where char is signed, FF would be -1 and the test below 255 would always
  // hold.
  auto* bytes = reinterpret_cast<unsigned char*>(uid.Chars);
  // 01 FF 05 becomes 01 01 06: FF wraps to 1 and carries, 05 takes the carry and the loop ends.
  for (int32_t i = 1; i < length; ++i) {
    if (bytes[i] < 255) {
      ++bytes[i];
      return;
    }
    bytes[i] = 1;
  }
  // Allocated before the old string is freed, so a failed allocation leaves the identifier as it
  // was.
  char* longer = NewLongUidChars(length + 1, 1);
  LongUidFree(uid);
  uid.Chars = longer;
}

void LongUidAssign(TLongUID& target, const TLongUID& source) {
  // Without this test, freeing the target would destroy the source before it is copied.
  if (&target == &source) return;
  LongUidFree(target);
  const int32_t length = LongUidLength(source);
  if (length == 0) return;
  target.Chars = NewLongUidChars(length, 0);
  std::memcpy(target.Chars, source.Chars, static_cast<size_t>(length));
}

std::string LongUidToHex(const TLongUID& uid) {
  return BytesToHexText(uid.Chars, LongUidLength(uid));
}

void LongUidFromHex(TLongUID& uid, const std::string& text) {
  LongUidFree(uid);
  if (text.empty() || text.size() % 2 != 0 || text.size() / 2 > size_t(kLongUidMaxLength)) return;
  const auto length = static_cast<int32_t>(text.size() / 2);
  std::unique_ptr<char[]> chars(NewLongUidChars(length, 0));
  if (HexTextToBytes(text.c_str(), chars.get(), length) != length) return;
  if (chars[0] == 0) return;  // a leading 00 pair leaves nothing
  uid.Chars = chars.release();
}

bool LongUidSave(const TLongUID& uid, TBaseIO* stream) {
  const int32_t length = LongUidLength(uid);
  if (!IOWriteInt(stream, length)) return false;
  return length == 0 || stream->Write(uid.Chars, length);
}

bool LongUidLoad(TLongUID& uid, TBaseIO* stream) {
  LongUidFree(uid);
  int32_t length = 0;
  if (!IOReadInt(stream, length)) return false;
  if (length == 0) return true;
  if (length < 0 || length > kLongUidMaxLength) return false;
  const int64_t left = IOBytesLeft(stream);
  // A negative count skips this check; a short stream is then caught by Read.
  if (left >= 0 && left < length) return false;
  std::unique_ptr<char[]> chars(NewLongUidChars(length, 0));
  if (!stream->Read(chars.get(), length)) return false;
  // A 0 byte inside ends the string there, as it does for the text form.
  if (chars[0] != 0) uid.Chars = chars.release();
  return true;
}
