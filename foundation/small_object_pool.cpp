#include "foundation/small_object_pool.h"

#include <cstdlib>
#include <mutex>
#include <new>

#include "foundation/ordered_chunk_pool.h"
#include "foundation/small_object_pool_bytes.h"

namespace {

constexpr std::size_t kSmallObjectStep = 8;
constexpr std::size_t kLargestSmallObject = 256;
constexpr std::size_t kSmallObjectClasses = kLargestSmallObject / kSmallObjectStep;
// Below the heap's threshold for mapping a request apart.
constexpr std::size_t kSmallObjectChunkBytes = 64 * 1024;

struct TFreePiece {
  TFreePiece* Next;
};

struct TSmallObjectClasses {
  std::mutex Mutex;
  TFreePiece* Free[kSmallObjectClasses] = {};
  char* Next = nullptr;  // the rest of the chunk being carved
  char* End = nullptr;
  int64_t Live = 0;
  int64_t LiveBytes = 0;
  int64_t ChunkBytes = 0;
};

// Never destroyed: objects may be deleted while the program ends.
TSmallObjectClasses& SmallObjectClasses() {
  static auto* classes = new TSmallObjectClasses;
  return *classes;
}

bool SmallObjectPooled(std::size_t bytes) {
  return OrderedChunkPoolsOn() && bytes > 0 && bytes <= kLargestSmallObject;
}

}  // namespace

void* TakeSmallObject(std::size_t bytes) {
  if (!SmallObjectPooled(bytes)) {
    if (void* piece = std::malloc(bytes ? bytes : 1)) return piece;
    throw std::bad_alloc();
  }
  const std::size_t index = (bytes - 1) / kSmallObjectStep;
  const std::size_t size = (index + 1) * kSmallObjectStep;
  TSmallObjectClasses& classes = SmallObjectClasses();
  std::lock_guard<std::mutex> lock(classes.Mutex);
  if (TFreePiece* piece = classes.Free[index]) {
    classes.Free[index] = piece->Next;
    ++classes.Live;
    classes.LiveBytes += int64_t(size);
    return piece;
  }
  if (static_cast<std::size_t>(classes.End - classes.Next) < size) {
    // The rest of the old chunk goes to the free lists of the sizes it fits.
    while (static_cast<std::size_t>(classes.End - classes.Next) >= kSmallObjectStep) {
      const std::size_t left = static_cast<std::size_t>(classes.End - classes.Next);
      const std::size_t restIndex =
          (left < kLargestSmallObject ? left : kLargestSmallObject) / kSmallObjectStep - 1;
      auto* rest = reinterpret_cast<TFreePiece*>(classes.Next);
      rest->Next = classes.Free[restIndex];
      classes.Free[restIndex] = rest;
      classes.Next += (restIndex + 1) * kSmallObjectStep;
    }
    auto* chunk = static_cast<char*>(std::malloc(kSmallObjectChunkBytes));
    if (!chunk) throw std::bad_alloc();
    classes.ChunkBytes += int64_t(kSmallObjectChunkBytes);
    classes.Next = chunk;
    classes.End = chunk + kSmallObjectChunkBytes;
  }
  void* piece = classes.Next;
  classes.Next += size;
  ++classes.Live;
  classes.LiveBytes += int64_t(size);
  return piece;
}

void GiveSmallObject(void* piece, std::size_t bytes) noexcept {
  if (!piece) return;
  if (!SmallObjectPooled(bytes)) {
    std::free(piece);
    return;
  }
  const std::size_t index = (bytes - 1) / kSmallObjectStep;
  TSmallObjectClasses& classes = SmallObjectClasses();
  std::lock_guard<std::mutex> lock(classes.Mutex);
  auto* free = static_cast<TFreePiece*>(piece);
  free->Next = classes.Free[index];
  classes.Free[index] = free;
  --classes.Live;
  classes.LiveBytes -= int64_t((index + 1) * kSmallObjectStep);
}

int64_t LiveSmallObjects() {
  if (!OrderedChunkPoolsOn()) return 0;
  TSmallObjectClasses& classes = SmallObjectClasses();
  std::lock_guard<std::mutex> lock(classes.Mutex);
  return classes.Live;
}

TSmallObjectBytes SmallObjectBytes() {
  TSmallObjectBytes bytes;
  if (!OrderedChunkPoolsOn()) return bytes;
  TSmallObjectClasses& classes = SmallObjectClasses();
  std::lock_guard<std::mutex> lock(classes.Mutex);
  bytes.Pieces = classes.LiveBytes;
  bytes.Chunks = classes.ChunkBytes;
  return bytes;
}
