#pragma once
// Unscrambling of the installer's scrambled records: a reader between the
// file reader and the checksum reader that combines every byte it reads by
// exclusive or with the next byte of a key, the key position running on
// from one read to the next.

#include <cstdint>

#include "tools/uninstaller/byte_buffer.h"
#include "tools/uninstaller/general_read.h"

namespace uninstaller {

// The key of a scrambled text.
class TXORBuffer : public TByteBuffer {};

class TXORBufferRead : public TGeneralRead {
 public:
  // Without a source a read gives true. With a key of at least one byte the
  // bytes of the buffer are unscrambled; without one (or an empty one) they
  // stay as they are.
  bool Read(void* buffer, uint32_t count) override;

  const TXORBuffer* Key = nullptr;
  uint32_t Position = 0;
};

}  // namespace uninstaller
