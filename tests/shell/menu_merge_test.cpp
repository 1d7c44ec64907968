#include "shell/menu_merge.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuMerge, WindowGroupsKeepTheMainMenuInGroupOrder) {
  const struct {
    std::vector<int32_t> Main, Window, Result;
  } cases[] = {
      // No main item has the window's groups: both go between 0 and 8.
      {{0, 0, 0, 8, 9, 9}, {1, 2}, {0, 0, 0, 1, 2, 8, 9, 9}},
      // A window item of group 8 takes the place of the main item of group 8.
      {{0, 0, 0, 8, 9, 9}, {8}, {0, 0, 0, 8, 9, 9}},
      // Below every main group: first.
      {{3, 4}, {1}, {1, 3, 4}},
      {{}, {5, 2}, {2, 5}},
  };
  for (const auto& c : cases) {
    std::vector<int32_t> groups = c.Main;
    MergeMenuGroups(groups, c.Window);
    EXPECT_EQ(groups, c.Result);
  }
}

TEST(MenuMerge, TheLastItemOfTheSameGroupIsReplaced) {
  const TMenuMergePlace place = MenuMergePlace({0, 8, 8, 9}, 8);
  EXPECT_EQ(place.Position, 2);
  EXPECT_TRUE(place.Replace);
  const TMenuMergePlace after = MenuMergePlace({0, 8, 8, 9}, 7);
  EXPECT_EQ(after.Position, 1);
  EXPECT_FALSE(after.Replace);
}

}  // namespace
