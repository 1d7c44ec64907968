#include "foundation/pointer_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>

namespace {

const void* PointerSetTestPtr(uintptr_t n) { return reinterpret_cast<const void*>(n * 16); }

TEST(PointerSetTest, InsertEraseAndContainsReportChanges) {
  TPointerSet set;
  EXPECT_FALSE(set.Contains(PointerSetTestPtr(1)));
  EXPECT_FALSE(set.Erase(PointerSetTestPtr(1)));
  EXPECT_TRUE(set.Insert(PointerSetTestPtr(1)));
  EXPECT_FALSE(set.Insert(PointerSetTestPtr(1)));
  EXPECT_FALSE(set.Insert(nullptr));
  EXPECT_FALSE(set.Contains(nullptr));
  EXPECT_EQ(set.Size(), 1u);
  EXPECT_TRUE(set.Erase(PointerSetTestPtr(1)));
  EXPECT_FALSE(set.Contains(PointerSetTestPtr(1)));
  EXPECT_EQ(set.Size(), 0u);
}

// Removals in the middle of probe runs must keep every other member
// reachable, across growth of the table: checked against an ordered set
// after every step of a long mixed sequence.
TEST(PointerSetTest, AgreesWithReferenceSetOverMixedSequence) {
  TPointerSet set;
  std::set<const void*> reference;
  std::mt19937 random(7);
  for (int step = 0; step < 20000; ++step) {
    // A small key range makes collisions and repeated keys frequent.
    const void* p = PointerSetTestPtr(1 + random() % 3000);
    if (random() % 3 == 0) {
      EXPECT_EQ(set.Erase(p), reference.erase(p) == 1) << step;
    } else {
      EXPECT_EQ(set.Insert(p), reference.insert(p).second) << step;
    }
    ASSERT_EQ(set.Size(), reference.size()) << step;
  }
  for (uintptr_t n = 1; n <= 3000; ++n)
    ASSERT_EQ(set.Contains(PointerSetTestPtr(n)), reference.count(PointerSetTestPtr(n)) == 1) << n;
  size_t visited = 0;
  EXPECT_FALSE(set.AnyOf([&](const void* p) {
    EXPECT_EQ(reference.count(p), 1u);
    ++visited;
    return false;
  }));
  EXPECT_EQ(visited, reference.size());
}

}  // namespace
