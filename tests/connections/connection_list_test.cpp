/*
 * Checks how the entries of a connection list are searched and copied. An entry pairs a
 * connection, or null, with a direction; one search steps by ascending runtime id, the other
 * counts entries from the newest added. The list takes plain pointers, so each test keeps the
 * owning vector declared ahead of it.
 */
#include "scheme/connection_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "scheme/connection.h"

namespace {

// Free-standing connections with the given runtime ids.
std::vector<std::unique_ptr<TConnection>> ConnectionsWithIds(std::initializer_list<int32_t> ids) {
  std::vector<std::unique_ptr<TConnection>> out;
  for (int32_t id : ids) {
    // Made without a parent, so the vector is the owner and the id set next is not checked against
    // other members.
    out.push_back(std::make_unique<TConnection>(nullptr));
    out.back()->RuntimeId = id;
  }
  return out;
}

TEST(ConnectionListLinks, NextLinkAfterVisitsAscendingIdsWhateverTheListOrder) {
  auto c = ConnectionsWithIds({7, 3, 9, 1});
  TConnectionList list;
  list.Add(c[0].get(), true, nullptr);
  list.Add(c[1].get(), true, nullptr);
  list.Add(c[2].get(), true, nullptr);
  list.Add(c[3].get(), false, nullptr);  // an output: not among the inputs
  list.Add(nullptr, true, nullptr);       // an entry without connection never counts

  std::vector<int32_t> visited;
  // Null starts the walk, and each step looks for the smallest id above the one just visited: 3,
  // 7, 9, then null.
  for (const TConnectionList::TEntry* e = list.NextLinkAfter(nullptr, true, false); e;
       e = list.NextLinkAfter(e->Connection, true, false))
    visited.push_back(e->Connection->RuntimeId);
  EXPECT_EQ(visited, (std::vector<int32_t>{3, 7, 9}));
  EXPECT_EQ(list.NextLinkAfter(c[2].get(), true, false), nullptr);

  // Both directions; neither flag selects outputs.
  EXPECT_EQ(list.NextLinkAfter(nullptr, true, true)->Connection, c[3].get());
  EXPECT_EQ(list.NextLinkAfter(nullptr, false, false)->Connection, c[3].get());
  EXPECT_EQ(list.NextLinkAfter(c[3].get(), false, true), nullptr);
}

TEST(ConnectionListLinks, LinkAtCountsInListOrderNewestFirst) {
  auto c = ConnectionsWithIds({7, 3, 9, 5});
  TConnectionList list;
  list.Add(c[0].get(), true, nullptr);
  list.Add(c[3].get(), false, nullptr);
  list.Add(c[1].get(), true, nullptr);
  list.Add(nullptr, true, nullptr);
  list.Add(c[2].get(), true, nullptr);

  struct {
    int32_t n;
    bool wantInput, wantOutput;
    int32_t id;  // -1: none
  } const cases[] = {
      {0, true, false, 9}, {1, true, false, 3}, {2, true, false, 7}, {3, true, false, -1},
      {0, false, false, 5}, {0, false, true, 5}, {1, false, true, -1},
      {0, true, true, 9},  {1, true, true, 3},  {2, true, true, 5},  {3, true, true, 7},
      {-1, true, true, -1},
  };
  for (const auto& k : cases) {
    // The list reads 9, null, 3, 5 (the output), 7. The null entry takes up no number, so n = 2
    // with both directions gives 5.
    const TConnectionList::TEntry* e = list.LinkAt(k.n, k.wantInput, k.wantOutput);
    EXPECT_EQ(e ? e->Connection->RuntimeId : -1, k.id)
        << k.n << " in " << k.wantInput << " out " << k.wantOutput;
  }
}

TEST(ConnectionListLinks, CopyReversesAndContainsLooksAtRuntimeIds) {
  auto c = ConnectionsWithIds({1, 2, 3});
  TConnectionList list;
  // Id 2 becomes the one output, in the middle of the list.
  for (auto& connection : c) list.Add(connection.get(), connection->RuntimeId != 2, nullptr);
  const TConnectionList copy = list.Copy();
  ASSERT_EQ(copy.Count(), 3);
  // List order A, B, C (newest first) becomes C, B, A.
  for (int32_t n = 0; n < 3; ++n)
    EXPECT_EQ(copy.LinkAt(n, true, true)->Connection, list.LinkAt(2 - n, true, true)->Connection);
  // The 2 is the direction code of an output, not the runtime id, which happens to be 2 as well;
  // the copy has kept the direction.
  EXPECT_EQ(copy.LinkAt(0, false, true)->Direction(), 2);
  EXPECT_TRUE(list.ContainsConnection(2));
  EXPECT_FALSE(list.ContainsConnection(4));
  EXPECT_FALSE(TConnectionList().Copy().ContainsConnection(0));
}

}  // namespace
