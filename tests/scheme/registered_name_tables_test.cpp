/*
 * Checks that name tables number names from 1 in order of first registration, and that a repeated
 * name gets its old number back. Integer cells registered by name must keep their address while
 * the table grows around them. The last test lets three threads register the same names at once
 * and compares what each was given.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "scheme/registered_name_tables.h"

TEST(RegisteredNames, IdsFollowRegistrationOrderNotSortOrder) {
  TBlockFuncRegTable table;
  EXPECT_EQ(table.RegisterName("zeta"), 1);
  EXPECT_EQ(table.RegisterName("alpha"), 2);
  EXPECT_EQ(table.RegisterName("zeta"), 1);
  EXPECT_EQ(table.RegisterName("Alpha"), 3);  // case matters
  EXPECT_EQ(table.RegisterName(nullptr), 4);  // the empty name, like any other
  EXPECT_EQ(table.RegisterName(""), 4);
  EXPECT_STREQ(table.NameById(2), "alpha");
  EXPECT_EQ(std::u16string(table.NameByIdW(3)), u"Alpha");
  // Four names are held, so ids 1 to 4 are valid and those outside give null.
  EXPECT_EQ(table.NameById(0), nullptr);
  EXPECT_EQ(table.NameById(5), nullptr);
  EXPECT_EQ(table.NameByIdW(-1), nullptr);

  std::vector<std::string> lines{"old"};
  // The old content is replaced. The bracketed number is the place in sort order, not the id: zeta
  // has id 1 but stands at [3].
  table.ListToStrings(lines);
  const std::vector<std::string> expected{"[0] ", "[1] Alpha", "[2] alpha", "[3] zeta"};
  EXPECT_EQ(lines, expected);

  table.Clear();
  EXPECT_EQ(table.RegisterName("alpha"), 1);
}

TEST(RegisteredNames, GlobalIntegerCellsAreSharedAndNeverMove) {
  TCounterRegTable table;
  int32_t* first = table.RegisterGlobalIntVar("m");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(*first, 0);
  *first = 42;
  // Many names sorting before and after move the table's entries, not cells.
  for (int i = 0; i < 500; ++i) table.RegisterGlobalIntVar(("n" + std::to_string(i)).c_str());
  // These sort before "m", the previous ones after it.
  for (int i = 0; i < 500; ++i) table.RegisterGlobalIntVar(("a" + std::to_string(i)).c_str());
  EXPECT_EQ(table.RegisterGlobalIntVar("m"), first);
  EXPECT_EQ(*table.RegisterGlobalIntVar("m"), 42);

  table.ClearCells();
  int32_t* again = table.RegisterGlobalIntVar("m");
  EXPECT_EQ(*again, 0);
}

TEST(RegisteredNames, RegistrationFromSeveralThreadsHandsOutEachIdOnce) {
  TBlockFuncRegTable table;
  constexpr int kNames = 300;
  std::vector<std::vector<int32_t>> seen(3, std::vector<int32_t>(kNames));
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t)
    threads.emplace_back([&, t] {
      // Each thread writes only its own presized row, so the test needs no lock.
      for (int i = 0; i < kNames; ++i)
        seen[t][i] = table.RegisterName(("f" + std::to_string(i)).c_str());
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(seen[0], seen[2]);
  EXPECT_EQ(table.Count, kNames);
  // 300 names leave 301 as the next id, so none was skipped.
  EXPECT_EQ(table.NextId, kNames + 1);
}
