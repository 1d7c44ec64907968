#pragma once
// The byte sink and source of table sections over bytes in memory: writes
// append, reads take the bytes from the read position on.

#include <cstring>
#include <string>

#include "tools/lexigrid/multi_table_saver.h"

namespace lexigrid {

class TMultiTableSaverMemory : public TMultiTableSaver {
 public:
  TMultiTableSaverMemory() = default;
  explicit TMultiTableSaverMemory(std::string bytes) : Bytes(std::move(bytes)) {}

  std::string Bytes;
  size_t ReadPosition = 0;

  bool Write(const void* data, int32_t n) override {
    if (n < 0) return false;
    Bytes.append(static_cast<const char*>(data), static_cast<size_t>(n));
    return true;
  }
  bool Read(void* buffer, int32_t n) override {
    if (n < 0 || Bytes.size() - ReadPosition < static_cast<size_t>(n)) return false;
    std::memcpy(buffer, Bytes.data() + ReadPosition, static_cast<size_t>(n));
    ReadPosition += static_cast<size_t>(n);
    return true;
  }
};

}  // namespace lexigrid
