#include "tools/uninstaller/handle_blocks.h"

#include <unistd.h>

#include <algorithm>

#include "platform/file_system.h"

namespace uninstaller {

namespace {

bool SystemSeek(int handle, int64_t distance, bool fromStart) {
  return ::lseek(handle, static_cast<off_t>(distance), fromStart ? SEEK_SET : SEEK_CUR) >= 0;
}

THandleSeek CurrentSeek = SystemSeek;

}  // namespace

THandleSeek SetHandleSeek(THandleSeek seek) {
  const THandleSeek previous = CurrentSeek;
  CurrentSeek = seek ? seek : SystemSeek;
  return previous;
}

bool ReadHandleBlock(int handle, void* buffer, uint32_t* count) {
  if (*count == 0) return true;
  if (handle < 0) return false;
  if (!buffer) {
    if (CurrentSeek(handle, *count, false)) return true;
    *count = 0;
    return false;
  }
  const uint32_t wanted = *count;
  *count = 0;
  auto* p = static_cast<uint8_t*>(buffer);
  while (*count < wanted) {
    const uint32_t piece = std::min(wanted - *count, kHandlePieceSize);
    const long got = ReadOnce(handle, p, piece);
    if (got < 0) return false;
    if (got == 0) return true;
    *count += static_cast<uint32_t>(got);
    p += got;
  }
  return true;
}

bool WriteHandleBlock(int handle, const void* buffer, uint32_t* count) {
  if (*count == 0) return true;
  if (handle < 0 || !buffer) return false;
  const uint32_t wanted = *count;
  *count = 0;
  const auto* p = static_cast<const uint8_t*>(buffer);
  while (*count < wanted) {
    const uint32_t piece = std::min(wanted - *count, kHandlePieceSize);
    const long put = WriteOnce(handle, p, piece);
    if (put < 0) return false;
    if (put == 0) return true;
    *count += static_cast<uint32_t>(put);
    p += put;
  }
  return true;
}

bool WriteHandleExact(int handle, const void* buffer, uint32_t count) {
  uint32_t written = count;
  return WriteHandleBlock(handle, buffer, &written) && written == count;
}

bool GetFileSize64(int handle, TTwoDWordsSize* size) {
  long long bytes = 0;
  if (handle < 0 || !FileDescriptorSize(handle, &bytes) || bytes < 0) {
    *size = {};
    return false;
  }
  *size = TTwoDWordsSize::From(static_cast<uint64_t>(bytes));
  return true;
}

bool SeekFromStart64(int handle, TTwoDWordsSize position) {
  if (handle < 0) return false;
  if (position.Value() == 0) return CurrentSeek(handle, 0, true);
  bool first = true;
  while (position.Value() != 0) {
    const uint32_t step =
        position.High != 0 || position.Low > kHandlePieceSize ? kHandlePieceSize : position.Low;
    if (!CurrentSeek(handle, step, first)) return false;
    first = false;
    position.Subtract(step);
  }
  return true;
}

}  // namespace uninstaller
