#pragma once
// The copy the byte streams make of each field they read or write.

#include <cstdint>
#include <cstring>

// Fields of 4 and 8 bytes are most of what passes: copy them without a call.
inline void CopyStreamField(void* dest, const void* src, int32_t count) {
  if (count == 4)
    std::memcpy(dest, src, 4);
  else if (count == 8)
    std::memcpy(dest, src, 8);
  else if (count > 0)
    std::memcpy(dest, src, size_t(count));
}
