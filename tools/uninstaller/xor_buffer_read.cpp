#include "tools/uninstaller/xor_buffer_read.h"

namespace uninstaller {

bool TXORBufferRead::Read(void* buffer, uint32_t count) {
  const bool result = Source() ? Source()->Read(buffer, count) : true;
  if (!Key || Key->Size() == 0 || !Key->Data()) return result;
  const uint32_t size = Key->Size();
  const uint8_t* key = Key->Data();
  auto* bytes = static_cast<uint8_t*>(buffer);
  for (uint32_t i = 0; i < count; ++i) {
    Position %= size;
    bytes[i] ^= key[Position];
    ++Position;
  }
  return result;
}

}  // namespace uninstaller
