#include "foundation/ordered_chunk_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

uintptr_t ChunkPoolTestAddress(const void* p) { return reinterpret_cast<uintptr_t>(p); }

bool ChunkPoolTestZeroed(const void* piece, size_t bytes) {
  const auto* b = static_cast<const uint8_t*>(piece);
  for (size_t i = 0; i < bytes; ++i)
    if (b[i] != 0) return false;
  return true;
}

}  // namespace

// Pieces follow one another in the order they are taken, each on the
// alignment and zeroed; sizes round up to it.
TEST(OrderedChunkPool, PiecesFollowOneAnotherAligned) {
  TOrderedChunkPool pool(4096, 64);
  EXPECT_EQ(pool.PieceSize(0), 64u);
  EXPECT_EQ(pool.PieceSize(64), 64u);
  EXPECT_EQ(pool.PieceSize(65), 128u);
  std::vector<void*> pieces;
  for (int i = 0; i < 5; ++i) {
    pieces.push_back(pool.Take(100));
    ASSERT_NE(pieces.back(), nullptr);
    EXPECT_EQ(ChunkPoolTestAddress(pieces.back()) % 64, 0u);
    EXPECT_TRUE(ChunkPoolTestZeroed(pieces.back(), 128));
  }
  for (int i = 1; i < 5; ++i)
    EXPECT_EQ(ChunkPoolTestAddress(pieces[i]), ChunkPoolTestAddress(pieces[i - 1]) + 128) << i;
  EXPECT_EQ(pool.Counts().Chunks, 1);
  EXPECT_EQ(pool.Counts().LivePieces, 5);
  for (void* p : pieces) EXPECT_TRUE(pool.Give(p));
  EXPECT_EQ(pool.Counts().LivePieces, 0);
}

// The piece taken last, given back at once, is handed out again (zeroed);
// any other piece given back leaves its room until its chunk empties.
TEST(OrderedChunkPool, PieceTakenLastIsReusedAtOnce) {
  TOrderedChunkPool pool(4096, 16);
  void* first = pool.Take(16);
  void* replaced = pool.Take(16);
  std::memset(replaced, 0x5A, 16);
  EXPECT_TRUE(pool.Give(replaced));
  void* bigger = pool.Take(32);
  EXPECT_EQ(bigger, replaced);
  EXPECT_TRUE(ChunkPoolTestZeroed(bigger, 32));
  void* next = pool.Take(16);
  EXPECT_EQ(ChunkPoolTestAddress(next), ChunkPoolTestAddress(bigger) + 32);
  EXPECT_TRUE(pool.Give(first));  // not the last one: its room stays taken
  void* after = pool.Take(16);
  EXPECT_EQ(ChunkPoolTestAddress(after), ChunkPoolTestAddress(next) + 16);
  EXPECT_EQ(pool.Counts().LivePieces, 3);
}

// A chunk goes back when its last piece does, except the one being
// filled, which starts over and hands its space out zeroed again.
TEST(OrderedChunkPool, EmptiedChunksGoBackAndTheCurrentOneStartsOver) {
  TOrderedChunkPool pool(1024, 16);
  std::vector<void*> pieces;
  for (int i = 0; i < 40; ++i) {  // 256 bytes each: ten chunks
    pieces.push_back(pool.Take(256));
    std::memset(pieces.back(), 0xA5, 256);
  }
  EXPECT_EQ(pool.Counts().Chunks, 10);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(pool.Give(pieces[i]));  // the first chunk
  EXPECT_EQ(pool.Counts().Chunks, 9);
  for (int i = 4; i < 40; ++i) EXPECT_TRUE(pool.Give(pieces[i]));
  EXPECT_EQ(pool.Counts().Chunks, 1);
  void* again = pool.Take(256);
  EXPECT_EQ(again, pieces[36]);
  EXPECT_TRUE(ChunkPoolTestZeroed(again, 256));
  EXPECT_TRUE(pool.Give(again));
}

// What the pool cannot hold or did not hand out is the caller's.
TEST(OrderedChunkPool, RefusesOversizedPiecesAndForeignPointers) {
  TOrderedChunkPool pool(1024, 16);
  EXPECT_EQ(pool.Take(1025), nullptr);
  void* piece = pool.Take(16);
  ASSERT_NE(piece, nullptr);
  int onStack = 0;
  EXPECT_FALSE(pool.Give(&onStack));
  std::vector<uint8_t> heap(64);
  EXPECT_FALSE(pool.Give(heap.data()));
  EXPECT_EQ(pool.Counts().LivePieces, 1);
  EXPECT_TRUE(pool.Give(piece));
}
