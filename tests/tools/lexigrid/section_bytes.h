/*
 * Appends raw bytes to a string through chained calls; numbers go in as they lie in memory, so the
 * sequence follows the machine's byte order.
 */
#pragma once
// Builds the expected bytes of table sections in the tests.

#include <cstdint>
#include <cstring>
#include <string>

namespace lexigrid {

class TSectionBytes {
 public:
  TSectionBytes& Byte(uint8_t b) {
    bytes_.push_back(static_cast<char>(b));
    return *this;
  }
  TSectionBytes& Text(const char* text) {
    bytes_.append(text);
    return *this;
  }
  TSectionBytes& U32(uint32_t v) { return Raw(&v, 4); }
  TSectionBytes& I32(int32_t v) { return Raw(&v, 4); }
  TSectionBytes& Double(double v) { return Raw(&v, 8); }
  // Writes the length, its bitwise complement and the text: "x" gives 1, 0xFFFFFFFE, then the
  // letter.
  TSectionBytes& Counted(const char* text) {
    const auto n = static_cast<uint32_t>(std::strlen(text));
    return U32(n).U32(~n).Text(text);
  }
  TSectionBytes& Raw(const void* data, size_t n) {
    bytes_.append(static_cast<const char*>(data), n);
    return *this;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace lexigrid
