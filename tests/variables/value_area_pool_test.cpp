#include "variables/value_area_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <thread>
#include <vector>

#include "tests/common/sanitizer_build.h"

namespace {

bool AllZero(const uint8_t* area, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i)
    if (area[i] != 0) return false;
  return true;
}

}  // namespace

// Areas made one after another follow one another in memory (a chunk's end
// can separate at most one pair of the four).
TEST(ValueAreaPool, AreasMadeInTurnLieSideBySide) {
  if (kSanitizerOwnsTheHeap) GTEST_SKIP() << "every area comes from the sanitizer's heap";
  constexpr size_t kGainArea = 26;  // two signals and three doubles
  ASSERT_TRUE(ValueAreaPooled(kGainArea));
  uint8_t* areas[4];
  for (uint8_t*& area : areas) {
    area = NewValueArea(kGainArea);
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(AllZero(area, kGainArea));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(area) % 16, 0u);
  }
  int adjacent = 0;
  for (int i = 0; i + 1 < 4; ++i) adjacent += areas[i + 1] == areas[i] + 32;
  EXPECT_GE(adjacent, 2);
  for (uint8_t* area : areas) FreeValueArea(area);
}

// Chunks whose areas are all released go back to the heap, and space used
// before is handed out zeroed again.
TEST(ValueAreaPool, ReleasedChunksGoBackAndReusedSpaceIsZeroed) {
  if (kSanitizerOwnsTheHeap) GTEST_SKIP() << "every area comes from the sanitizer's heap";
  const TValueAreaPoolCounts before = ValueAreaPoolCounts();
  std::vector<uint8_t*> areas;
  for (int i = 0; i < 10000; ++i) {  // several chunks of 64 KB
    areas.push_back(NewValueArea(40));
    std::memset(areas.back(), 0xA5, 40);
  }
  EXPECT_GE(ValueAreaPoolCounts().Chunks, before.Chunks + 5);
  EXPECT_EQ(ValueAreaPoolCounts().LiveAreas, before.LiveAreas + 10000);
  for (uint8_t* area : areas) FreeValueArea(area);
  const TValueAreaPoolCounts after = ValueAreaPoolCounts();
  EXPECT_EQ(after.LiveAreas, before.LiveAreas);
  // The chunk being filled stays.
  EXPECT_LE(after.Chunks, before.Chunks + 1);
  for (int i = 0; i < 3000; ++i) {
    uint8_t* area = NewValueArea(40);
    ASSERT_TRUE(AllZero(area, 40)) << i;
    areas[static_cast<size_t>(i)] = area;
  }
  for (int i = 0; i < 3000; ++i) FreeValueArea(areas[static_cast<size_t>(i)]);
}

TEST(ValueAreaPool, LargeAndEmptyAreasComeFromTheHeap) {
  EXPECT_FALSE(ValueAreaPooled(4096));
  const TValueAreaPoolCounts before = ValueAreaPoolCounts();
  uint8_t* large = NewValueArea(4096);
  ASSERT_NE(large, nullptr);
  EXPECT_TRUE(AllZero(large, 4096));
  EXPECT_EQ(ValueAreaPoolCounts().LiveAreas, before.LiveAreas);
  FreeValueArea(large);
  uint8_t* empty = NewValueArea(0);
  ASSERT_NE(empty, nullptr);
  FreeValueArea(empty);
  FreeValueArea(nullptr);
  EXPECT_EQ(ValueAreaPoolCounts().LiveAreas, before.LiveAreas);
}

// Threads make and release areas at once; each keeps its own areas intact.
TEST(ValueAreaPool, ThreadsShareThePool) {
  const TValueAreaPoolCounts before = ValueAreaPoolCounts();
  std::vector<std::thread> threads;
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &failures] {
      std::deque<uint8_t*> mine;
      for (int i = 0; i < 20000; ++i) {
        uint8_t* area = NewValueArea(24);
        std::memset(area, t + 1, 24);
        mine.push_back(area);
        if (i % 3 == 2) {
          FreeValueArea(mine.front());
          mine.pop_front();
        }
      }
      for (uint8_t* area : mine) {
        for (int b = 0; b < 24; ++b)
          if (area[b] != t + 1) ++failures[static_cast<size_t>(t)];
        FreeValueArea(area);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int f : failures) EXPECT_EQ(f, 0);
  EXPECT_EQ(ValueAreaPoolCounts().LiveAreas, before.LiveAreas);
}
