/*
 * Carves zeroed pieces off the current chunk by advancing its fill mark, and opens a new chunk
 * when the next piece does not fit. A release finds its chunk by address and counts down the live
 * pieces; an emptied chunk is freed unless it is the current one. One mutex guards the chunk map,
 * the counters and the fill mark.
 */
#include "foundation/ordered_chunk_pool.h"

#include <cstdlib>
#include <cstring>

TOrderedChunkPool::TOrderedChunkPool(size_t chunkBytes, size_t alignment)
    : chunkBytes_(chunkBytes), alignment_(alignment) {}

TOrderedChunkPool::~TOrderedChunkPool() {
  for (auto& [base, chunk] : chunks_) std::free(chunk.Base);
}

size_t TOrderedChunkPool::PieceSize(size_t bytes) const {
  const size_t wanted = bytes == 0 ? 1 : bytes;
  // With alignment 16, 20 bytes become (20 + 15) & ~15 = 32; the mask works only for powers of
  // two.
  return (wanted + alignment_ - 1) & ~(alignment_ - 1);
}

void* TOrderedChunkPool::Take(size_t bytes) {
  const size_t size = PieceSize(bytes);
  if (size > chunkBytes_) return nullptr;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!current_ || current_->Used + size > chunkBytes_) {
    auto* base = static_cast<uint8_t*>(std::aligned_alloc(alignment_, chunkBytes_));
    if (!base) return nullptr;
    TChunk* previous = current_;
    current_ = &chunks_[reinterpret_cast<uintptr_t>(base)];
    current_->Base = base;
    if (previous && previous->Live == 0) Drop(previous);
  }
  uint8_t* piece = current_->Base + current_->Used;
  current_->Used += size;
  lastPiece_ = piece;
  ++current_->Live;
  ++live_;
  std::memset(piece, 0, size);
  return piece;
}

bool TOrderedChunkPool::Give(void* piece) {
  const auto address = reinterpret_cast<uintptr_t>(piece);
  std::lock_guard<std::mutex> lock(mutex_);
  // Finds the first chunk based past the address; the one before it is the only chunk that can
  // contain the piece.
  auto it = chunks_.upper_bound(address);
  if (it == chunks_.begin()) return false;
  --it;
  if (address >= it->first + chunkBytes_) return false;
  TChunk& chunk = it->second;
  --live_;
  const bool last = reinterpret_cast<uint8_t*>(piece) == lastPiece_;
  // Forgotten, so the fill mark steps back once at most: releasing the piece before it then leaves
  // a hole.
  if (last) lastPiece_ = nullptr;
  if (--chunk.Live > 0) {
    // The piece taken last gives its room back at once: an object made and
    // replaced straight away (a block's first value area, before its
    // variables are read) leaves no hole between its neighbours.
    if (last) chunk.Used = static_cast<size_t>(reinterpret_cast<uint8_t*>(piece) - chunk.Base);
    return true;
  }
  if (&chunk == current_)
    chunk.Used = 0;
  else
    Drop(&chunk);
  return true;
}

TOrderedChunkPool::TCounts TOrderedChunkPool::Counts() {
  std::lock_guard<std::mutex> lock(mutex_);
  return {static_cast<int64_t>(chunks_.size()), live_};
}

void TOrderedChunkPool::Drop(TChunk* chunk) {
  // Copied first, because the erase destroys `*chunk`.
  uint8_t* base = chunk->Base;
  chunks_.erase(reinterpret_cast<uintptr_t>(base));
  std::free(base);
}
