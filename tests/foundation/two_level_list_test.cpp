/*
 * Checks a list of rows in two levels, where a group's entries live either inside the group or,
 * once expanded, as rows right after it in the holder's list. Expanding and collapsing move
 * entries between these two places rather than copying them, so the tests compare the visible rows
 * together with the number of children left in the group. In the list, ownership follows from
 * position: a collapse takes the run of rows up to the next group.
 */
#include "foundation/two_level_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Row texts of the holder, groups marked with "+" (expanded) or "-".
std::vector<std::string> Rows(const TTwoLevelListHolder& h) {
  std::vector<std::string> rows;
  // The sign shows the Marked flag, which a direct Expand or Collapse does not change; the first
  // test therefore sees "-G" above entries that are in the list.
  for (const auto& item : h.Items)
    rows.push_back(item->Group ? (item->Marked ? "+" : "-") + item->Text : item->Text);
  return rows;
}

TTwoLevelListItem* AddGroup(TTwoLevelListHolder& h, const std::string& text,
                            std::vector<std::string> entries, int32_t id = -1) {
  TTwoLevelListItem* group = h.AddItem();
  group->Group = 1;
  group->Text = text;
  group->Id = id;
  int32_t n = 0;
  for (const std::string& e : entries) {
    TTwoLevelListItem* child = group->AddChild();
    child->Text = e;
    // Entry ids derive from the group's: group 2 gets 21 and 22, so an entry's id differs from the
    // group ids used here.
    child->Id = id * 10 + ++n;
  }
  return group;
}

class TCountedData : public TTwoLevelListDataGeneral {
 public:
  TCountedData(bool withItem, int* deaths) : withItem_(withItem), deaths_(deaths) {}
  ~TCountedData() override { ++*deaths_; }
  bool DeleteWithItem() override { return withItem_; }

 private:
  bool withItem_;
  int* deaths_;
};

TEST(TwoLevelListHolder, ExpandAndCollapseMoveEntriesBetweenGroupAndList) {
  TTwoLevelListHolder h;
  TTwoLevelListItem* g = AddGroup(h, "G", {"a", "b", "c"});
  h.AddItem()->Text = "loose";
  // The second argument is the list position where the entries go, one past the group at 0.
  EXPECT_EQ(g->Expand(h, 1), 3);
  EXPECT_EQ(g->ChildCount(), 0);
  EXPECT_EQ(Rows(h), (std::vector<std::string>{"-G", "a", "b", "c", "loose"}));
  EXPECT_EQ(g->Expand(h, 1), 0);  // nothing left to move
  // Collapsing takes the run of entries up to the next group only.
  AddGroup(h, "H", {});
  // Four and not three, because "loose" stands in the same run and becomes a child of G.
  EXPECT_EQ(g->Collapse(h, 1), 4);
  EXPECT_EQ(Rows(h), (std::vector<std::string>{"-G", "-H"}));
  EXPECT_EQ(g->ChildCount(), 4);
  // G has four children again, but a negative position moves nothing.
  EXPECT_EQ(g->Expand(h, -1), 0);
}

TEST(TwoLevelListHolder, CollapseAllLeavesEntriesAfterACollapsedGroupAtTheTopLevel) {
  TTwoLevelListHolder h;
  TTwoLevelListItem* open = AddGroup(h, "Open", {"x", "y"});
  open->Marked = 1;
  AddGroup(h, "Closed", {"z"});
  h.AddItem()->Text = "loose";
  h.ExpandMarked();
  ASSERT_EQ(Rows(h), (std::vector<std::string>{"+Open", "x", "y", "-Closed", "loose"}));
  h.CollapseAll();
  // The expanded group took its entries back; the entry after the collapsed
  // group belongs to no group and stays in the list.
  EXPECT_EQ(Rows(h), (std::vector<std::string>{"+Open", "-Closed", "loose"}));
  EXPECT_EQ(open->ChildCount(), 2);
  EXPECT_EQ(h.At(1)->ChildCount(), 1);
}

TEST(TwoLevelListHolder, MarkByIdFindsEntriesOnlyAndExpandsTheirGroup) {
  TTwoLevelListHolder h;
  AddGroup(h, "A", {"a1", "a2"}, 1);
  AddGroup(h, "B", {"b1", "b2"}, 2);
  h.MarkById(2);  // only group B has id 2
  EXPECT_EQ(Rows(h), (std::vector<std::string>{"-A", "-B"}));
  h.MarkById(22);
  EXPECT_EQ(Rows(h), (std::vector<std::string>{"-A", "+B", "b1", "b2"}));
  EXPECT_FALSE(h.At(2)->Marked);
  EXPECT_TRUE(h.At(3)->Marked);
}

TEST(TwoLevelListHolder, SortAllOrdersByBytesWithCaseSignificant) {
  TTwoLevelListHolder h;
  AddGroup(h, "b", {"zeta", "Zeta", "alpha"});
  AddGroup(h, "B", {});
  AddGroup(h, "a", {});
  h.SortAll();
  // By byte value 'B' (66) comes before 'a' (97) and 'b' (98), so upper case sorts first.
  EXPECT_EQ(h.GroupTexts(), "B\na\nb");
  TTwoLevelListItem* g = h.At(2);
  EXPECT_EQ(g->Child(0)->Text, "Zeta");
  EXPECT_EQ(g->Child(1)->Text, "alpha");
  EXPECT_EQ(g->Child(2)->Text, "zeta");
}

TEST(TwoLevelListHolder, DeleteOfAnExpandedGroupTakesItsEntries) {
  TTwoLevelListHolder h;
  AddGroup(h, "A", {"a1", "a2"})->Marked = 1;
  AddGroup(h, "B", {"b1"});
  h.ExpandMarked();
  // The list holds +A, a1, a2 and -B here; removing row 0 alone would leave a1 and a2 without
  // their group.
  h.Delete(0);
  EXPECT_EQ(Rows(h), (std::vector<std::string>{"-B"}));
  h.Delete(5);  // outside: nothing
  EXPECT_EQ(h.Count(), 1);
}

TEST(TwoLevelListHolder, GroupAboveAndFindGroupById) {
  TTwoLevelListHolder h;
  h.AddItem()->Text = "loose";
  AddGroup(h, "A", {"a1", "a2"}, 7)->Marked = 1;
  h.ExpandMarked();
  int32_t index = 99;
  EXPECT_EQ(h.GroupAbove(0, &index), nullptr);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(h.GroupAbove(3, &index), h.At(1));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(h.GroupAbove(100, &index), h.At(1));  // past the end: the last row
  EXPECT_EQ(h.FindGroupById(7, &index), h.At(1));
  EXPECT_EQ(h.FindGroupById(71, &index), nullptr);  // an entry's id
  EXPECT_EQ(index, -1);
}

TEST(TwoLevelListHolder, SetStylesGivesGroupsAndEntriesTheirStyles) {
  TTwoLevelListHolder h;
  AddGroup(h, "A", {"a1"});
  h.AddItem()->Text = "loose";
  // The style for entries comes first, the one for groups second; children inside a collapsed
  // group are reached too.
  h.SetStyles(TTwoLevelListItem::StyleRadio, TTwoLevelListItem::StyleCheck2);
  EXPECT_EQ(h.At(0)->Style, TTwoLevelListItem::StyleCheck2);
  EXPECT_EQ(h.At(0)->Child(0)->Style, TTwoLevelListItem::StyleRadio);
  EXPECT_EQ(h.At(1)->Style, TTwoLevelListItem::StyleRadio);
}

TEST(TwoLevelListHolder, RowDataIsFreedOnlyWhenItAsksForIt) {
  int deaths = 0;
  TCountedData kept(false, &deaths);
  {
    TTwoLevelListHolder h;
    h.AddItem()->Data = new TCountedData(true, &deaths);
    TTwoLevelListItem* g = AddGroup(h, "G", {});
    g->AddChild()->Data = new TCountedData(true, &deaths);
    // kept is a local that outlasts the holder, so its row must not delete it; its DeleteWithItem
    // returns false for that.
    h.AddItem()->Data = &kept;
  }
  EXPECT_EQ(deaths, 2);  // the owner still holds `kept`
}

}  // namespace
