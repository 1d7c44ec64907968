#pragma once
// Hands out pieces of large chunks one after another, in the order they are
// asked for: objects made together (a scheme being read) lie side by side,
// in the order a pass over them walks them, rather than scattered among
// every other object made meanwhile. A piece never moves while it lives. A
// chunk goes back to the heap when its last piece is released; the chunk
// being filled starts over instead, and the piece taken last, released
// before any other is taken, is handed out again. Any thread may take and
// give pieces.
//
// Sanitizer builds leave every object to the heap, so that the sanitizer
// sees each one: OrderedChunkPoolsOn() tells the users.

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>

constexpr bool OrderedChunkPoolsOn() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return false;
#else
  return true;
#endif
}

class TOrderedChunkPool {
 public:
  // Chunks of `chunkBytes`, pieces and chunks aligned to `alignment` (a
  // power of two that divides `chunkBytes`).
  TOrderedChunkPool(size_t chunkBytes, size_t alignment);
  ~TOrderedChunkPool();
  TOrderedChunkPool(const TOrderedChunkPool&) = delete;
  TOrderedChunkPool& operator=(const TOrderedChunkPool&) = delete;

  // The room a piece of `bytes` takes: at least one byte, rounded up to the
  // alignment.
  size_t PieceSize(size_t bytes) const;
  // A zeroed piece of `bytes`; null when it does not fit a chunk or memory
  // ran out.
  void* Take(size_t bytes);
  // False when the piece is no chunk's (nothing happens then).
  bool Give(void* piece);

  struct TCounts {
    int64_t Chunks = 0;
    int64_t LivePieces = 0;
  };
  TCounts Counts();

 private:
  struct TChunk {
    uint8_t* Base = nullptr;
    size_t Used = 0;
    int64_t Live = 0;
  };
  void Drop(TChunk* chunk);

  const size_t chunkBytes_;
  const size_t alignment_;
  std::mutex mutex_;
  std::map<uintptr_t, TChunk> chunks_;  // by base address; nodes stay put
  TChunk* current_ = nullptr;           // the chunk being filled
  uint8_t* lastPiece_ = nullptr;        // the piece of it taken last, while it lives
  int64_t live_ = 0;
};
