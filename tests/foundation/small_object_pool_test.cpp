#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/ordered_chunk_pool.h"
#include "foundation/small_object_pool.h"

namespace {

uintptr_t SmallPoolAddress(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// Pieces of one size made in turn follow one another 8-byte aligned, and
// a given piece serves the next object of its size.
TEST(SmallObjectPool, PiecesFollowOneAnotherAndAreReused) {
  if (!OrderedChunkPoolsOn()) GTEST_SKIP() << "every object comes from the sanitizer's heap";
  const int64_t before = LiveSmallObjects();
  std::vector<void*> pieces;
  for (int i = 0; i < 64; ++i) pieces.push_back(TakeSmallObject(72));
  EXPECT_EQ(LiveSmallObjects(), before + 64);
  int adjacent = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_EQ(SmallPoolAddress(pieces[i]) % 8, 0u);
    std::memset(pieces[i], 0xA5, 72);  // the whole piece is the object's
    if (i > 0) adjacent += SmallPoolAddress(pieces[i]) == SmallPoolAddress(pieces[i - 1]) + 72;
  }
  EXPECT_GE(adjacent, 60);  // a chunk's end may part a pair or two
  void* given = pieces[10];
  GiveSmallObject(given, 72);
  EXPECT_EQ(TakeSmallObject(70), given);  // the same size class
  for (void* p : pieces) GiveSmallObject(p, 72);
  EXPECT_EQ(LiveSmallObjects(), before);
}

// Sizes outside the classes come from the heap and go back there.
TEST(SmallObjectPool, LargeObjectsAndNullPieces) {
  const int64_t before = LiveSmallObjects();
  void* large = TakeSmallObject(4096);
  std::memset(large, 1, 4096);
  EXPECT_EQ(LiveSmallObjects(), before);
  GiveSmallObject(large, 4096);
  GiveSmallObject(nullptr, 16);
  EXPECT_EQ(LiveSmallObjects(), before);
}

TEST(SmallObjectPool, ThreadsTakeAndGive) {
  const int64_t before = LiveSmallObjects();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      std::vector<std::pair<void*, size_t>> mine;
      for (int i = 0; i < 5000; ++i) {
        const size_t bytes = 8 + size_t((i + t) % 30) * 8;
        mine.emplace_back(TakeSmallObject(bytes), bytes);
        std::memset(mine.back().first, t, bytes);
        if (i % 3 == 0) {
          GiveSmallObject(mine.back().first, bytes);
          mine.pop_back();
        }
      }
      for (const auto& [piece, bytes] : mine) GiveSmallObject(piece, bytes);
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(LiveSmallObjects(), before);
}

}  // namespace
