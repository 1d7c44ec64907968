#pragma once
// The byte sink and source through which every section of a table file is
// written and read, and the counted string of those sections: u32 length L,
// u32 NOT L, then L bytes of UTF-8 without a terminator.

#include <cstdint>
#include <string>

namespace lexigrid {

class TMultiTableSaver {
 public:
  virtual ~TMultiTableSaver() = default;
  // True only when exactly n bytes were moved.
  virtual bool Write(const void* data, int32_t n) = 0;
  virtual bool Read(void* buffer, int32_t n) = 0;
};

// Little-endian helpers over a saver.
bool WriteByte(TMultiTableSaver& writer, uint8_t value);
bool WriteU32(TMultiTableSaver& writer, uint32_t value);
bool WriteI32(TMultiTableSaver& writer, int32_t value);
bool WriteDouble(TMultiTableSaver& writer, double value);
bool ReadByte(TMultiTableSaver& reader, uint8_t* value);
bool ReadU32(TMultiTableSaver& reader, uint32_t* value);
bool ReadI32(TMultiTableSaver& reader, int32_t* value);
bool ReadDouble(TMultiTableSaver& reader, double* value);
// n doubles; the reader fills a growing array piece by piece, so a count
// read from a file costs memory only as far as the data really goes.
bool WriteDoubles(TMultiTableSaver& writer, const double* values, size_t n);
bool ReadDoubles(TMultiTableSaver& reader, double* values, size_t n);

// An empty text is written as absent (length 0).
bool WriteCountedString(TMultiTableSaver& writer, const std::string& text);
// False when a read fails or the check word is not NOT L; `text` is changed
// only on success (empty for L = 0).
bool ReadCountedString(TMultiTableSaver& reader, std::string* text);

}  // namespace lexigrid
