// Name clashes of blocks read into a subsystem: numbered names and the
// "_dup" counter.

#include <gtest/gtest.h>

#include <string>

#include "scheme/macro_block.h"
#include "scheme_test_support.h"

namespace {

TEST(SubsystemNameClash, DupNamesFollowTheLargestNumberAndTheCounter) {
  TMacroBlock sub(nullptr, "S", false);
  for (const char* n : {"A", "_dup3", "_dup7", "_dupx", "Block2"}) new TBlock(&sub, n);
  EXPECT_EQ(sub.NextDupNumber(), 8);

  struct Case {
    std::string name;
    int32_t result;
    std::string after;
    int32_t counter;
  } steps[] = {
      {"A", 0, "_dup8", 9},
      {"A", 0, "_dup9", 10},
      {"Free", 1, "Free", 10},
  };
  int32_t counter = -1;
  for (const Case& c : steps) {
    std::string name = c.name;
    EXPECT_EQ(sub.ResolveNameClash(name, counter, false), c.result) << c.name;
    EXPECT_EQ(name, c.after);
    EXPECT_EQ(counter, c.counter);
  }
}

TEST(SubsystemNameClash, NumberedNamesTakeTheLowestFreeNumber) {
  TMacroBlock sub(nullptr, "S", false);
  for (const char* n : {"Block1", "Block2", "Filter"}) new TBlock(&sub, n);
  int32_t counter = -1;
  struct Case {
    const char* name;
    int32_t result;
    const char* after;
  } cases[] = {{"Block1", 0, "Block3"}, {"Filter", 0, "Filter1"}, {"Other", 1, "Other"}};
  for (const Case& c : cases) {
    std::string name = c.name;
    EXPECT_EQ(sub.ResolveNameClash(name, counter, true), c.result) << c.name;
    EXPECT_EQ(name, c.after);
  }
  EXPECT_EQ(counter, -1);
  TMacroBlock empty(nullptr, "E", false);
  EXPECT_EQ(empty.NextDupNumber(), 1);
}

TEST(SubsystemNameClash, CounterNeverGivesATakenName) {
  TMacroBlock sub(nullptr, "S", false);
  for (const char* n : {"A", "_dup4"}) new TBlock(&sub, n);
  int32_t counter = 4;  // a counter behind the children
  std::string name = "A";
  EXPECT_EQ(sub.ResolveNameClash(name, counter, false), 0);
  EXPECT_EQ(name, "_dup5");
  EXPECT_EQ(counter, 6);
}

}  // namespace
