#pragma once
// Reads, writes and pointer moves through an open file descriptor, in
// pieces of at most 4 MiB each, as every record reader and writer of the
// uninstaller does them. -1 is the invalid handle.

#include <cstdint>

#include "tools/common/two_dwords_size.h"

namespace uninstaller {

inline constexpr uint32_t kHandlePieceSize = 4194304;

// Reads `*count` bytes from the current position. Without a buffer the
// bytes are skipped by one pointer move (the count stays on success, 0 on
// failure). With one, `*count` becomes the bytes that arrived; the end of
// the file gives true with a smaller count, a system error false. A count
// of 0 gives true at once; the invalid handle false (count unchanged).
bool ReadHandleBlock(int handle, void* buffer, uint32_t* count);
// Writes `*count` bytes; `*count` becomes the bytes written. A write that
// writes nothing ends with true.
bool WriteHandleBlock(int handle, const void* buffer, uint32_t* count);
// True only when all `count` bytes were written (0 gives true).
bool WriteHandleExact(int handle, const void* buffer, uint32_t count);

// The size of an open file; false (and 0) when it cannot be told.
bool GetFileSize64(int handle, TTwoDWordsSize* size);
// Moves the file pointer to `position` from the start: in moves of at most
// 4 MiB, the first from the start of the file, the later ones from the
// current position.
bool SeekFromStart64(int handle, TTwoDWordsSize position);

// The single pointer move the functions above make; tests put a spy here.
// Gives the previous one.
using THandleSeek = bool (*)(int handle, int64_t distance, bool fromStart);
THandleSeek SetHandleSeek(THandleSeek seek);

}  // namespace uninstaller
