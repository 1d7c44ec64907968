#include "foundation/binary_values.h"

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

#include "foundation/shell_services.h"
#include "foundation/utf_codec.h"
#include "platform/legacy_codepage.h"

static_assert(std::endian::native == std::endian::little,
              "the binary layout is written in the machine's byte order");
static_assert(sizeof(double) == 8 && std::numeric_limits<double>::is_iec559);

namespace {

// Counts above this are read in pieces when the stream cannot tell how much
// it holds, so a forged count never reserves more than the data that came.
constexpr int32_t kBlindReadChunk = 1 << 20;
// Strings up to this length are read through the stack.
constexpr int32_t kShortString = 256;

// Reads `count` (> 0) bytes into `out`; false (out unspecified) when the
// stream holds fewer or memory runs out.
bool ReadCountedBytes(TBaseIO* io, int32_t count, std::string& out) {
  const int64_t left = IOBytesLeft(io);
  if (left >= 0 && count > left) return false;
  try {
    if (left >= 0 || count <= kBlindReadChunk) {
      out.resize(size_t(count));
      return io->Read(out.data(), count);
    }
    out.clear();
    int32_t done = 0;
    while (done < count) {
      const int32_t piece = std::min(count - done, std::max(kBlindReadChunk, done));
      out.resize(size_t(done) + size_t(piece));
      if (!io->Read(out.data() + done, piece)) return false;
      done += piece;
    }
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
}

// The string a C text would give: it ends at the first NUL byte.
void CutAtNul(std::string& s) {
  const size_t nul = s.find('\0');
  if (nul != std::string::npos) s.resize(nul);
}

// Strings of the binary forms are UTF-8. One whose bytes are not comes from
// a program of 8-bit texts: it is read in the legacy code page, as a text
// file without a byte-order mark is, so that what is read is written back
// alike in either form (a text save would else keep undecodable bytes).
void TakeLegacyUnlessUtf8(std::string& s) {
  if (QByteArrayView(s.data(), qsizetype(s.size())).isValidUtf8()) return;
  s = DecodeLegacyText(s.data(), s.size(), int(LegacySchemesCodePage)).toUtf8().toStdString();
}

bool WriteCounted(TBaseIO* io, const char* data, size_t size) {
  if (size > size_t(std::numeric_limits<int32_t>::max())) return false;
  const int32_t count = int32_t(size);
  if (!IOWriteInt(io, count)) return false;
  if (count == 0) return true;
  return io->WriteBuffered(data, size_t(count)) || io->Write(data, count);
}

}  // namespace

bool IOReadBytes(TBaseIO* io, int32_t count, std::string& bytes) {
  if (io == nullptr || count < 0) return false;
  std::string read;
  if (count > 0 && !ReadCountedBytes(io, count, read)) return false;
  bytes = std::move(read);
  return true;
}

bool IOWriteUtf8(TBaseIO* io, const std::string& value) {
  return WriteCounted(io, value.data(), value.size());
}

bool IOWriteUtf8Chars(TBaseIO* io, const char* value) {
  return WriteCounted(io, value, value == nullptr ? 0 : std::strlen(value));
}

bool IOWriteEmptyString(TBaseIO* io) { return IOWriteInt(io, 0); }

bool IOWriteUnicode(TBaseIO* io, const QString& value) {
  const QByteArray utf8 = value.toUtf8();
  return WriteCounted(io, utf8.constData(), size_t(utf8.size()));
}

bool IOWriteDualString(TBaseIO* io, TDualString& value) {
  return IOWriteUtf8(io, value.GetUtf8());
}

bool IOReadUtf8(TBaseIO* io, std::string& value) {
  int32_t count;
  if (!IOReadInt(io, count)) return false;
  if (count < 0) {
    value.clear();
    return false;
  }
  if (count == 0) {
    value.clear();
    return true;
  }
  if (count <= kShortString) {
    char bytes[kShortString];
    // Bytes in the stream's window lie within what it holds: no size test.
    const char* text = io->TakeBuffered(size_t(count));
    if (text == nullptr) {
      const int64_t left = IOBytesLeft(io);
      if (left >= 0 && count > left) return false;
      if (!io->Read(bytes, count)) return false;
      text = bytes;
    }
    value.assign(text, strnlen(text, size_t(count)));
    TakeLegacyUnlessUtf8(value);
    return true;
  }
  std::string bytes;
  if (!ReadCountedBytes(io, count, bytes)) return false;
  CutAtNul(bytes);
  TakeLegacyUnlessUtf8(bytes);
  value = std::move(bytes);
  return true;
}

bool IOReadUnicode(TBaseIO* io, QString& value) {
  std::string utf8;
  if (!IOReadUtf8(io, utf8)) return false;
  // Our own decoder: QString::fromUtf8 drops a leading U+FEFF, and a text
  // that begins with one would lose it on every load.
  value = Utf8StrToUnicode(utf8);
  return true;
}

bool IOReadDualString(TBaseIO* io, TDualString& value) {
  std::string utf8;
  if (!IOReadUtf8(io, utf8)) return false;
  value.SetUtf8(utf8);
  return true;
}

bool IOWriteCheckedUtf8(TBaseIO* io, const std::string& value) {
  if (value.size() > size_t(std::numeric_limits<int32_t>::max())) return false;
  const int32_t count = int32_t(value.size());
  if (!IOWriteInt(io, count) || !IOWriteInt(io, count)) return false;
  if (count == 0) return true;
  return io->Write(value.data(), count);
}

bool IOReadCheckedUtf8(TBaseIO* io, std::string& value) {
  int32_t count, again;
  if (!IOReadInt(io, count) || !IOReadInt(io, again)) return false;
  if (count != again || count < 0) return false;
  if (count == 0) {
    value.clear();
    return true;
  }
  std::string bytes;
  if (!ReadCountedBytes(io, count, bytes)) return false;
  CutAtNul(bytes);
  TakeLegacyUnlessUtf8(bytes);
  value = std::move(bytes);
  return true;
}

bool IOReadAllocChars(TBaseIO* io, char** buffer, int32_t* length) {
  if (buffer == nullptr) return false;
  *buffer = nullptr;
  if (length != nullptr) *length = 0;
  int32_t count;
  if (!IOReadInt(io, count) || count < 0) return false;
  if (count == 0) return true;
  const int64_t left = IOBytesLeft(io);
  if (left >= 0 && count > left) return false;
  char* data = nullptr;
  if (left >= 0 || count <= kBlindReadChunk) {
    data = static_cast<char*>(std::malloc(size_t(count) + 1));
    if (data == nullptr) return false;
    if (!io->Read(data, count)) {
      std::free(data);
      return false;
    }
  } else {
    std::string bytes;
    if (!ReadCountedBytes(io, count, bytes)) return false;
    data = static_cast<char*>(std::malloc(size_t(count) + 1));
    if (data == nullptr) return false;
    std::memcpy(data, bytes.data(), size_t(count));
  }
  data[count] = '\0';
  *buffer = data;
  if (length != nullptr) *length = count;
  return true;
}
