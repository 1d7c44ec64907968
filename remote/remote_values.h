#pragma once
// The values on the remote-control streams: raw little-endian bytes with
// no framing beyond what each value carries.
//   int32 / uint32  4 bytes
//   bool            1 byte, written 0 or 1; any non-zero byte reads true
//   double          8 bytes, IEEE 754 binary64
//   text, buffer    int32 byte count n, then n bytes (UTF-8 for texts)
// Every read is outside input: a text's count is checked before anything
// is allocated (negative or above kMaxRemoteTextSize fails), and its bytes
// are taken in pieces, so memory grows only with bytes that really came.

#include <cstdint>
#include <string>

class TRemoteStream;

// The largest text or buffer the program accepts from a controller.
inline constexpr int32_t kMaxRemoteTextSize = 256 * 1024 * 1024;

bool WriteHandleInt32(TRemoteStream& stream, int32_t value);
bool WriteHandleUInt32(TRemoteStream& stream, uint32_t value);
bool WriteHandle64(TRemoteStream& stream, double value);
bool WriteHandleBool(TRemoteStream& stream, bool value);
bool WriteHandleText(TRemoteStream& stream, const std::string& text);
// A count of 0 takes the bytes up to the first zero byte (none for null).
bool WriteHandleBuffer(TRemoteStream& stream, const char* bytes, uint32_t count);

bool ReadHandleExact(TRemoteStream& stream, void* buffer, uint32_t count);
bool ReadHandleInt32(TRemoteStream& stream, int32_t& value);
bool ReadHandleUInt32(TRemoteStream& stream, uint32_t& value);
bool ReadHandleBool(TRemoteStream& stream, bool& value);
bool ReadHandle64(TRemoteStream& stream, double& value);
// `text` is empty after a failure.
bool ReadHandleText(TRemoteStream& stream, std::string& text);

// The same encodings into memory (the event data of one event).
std::string RemoteInt32Bytes(int32_t value);
std::string RemoteTextBytes(const std::string& text);
