#pragma once
// Binary layout of typed values, shared by every binary file and clipboard
// format: no tags, no alignment, no padding. Integers are little-endian,
// doubles IEEE binary64 little-endian, strings a signed 32-bit byte count and
// that many UTF-8 bytes (no terminator), checked strings the count twice.
//
// Writers return true only when the stream took every byte (they stop at the
// first refusal). Readers return true only when a whole valid value was read;
// a failed reader leaves the destination unchanged unless noted. Counts read
// from a stream are checked against what the stream still holds before
// anything is allocated: a bad count is a failed read, never an allocation
// failure.

#include <QString>

#include <cstdint>
#include <string>

#include "foundation/base_io.h"
#include "foundation/dual_string.h"

// The fixed-size values are inline: writers call them for every field, and
// they go straight into a buffering stream's window when it has room.
namespace binary_values_detail {
template <typename T>
inline bool WriteRaw(TBaseIO* io, T value) {
  return io != nullptr &&
         (io->WriteBuffered(&value, sizeof(T)) || io->Write(&value, int32_t(sizeof(T))));
}
template <typename T>
inline bool ReadRaw(TBaseIO* io, T& value) {
  T v;
  if (io == nullptr ||
      !(io->ReadBuffered(&v, sizeof(T)) || io->Read(&v, int32_t(sizeof(T)))))
    return false;
  value = v;
  return true;
}
}  // namespace binary_values_detail

inline bool IOWriteChar(TBaseIO* io, char value) { return binary_values_detail::WriteRaw(io, value); }
inline bool IOReadChar(TBaseIO* io, char& value) { return binary_values_detail::ReadRaw(io, value); }
inline bool IOWriteByte(TBaseIO* io, uint8_t value) { return binary_values_detail::WriteRaw(io, value); }
inline bool IOReadByte(TBaseIO* io, uint8_t& value) { return binary_values_detail::ReadRaw(io, value); }

// One byte, 1 or 0. Reading: the value is true only for the byte 1; the
// result is false only when the byte could not be read.
inline bool IOWriteBool(TBaseIO* io, bool value) {
  return binary_values_detail::WriteRaw(io, uint8_t(value ? 1 : 0));
}
inline bool IOReadBool(TBaseIO* io, bool& value) {
  uint8_t b;
  if (!binary_values_detail::ReadRaw(io, b)) return false;
  value = (b == 1);
  return true;
}

inline bool IOWriteInt(TBaseIO* io, int32_t value) { return binary_values_detail::WriteRaw(io, value); }
inline bool IOReadInt(TBaseIO* io, int32_t& value) { return binary_values_detail::ReadRaw(io, value); }
inline bool IOWriteDWord(TBaseIO* io, uint32_t value) { return binary_values_detail::WriteRaw(io, value); }
inline bool IOReadDWord(TBaseIO* io, uint32_t& value) { return binary_values_detail::ReadRaw(io, value); }
inline bool IOWriteDouble(TBaseIO* io, double value) { return binary_values_detail::WriteRaw(io, value); }
inline bool IOReadDouble(TBaseIO* io, double& value) { return binary_values_detail::ReadRaw(io, value); }

// Strings: the byte count, then the bytes (none for an empty string).
bool IOWriteUtf8(TBaseIO* io, const std::string& value);
bool IOWriteUtf8Chars(TBaseIO* io, const char* value);  // null writes the count 0
bool IOWriteEmptyString(TBaseIO* io);
bool IOWriteUnicode(TBaseIO* io, const QString& value);
bool IOWriteDualString(TBaseIO* io, TDualString& value);

// A negative count empties the destination and fails; otherwise the
// destination is set only on success. The text ends at its first NUL byte.
bool IOReadUtf8(TBaseIO* io, std::string& value);
bool IOReadUnicode(TBaseIO* io, QString& value);
bool IOReadDualString(TBaseIO* io, TDualString& value);

// Checked strings: the count twice. Unequal or negative counts fail without
// reading further and leave the destination unchanged.
bool IOWriteCheckedUtf8(TBaseIO* io, const std::string& value);
bool IOReadCheckedUtf8(TBaseIO* io, std::string& value);

// `count` raw bytes into `bytes` (replaced only on success). The count is
// checked against what the stream holds before anything is allocated; an
// input that cannot tell its length is read in pieces as the data comes.
bool IOReadBytes(TBaseIO* io, int32_t count, std::string& bytes);

// A string into a new NUL-terminated buffer from malloc (the caller frees it
// with free). A null `buffer` fails at once; otherwise *buffer starts null and
// *length (when given) 0. A count of 0 succeeds with a null buffer.
bool IOReadAllocChars(TBaseIO* io, char** buffer, int32_t* length);
