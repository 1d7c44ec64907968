#pragma once
// The byte sink and source of a table file's sections over an open file
// descriptor, which it uses but does not own.

#include "tools/lexigrid/file_chunks.h"
#include "tools/lexigrid/multi_table_saver.h"

namespace lexigrid {

class TMultiTableSaverHandle : public TMultiTableSaver {
 public:
  int Handle = -1;

  bool Write(const void* data, int32_t n) override {
    int32_t count = n;
    return WriteFileChunked(Handle, data, &count) && count == n;
  }
  bool Read(void* buffer, int32_t n) override {
    int32_t count = n;
    return ReadFileChunked(Handle, buffer, &count) && count == n;
  }
};

}  // namespace lexigrid
