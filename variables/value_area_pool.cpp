#include "variables/value_area_pool.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kValueAreaPoolOn = false;
#else
constexpr bool kValueAreaPoolOn = true;
#endif

// The heap's alignment, so that an area is aligned as a heap block was.
constexpr size_t kValueAreaAlignment = 16;
// A gain block's area is a few dozen bytes; a scheme's big structures gain
// nothing from sitting beside their neighbours.
constexpr size_t kLargestPooledValueArea = 512;
constexpr size_t kValueAreaChunkBytes = 64 * 1024;

size_t PooledValueAreaSize(size_t bytes) {
  const size_t wanted = bytes == 0 ? 1 : bytes;
  return (wanted + kValueAreaAlignment - 1) & ~(kValueAreaAlignment - 1);
}

struct TValueAreaChunk {
  uint8_t* Base = nullptr;
  size_t Used = 0;
  int64_t Live = 0;
};

class TValueAreaChunks {
 public:
  uint8_t* Take(size_t size) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!current_ || current_->Used + size > kValueAreaChunkBytes) {
      auto* base = static_cast<uint8_t*>(std::malloc(kValueAreaChunkBytes));
      if (!base) return nullptr;
      TValueAreaChunk* previous = current_;
      current_ = &chunks_[reinterpret_cast<uintptr_t>(base)];
      current_->Base = base;
      if (previous && previous->Live == 0) Drop(previous);
    }
    uint8_t* area = current_->Base + current_->Used;
    current_->Used += size;
    ++current_->Live;
    ++live_;
    std::memset(area, 0, size);
    return area;
  }

  // False when the area is no chunk's.
  bool Give(uint8_t* area) {
    const auto address = reinterpret_cast<uintptr_t>(area);
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = chunks_.upper_bound(address);
    if (it == chunks_.begin()) return false;
    --it;
    if (address >= it->first + kValueAreaChunkBytes) return false;
    TValueAreaChunk& chunk = it->second;
    --live_;
    if (--chunk.Live > 0) return true;
    if (&chunk == current_)
      chunk.Used = 0;
    else
      Drop(&chunk);
    return true;
  }

  TValueAreaPoolCounts Counts() {
    std::lock_guard<std::mutex> lock(mutex_);
    return {static_cast<int64_t>(chunks_.size()), live_};
  }

 private:
  void Drop(TValueAreaChunk* chunk) {
    uint8_t* base = chunk->Base;
    chunks_.erase(reinterpret_cast<uintptr_t>(base));
    std::free(base);
  }

  std::mutex mutex_;
  std::map<uintptr_t, TValueAreaChunk> chunks_;  // by base address; nodes stay put
  TValueAreaChunk* current_ = nullptr;            // the chunk being filled
  int64_t live_ = 0;
};

// Never destroyed: areas may be released while the program ends.
TValueAreaChunks& ValueAreaChunks() {
  static auto* chunks = new TValueAreaChunks;
  return *chunks;
}

}  // namespace

bool ValueAreaPooled(size_t bytes) {
  return kValueAreaPoolOn && PooledValueAreaSize(bytes) <= kLargestPooledValueArea;
}

uint8_t* NewValueArea(size_t bytes) {
  if (ValueAreaPooled(bytes)) {
    if (uint8_t* area = ValueAreaChunks().Take(PooledValueAreaSize(bytes))) return area;
  }
  return static_cast<uint8_t*>(std::calloc(1, bytes == 0 ? 1 : bytes));
}

void FreeValueArea(uint8_t* area) {
  if (!area) return;
  if (kValueAreaPoolOn && ValueAreaChunks().Give(area)) return;
  std::free(area);
}

TValueAreaPoolCounts ValueAreaPoolCounts() {
  if (!kValueAreaPoolOn) return {};
  return ValueAreaChunks().Counts();
}
