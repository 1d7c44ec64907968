#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "scheme/child_name_index.h"

namespace {

// Random claims and releases over a small name set, checked against a
// plain map of counts: deletions must keep every other name findable.
TEST(ChildNameIndexTest, AgreesWithCountedMap) {
  std::mt19937 random(24);
  TChildNameIndex index;
  std::map<std::string, int> reference;
  for (int step = 0; step < 200000; ++step) {
    const std::string name = "n" + std::to_string(random() % 3000);
    if (random() % 3 != 0) {
      EXPECT_EQ(index.Claim(name), reference[name] == 0);
      ++reference[name];
    } else if (reference[name] > 0) {
      index.Release(name);
      --reference[name];
    }
    if (step % 997 == 0) {
      bool shared = false;
      for (const auto& [n, count] : reference) {
        ASSERT_EQ(index.MayContain(n), count > 0) << n;
        shared = shared || count > 1;
      }
      ASSERT_EQ(index.AnyShared(), shared) << step;
    }
  }
  for (const auto& [n, count] : reference)
    for (int i = 0; i < count; ++i) index.Release(n);
  for (const auto& [n, count] : reference) EXPECT_FALSE(index.MayContain(n));
  EXPECT_FALSE(index.AnyShared());
  index.Release("never claimed");
  EXPECT_TRUE(index.Claim("x"));
  index.Clear();
  EXPECT_FALSE(index.MayContain("x"));
}

// A name held by one child remembers that child; any change of its count
// forgets it until it is remembered again.
TEST(ChildNameIndexTest, HoldersFollowTheCount) {
  int first = 0, second = 0;
  TChildNameIndex index;
  EXPECT_TRUE(index.Claim("a", &first));
  EXPECT_EQ(index.Holder("a"), &first);
  EXPECT_FALSE(index.Claim("a", &second));
  EXPECT_EQ(index.Holder("a"), nullptr);
  EXPECT_TRUE(index.AnyShared());
  index.RememberHolder("a", &second);  // two children: nothing to remember
  EXPECT_EQ(index.Holder("a"), nullptr);
  index.Release("a");
  EXPECT_FALSE(index.AnyShared());
  EXPECT_TRUE(index.MayContain("a"));
  EXPECT_EQ(index.Holder("a"), nullptr);
  index.RememberHolder("a", &second);
  EXPECT_EQ(index.Holder("a"), &second);
  EXPECT_TRUE(index.Claim("b"));
  EXPECT_EQ(index.Holder("b"), nullptr);
  index.RememberHolder("b", &first);
  EXPECT_EQ(index.Holder("b"), &first);
  EXPECT_EQ(index.Holder("c"), nullptr);
  index.Release("a");
  EXPECT_FALSE(index.MayContain("a"));
  EXPECT_EQ(index.Holder("b"), &first);
}

// Room made ahead (a paste of many blocks) keeps every count, holder and
// shared mark, and the names claimed into it are found as before.
TEST(ChildNameIndexTest, RoomMadeAheadKeepsWhatTheIndexHolds) {
  int holder = 0;
  TChildNameIndex index;
  index.Reserve(0);
  for (int i = 0; i < 40; ++i) EXPECT_TRUE(index.Claim("n" + std::to_string(i)));
  EXPECT_TRUE(index.Claim("held", &holder));
  EXPECT_FALSE(index.Claim("n7"));
  index.Reserve(100000);
  index.Reserve(10);  // never shrinks
  EXPECT_EQ(index.DistinctNames(), 41u);
  EXPECT_EQ(index.Holder("held"), &holder);
  EXPECT_TRUE(index.AnyShared());
  for (int i = 0; i < 40; ++i) EXPECT_TRUE(index.MayContain("n" + std::to_string(i))) << i;
  for (int i = 40; i < 100000; ++i) EXPECT_TRUE(index.Claim("n" + std::to_string(i))) << i;
  EXPECT_FALSE(index.Claim("n99999"));
  index.Release("n7");
  EXPECT_TRUE(index.MayContain("n7"));  // held twice, released once
  index.Release("n7");
  EXPECT_FALSE(index.MayContain("n7"));
  EXPECT_FALSE(index.MayContain("n100000"));
}

}  // namespace
