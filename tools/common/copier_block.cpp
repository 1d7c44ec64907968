#include "tools/common/copier_block.h"

#include <atomic>

uint8_t TCopierBlock::LoadState() const {
  return std::atomic_ref<uint8_t>(base_[kCopierState]).load(std::memory_order_acquire);
}

void TCopierBlock::StoreState(uint8_t state) const {
  std::atomic_ref<uint8_t>(base_[kCopierState]).store(state, std::memory_order_release);
}

// The other fields are plain stores: the state byte orders them. The pid
// flag is touched by both sides outside their turn, so it is atomic too.
uint8_t TCopierBlock::Byte(uint32_t offset) const {
  if (offset == kCopierPidValid || offset == kCopierStop)
    return std::atomic_ref<uint8_t>(base_[offset]).load(std::memory_order_acquire);
  return base_[offset];
}

void TCopierBlock::SetByte(uint32_t offset, uint8_t value) const {
  if (offset == kCopierPidValid || offset == kCopierStop) {
    std::atomic_ref<uint8_t>(base_[offset]).store(value, std::memory_order_release);
    return;
  }
  base_[offset] = value;
}

uint32_t TCopierBlock::Word(uint32_t offset) const {
  const uint8_t* p = base_ + offset;
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void TCopierBlock::SetWord(uint32_t offset, uint32_t value) const {
  uint8_t* p = base_ + offset;
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
  p[2] = static_cast<uint8_t>(value >> 16);
  p[3] = static_cast<uint8_t>(value >> 24);
}
