#pragma once
// Whole-buffer file reads and writes in pieces of at most 4 MiB: the
// program's own routines under the names the table editor uses. A handle is
// an open file descriptor (-1: invalid). On return the count holds the
// bytes moved; a read that meets the end of the file gives true with a
// smaller count, a count of 0 gives true without touching the handle.

#include <cstdint>

#include "foundation/file_helpers.h"

namespace lexigrid {

inline bool ReadFileChunked(int handle, void* buffer, int32_t* count) { return ReadFileFully(handle, buffer, count); }
inline bool WriteFileChunked(int handle, const void* data, int32_t* count) {
  return WriteFileFully(handle, data, count);
}
// True only when all n bytes were written.
inline bool WriteExact(int handle, const void* data, int32_t n) { return WriteBlock(handle, data, n); }

}  // namespace lexigrid
