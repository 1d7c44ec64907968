/*
 * Reads a file front to back through a small reader interface and decodes length-prefixed texts
 * from any such reader. TFileRead keeps its own Position beside the descriptor's, and both
 * length-prefixed readers fetch their bytes through ReadText. A failed read may already have
 * consumed input, so a caller should not go on decoding from there.
 */
#include "tools/lexigrid/file_read.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/file_system.h"
#include "tools/lexigrid/file_chunks.h"

namespace lexigrid {

namespace {

// Texts arrive in pieces of this size, so a length read from a file costs
// memory only as far as its bytes really go.
constexpr int32_t kTextPiece = 1 << 20;

bool ReadText(TGeneralRead& reader, int32_t n, std::vector<char>* bytes) {
  bytes->clear();
  int32_t done = 0;
  while (done < n) {
    // A length of 2500000 is read as 1048576, 1048576 and 402848 bytes.
    const int32_t piece = std::min(n - done, kTextPiece);
    bytes->resize(static_cast<size_t>(done + piece));
    if (!reader.Read(bytes->data() + done, piece)) return false;
    done += piece;
  }
  return true;
}

}  // namespace

bool TFileRead::Open(const QString& fileName, TwoDwordsSize* size) {
  Close();
  if (fileName.isEmpty() || !IsFilePath(fileName)) return false;
  Handle = OpenFileForReading(fileName);
  if (Handle < 0) return false;
  long long bytes = 0;
  if (!FileDescriptorSize(Handle, &bytes)) {
    Close();
    return false;
  }
  Size = TwoDwordsSize::From(static_cast<uint64_t>(bytes));
  if (size) *size = Size;
  return true;
}

bool TFileRead::Read(void* buffer, int32_t count) {
  LastCount = static_cast<uint32_t>(count);
  Position.Add(static_cast<uint32_t>(count));
  int32_t moved = count;
  const bool ok = ReadFileChunked(Handle, buffer, &moved);
  LastCount = static_cast<uint32_t>(moved);
  // The end of the file shows only as a smaller `moved`, so both conditions are needed for a full
  // read.
  return ok && moved == count;
}

bool TFileRead::Seek(TwoDwordsSize position) {
  LastCount = 0;
  if (Handle < 0) return false;
  Position = position;
  const auto wanted = static_cast<off_t>(position.Value());
  // A position beyond the signed range becomes negative and is refused, though Position has
  // already taken it.
  return wanted >= 0 && ::lseek(Handle, wanted, SEEK_SET) == wanted;
}

void TFileRead::Close() {
  if (Handle >= 0) {
    CloseFileDescriptor(Handle);
    Handle = -1;
    Size = {};
  }
  LastCount = 0;
  Position = {};
}

bool ReadSizedString(TGeneralRead& reader, std::string* text) {
  int32_t n = 0;
  if (!reader.Read(&n, 4)) return false;
  if (n <= 0) {
    text->clear();
    return n == 0;
  }
  std::vector<char> bytes;
  // On failure the caller's text is left as it was; only a length of zero or less clears it.
  if (!ReadText(reader, n, &bytes)) return false;
  // The text ends at its first zero byte, as a C text would.
  text->assign(bytes.data(), strnlen(bytes.data(), bytes.size()));
  return true;
}

bool ReadSizedBuffer(TGeneralRead& reader, std::unique_ptr<char[]>* buffer, int32_t* length) {
  if (!buffer) return false;
  buffer->reset();
  if (length) *length = 0;
  int32_t n = 0;
  if (!reader.Read(&n, 4) || n < 0) return false;
  if (n == 0) return true;
  std::vector<char> bytes;
  if (!ReadText(reader, n, &bytes)) return false;
  // Widened before adding 1, so the largest int32 length cannot overflow. Unlike ReadSizedString,
  // bytes after an embedded zero are kept, and `length` does not count the terminator.
  auto out = std::make_unique<char[]>(static_cast<size_t>(n) + 1);
  std::memcpy(out.get(), bytes.data(), static_cast<size_t>(n));
  out[static_cast<size_t>(n)] = 0;
  *buffer = std::move(out);
  if (length) *length = n;
  return true;
}

}  // namespace lexigrid
