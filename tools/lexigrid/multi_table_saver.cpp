/*
 * Moves numbers, double arrays and counted strings through a TMultiTableSaver. Each helper stops
 * at the first failed Write or Read and returns false, so callers chain them with || and give up
 * at once. Single numbers go through one pair of templates, arrays and texts in pieces whose size
 * fits the saver's int32_t count, and strings are built on the u32 helpers.
 */
#include "tools/lexigrid/multi_table_saver.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace lexigrid {

namespace {

// Pieces in which arrays and texts of a section are read.
constexpr size_t kReadPiece = 65536;

template <typename T>
bool WriteLittle(TMultiTableSaver& writer, T value) {
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  // The bytes leave in memory order, so the file is little-endian only on a little-endian machine;
  // any other target stops compiling here.
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
  return writer.Write(bytes, static_cast<int32_t>(sizeof(T)));
}

template <typename T>
bool ReadLittle(TMultiTableSaver& reader, T* value) {
  unsigned char bytes[sizeof(T)];
  // On failure *value keeps what it held before.
  if (!reader.Read(bytes, static_cast<int32_t>(sizeof(T)))) return false;
  std::memcpy(value, bytes, sizeof(T));
  return true;
}

}  // namespace

bool WriteByte(TMultiTableSaver& writer, uint8_t value) { return writer.Write(&value, 1); }
bool WriteU32(TMultiTableSaver& writer, uint32_t value) { return WriteLittle(writer, value); }
bool WriteI32(TMultiTableSaver& writer, int32_t value) { return WriteLittle(writer, value); }
bool WriteDouble(TMultiTableSaver& writer, double value) { return WriteLittle(writer, value); }
bool ReadByte(TMultiTableSaver& reader, uint8_t* value) { return reader.Read(value, 1); }
bool ReadU32(TMultiTableSaver& reader, uint32_t* value) { return ReadLittle(reader, value); }
bool ReadI32(TMultiTableSaver& reader, int32_t* value) { return ReadLittle(reader, value); }
bool ReadDouble(TMultiTableSaver& reader, double* value) { return ReadLittle(reader, value); }

bool WriteDoubles(TMultiTableSaver& writer, const double* values, size_t n) {
  const auto* bytes = reinterpret_cast<const char*>(values);
  size_t left = n * sizeof(double);
  // One call per array, in pieces only where a count would not fit.
  while (left > 0) {
    // 0x40000000 bytes is a whole number of doubles and fits int32_t: an array of 0xA0000000 bytes
    // goes out as two full pieces and one of 0x20000000.
    const size_t piece = std::min<size_t>(left, 0x40000000);
    if (!writer.Write(bytes, static_cast<int32_t>(piece))) return false;
    bytes += piece;
    left -= piece;
  }
  return true;
}

bool ReadDoubles(TMultiTableSaver& reader, double* values, size_t n) {
  auto* bytes = reinterpret_cast<char*>(values);
  size_t left = n * sizeof(double);
  while (left > 0) {
    // The caller must already own room for n doubles. 100000 doubles are 800000 bytes, read as
    // 524288 and then 275712; n = 0 reads nothing, so `values` may then be null.
    const size_t piece = std::min<size_t>(left, kReadPiece * sizeof(double));
    if (!reader.Read(bytes, static_cast<int32_t>(piece))) return false;
    bytes += piece;
    left -= piece;
  }
  return true;
}

bool WriteCountedString(TMultiTableSaver& writer, const std::string& text) {
  if (text.size() > 0x7FFFFFFFu) return false;
  const auto length = static_cast<uint32_t>(text.size());
  // Length 5 is written as 5 and 0xFFFFFFFA. An empty text still writes both words, 0 and
  // 0xFFFFFFFF, so eight zero bytes do not pass as one.
  if (!WriteU32(writer, length) || !WriteU32(writer, ~length)) return false;
  return length == 0 || writer.Write(text.data(), static_cast<int32_t>(length));
}

bool ReadCountedString(TMultiTableSaver& reader, std::string* text) {
  uint32_t length = 0, check = 0;
  if (!ReadU32(reader, &length) || !ReadU32(reader, &check) || check != ~length) return false;
  // The length comes from the file: the text grows only as its bytes arrive.
  std::string read;
  size_t left = length;
  while (left > 0) {
    const size_t piece = std::min(left, kReadPiece);
    const size_t at = read.size();
    read.resize(at + piece);
    if (!reader.Read(read.data() + at, static_cast<int32_t>(piece))) return false;
    left -= piece;
  }
  *text = std::move(read);
  return true;
}

}  // namespace lexigrid
