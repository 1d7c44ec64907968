#include "remote/remote_block.h"

// The other program writes the block at any time: it is read and written
// byte by byte (little-endian) through volatile access, never cached.

uint32_t RemoteBlockWord(const uint8_t* block, uint32_t offset) {
  if (!block || offset + 4 > kRemoteBlockSize) return 0;
  const volatile uint8_t* at = block + offset;
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(at[i]) << (8 * i);
  return value;
}

void SetRemoteBlockWord(uint8_t* block, uint32_t offset, uint32_t value) {
  if (!block || offset + 4 > kRemoteBlockSize) return;
  volatile uint8_t* at = block + offset;
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>((value >> (8 * i)) & 0xFF);
}

bool RemoteBlockEventEnabled(const uint8_t* block, int32_t code) {
  if (!block || code < 0 || code >= kRemoteEventCodes) return false;
  const volatile uint8_t* at = block + kRemoteEventEnabledSlot + code;
  return *at != 0;
}
