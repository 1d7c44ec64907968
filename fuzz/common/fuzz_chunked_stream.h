// A byte stream for the network readers' fuzz targets: the input arrives in
// chunks of at most Chunk bytes (0: no limit) and what the side sends is
// kept. With Accept set, the stream takes only some of each offer, at
// least one byte of every second one, so that sending always gets on.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "network/net_byte_stream.h"

class TFuzzChunkedStream : public TNetByteStream {
 public:
  TFuzzChunkedStream(const std::string& input, size_t chunk) : Input(input), Chunk(chunk) {}

  int32_t ReceiveBytes(uint8_t* into, int32_t count) override {
    size_t n = std::min(Input.size() - At, size_t(count));
    if (Chunk) n = std::min(n, Chunk);
    std::memcpy(into, Input.data() + At, n);
    At += n;
    return static_cast<int32_t>(n);
  }
  int32_t SendBytes(const uint8_t* bytes, int32_t count) override {
    ++Offers;
    int32_t taken = count;
    if (Accept) taken = (Offers % 2) ? count * (Accept % 7) / 7 : std::max(1, count / Accept);
    taken = std::clamp(taken, 0, count);
    Output.append(reinterpret_cast<const char*>(bytes), size_t(taken));
    return taken;
  }
  bool Exhausted() const { return At >= Input.size(); }

  const std::string& Input;
  size_t Chunk;
  size_t At = 0;
  uint8_t Accept = 0;
  int64_t Offers = 0;
  std::string Output;
};
