#include "remote/remote_values.h"

#include <algorithm>
#include <cstring>

#include "remote/remote_stream.h"

namespace {

constexpr size_t kRemoteTextPiece = 64 * 1024;

void PutRemoteLe(uint8_t* at, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>((value >> (8 * i)) & 0xFF);
}

uint64_t RemoteLeAt(const uint8_t* at, int bytes) {
  uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(at[i]) << (8 * i);
  return value;
}

}  // namespace

bool WriteHandleUInt32(TRemoteStream& stream, uint32_t value) {
  uint8_t bytes[4];
  PutRemoteLe(bytes, value, 4);
  return stream.WriteAll(bytes, 4);
}

bool WriteHandleInt32(TRemoteStream& stream, int32_t value) {
  return WriteHandleUInt32(stream, static_cast<uint32_t>(value));
}

bool WriteHandle64(TRemoteStream& stream, double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  uint8_t bytes[8];
  PutRemoteLe(bytes, bits, 8);
  return stream.WriteAll(bytes, 8);
}

bool WriteHandleBool(TRemoteStream& stream, bool value) {
  const uint8_t byte = value ? 1 : 0;
  return stream.WriteAll(&byte, 1);
}

bool WriteHandleText(TRemoteStream& stream, const std::string& text) {
  if (text.size() > static_cast<size_t>(INT32_MAX)) return false;
  // The count and the bytes go as one write, so a reader never sees a
  // count whose bytes were refused.
  return stream.WriteAll(RemoteTextBytes(text).data(), 4 + text.size());
}

bool WriteHandleBuffer(TRemoteStream& stream, const char* bytes, uint32_t count) {
  if (count == 0 && bytes) count = static_cast<uint32_t>(std::strlen(bytes));
  return WriteHandleText(stream, std::string(bytes ? bytes : "", count));
}

bool ReadHandleExact(TRemoteStream& stream, void* buffer, uint32_t count) {
  return stream.ReadExact(buffer, count);
}

bool ReadHandleUInt32(TRemoteStream& stream, uint32_t& value) {
  uint8_t bytes[4];
  if (!ReadHandleExact(stream, bytes, 4)) return false;
  value = static_cast<uint32_t>(RemoteLeAt(bytes, 4));
  return true;
}

bool ReadHandleInt32(TRemoteStream& stream, int32_t& value) {
  uint32_t raw;
  if (!ReadHandleUInt32(stream, raw)) return false;
  value = static_cast<int32_t>(raw);
  return true;
}

bool ReadHandleBool(TRemoteStream& stream, bool& value) {
  uint8_t byte;
  if (!ReadHandleExact(stream, &byte, 1)) return false;
  value = byte != 0;
  return true;
}

bool ReadHandle64(TRemoteStream& stream, double& value) {
  uint8_t bytes[8];
  if (!ReadHandleExact(stream, bytes, 8)) return false;
  const uint64_t bits = RemoteLeAt(bytes, 8);
  std::memcpy(&value, &bits, sizeof value);
  return true;
}

bool ReadHandleText(TRemoteStream& stream, std::string& text) {
  text.clear();
  int32_t count;
  if (!ReadHandleInt32(stream, count)) return false;
  if (count < 0 || count > kMaxRemoteTextSize) return false;
  size_t left = static_cast<size_t>(count);
  while (left > 0) {
    const size_t piece = std::min(left, kRemoteTextPiece);
    const size_t at = text.size();
    text.resize(at + piece);
    if (!stream.ReadExact(text.data() + at, piece)) {
      text.clear();
      text.shrink_to_fit();
      return false;
    }
    left -= piece;
  }
  return true;
}

std::string RemoteInt32Bytes(int32_t value) {
  uint8_t bytes[4];
  PutRemoteLe(bytes, static_cast<uint32_t>(value), 4);
  return std::string(reinterpret_cast<const char*>(bytes), 4);
}

std::string RemoteTextBytes(const std::string& text) {
  return RemoteInt32Bytes(static_cast<int32_t>(text.size())) + text;
}
