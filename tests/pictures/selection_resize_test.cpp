// The selection frame changed by its eight grips.

#include <gtest/gtest.h>

#include "pictures/selection_resize.h"

TEST(SelectionResize, GripTable) {
  const TERect start(100, 200, 100, 50);
  struct Case {
    int32_t grip, dx, dy;
    bool keep;
    TERect expected;
  } cases[] = {
      {2, 10, 5, false, TERect(110, 205, 90, 45)},
      {3, 10, -5, false, TERect(100, 195, 100, 55)},
      {4, 10, 5, false, TERect(100, 205, 110, 45)},
      {5, 20, 9, false, TERect(100, 200, 120, 50)},
      {6, 10, 5, false, TERect(100, 200, 110, 55)},
      {7, 3, 5, false, TERect(100, 200, 100, 55)},
      {8, -10, 5, false, TERect(90, 200, 110, 55)},
      {9, -10, 3, false, TERect(90, 200, 110, 50)},
      // Kept proportions: the right grip by +20 widens by 20 and grows by 5
      // up and 5 down.
      {5, 20, 0, true, TERect(100, 195, 120, 60)},
      {9, 20, 0, true, TERect(120, 205, 80, 40)},
      {3, 0, -10, true, TERect(90, 190, 120, 60)},
      {7, 0, 10, true, TERect(90, 200, 120, 60)},
      // Corners follow the horizontal movement only.
      {6, 20, 99, true, TERect(100, 200, 120, 60)},
      {2, -20, 0, true, TERect(80, 190, 120, 60)},
      // The minimum sizes: 2 for right and bottom, 1 for left and top.
      {6, -500, -500, false, TERect(100, 200, 2, 2)},
      {2, 500, 500, false, TERect(199, 249, 1, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "grip " << c.grip << " dx " << c.dx << " keep "
                                    << c.keep);
    const TERect r = ResizeSelectionRect(c.grip, start, c.dx, c.dy, c.keep);
    EXPECT_EQ(r.Left, c.expected.Left);
    EXPECT_EQ(r.Top, c.expected.Top);
    EXPECT_EQ(r.Width, c.expected.Width);
    EXPECT_EQ(r.Height, c.expected.Height);
  }
  // A frame without width cannot keep proportions through a side grip.
  const TERect flat(0, 0, 0, 10);
  const TERect r = ResizeSelectionRect(5, flat, 10, 0, true);
  EXPECT_EQ(r.Width, 0);
}
