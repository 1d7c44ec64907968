// Drawing order of the selected items.

#include <gtest/gtest.h>

#include <string>

#include "pic_edit_test_host.h"
#include "pictures/picture_item_order.h"

namespace {

// Items numbered 1 … 6 by their left edge; `selected` lists the numbers.
std::string ReorderedItems(bool (*command)(TGraphContainer*), std::initializer_list<int> selected) {
  TGraphContainer picture;
  for (int i = 1; i <= 6; ++i) AddTestBox(&picture, i, 0, 5, 5);
  for (TGraphItem* item : PictureItems(&picture))
    for (int s : selected)
      if (static_cast<TGraphBox*>(item)->Rect.Left == s) item->Selected = true;
  command(&picture);
  std::string order;
  for (TGraphItem* item : PictureItems(&picture)) {
    // One digit is enough because the left edges run from 1 to 6. A star after a digit marks a
    // selected item, and the string runs from First to Last.
    order += char('0' + static_cast<TGraphBox*>(item)->Rect.Left);
    if (item->Selected) order += '*';
  }
  return order;
}

}  // namespace

TEST(PictureItemOrder, TheFourCommands) {
  // The selected items travel as one block: 3 and 5 both land before 2, the neighbour of the first
  // selected item, so 5 passes 4 as well.
  EXPECT_EQ(ReorderedItems(StepSelectedBack, {3, 5}), "13*5*246");
  EXPECT_EQ(ReorderedItems(StepSelectedBack, {1, 4}), "1*4*2356");  // first item: to the back
  // The mirror case: both land after 5, the neighbour behind the last selected item.
  EXPECT_EQ(ReorderedItems(StepSelectedForward, {2, 4}), "1352*4*6");
  EXPECT_EQ(ReorderedItems(StepSelectedForward, {3, 6}), "12453*6*");
  EXPECT_EQ(ReorderedItems(BringSelectedToFront, {2, 4}), "13562*4*");
  EXPECT_EQ(ReorderedItems(SendSelectedToBack, {3, 5}), "3*5*1246");
  EXPECT_EQ(ReorderedItems(SendSelectedToBack, {}), "123456");
}
