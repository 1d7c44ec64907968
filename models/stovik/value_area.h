#pragma once
// Reading and writing a block's variables in its packed value area: values
// sit at byte offsets without alignment, so every access copies bytes.

#include <cstdint>
#include <cstring>

namespace stovik {

template <typename T>
T AreaGet(const void* area, int32_t offset) {
  T value{};
  if (area) std::memcpy(&value, static_cast<const char*>(area) + offset, sizeof value);
  return value;
}

template <typename T>
void AreaSet(void* area, int32_t offset, T value) {
  if (area) std::memcpy(static_cast<char*>(area) + offset, &value, sizeof value);
}

// One-byte signals and logical values.
inline bool AreaFlag(const void* area, int32_t offset) { return AreaGet<uint8_t>(area, offset) != 0; }
inline void AreaSetFlag(void* area, int32_t offset, bool on) {
  AreaSet<uint8_t>(area, offset, on ? 1 : 0);
}

// The address of a variable (matrix variables are handed on by address).
inline void* AreaAt(void* area, int32_t offset) {
  return area ? static_cast<char*>(area) + offset : nullptr;
}

}  // namespace stovik
