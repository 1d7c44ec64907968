// The element index dialog's element names and its placement under the
// mouse pointer.
#include <gtest/gtest.h>

#include <vector>

#include "variables/array_index_choice.h"

TEST(ArrayIndexChoiceTest, ElementNames) {
  const struct {
    bool isArray;
    int32_t first, second;
    const char* name;
  } cases[] = {
      {false, 0, 0, "v[0,0]"},
      {true, 12, 5, "v[12]"},
      {false, 3, 4, "v[3,4]"},
      {true, -4, 0, "v[0]"},           // clamped like the spinner
      {false, 40000, 1, "v[32767,1]"},
  };
  for (const auto& c : cases) {
    TArrayIndexChoice choice("v", c.isArray, c.first, c.second);
    EXPECT_EQ(choice.ElementName(), c.name);
  }
  TArrayIndexChoice matrix("m", false, 0, 0);
  matrix.SetSecond(7);
  EXPECT_EQ(matrix.ElementName(), "m[0,7]");
  EXPECT_EQ(matrix.Caption(), "Элемент матрицы");
  EXPECT_EQ(matrix.IndexLabel(), "Индексы:");
  EXPECT_STREQ(matrix.HelpTopic(), "m_GetMatrIndex");
  TArrayIndexChoice array("a", true, 0, 0);
  EXPECT_EQ(array.Caption(), "Элемент массива");
  EXPECT_STREQ(array.HelpTopic(), "m_GetArrayIndex");
}

TEST(ArrayIndexChoiceTest, PlacementUnderTheMouseStaysOnItsMonitor) {
  // Two monitors side by side; the right one's work area ends at x 3840.
  const std::vector<RECT> areas = {{0, 0, 1920, 1040}, {1920, 0, 3840, 1040}};
  const struct {
    int32_t mouseX, mouseY;
    bool fits;
    int32_t left, top;
  } cases[] = {
      {1000, 500, true, 1000 - 150, 500 - 40},   // room enough: spinner under the mouse
      {3830, 500, true, 3840 - 200, 500 - 40},   // right edge: pushed back left
      {1915, 1035, true, 1920 - 200, 1040 - 120},  // right and bottom of the left monitor
      {5000, 500, false, 5000 - 150, 500 - 40},  // off every monitor: only moved
  };
  for (const auto& c : cases) {
    int32_t left = 10, top = 10;
    EXPECT_EQ(TArrayIndexChoice::PlaceUnderMouse(left, top, 200, 120, 150, 40, c.mouseX, c.mouseY,
                                                 areas),
              c.fits);
    EXPECT_EQ(left, c.left) << c.mouseX;
    EXPECT_EQ(top, c.top) << c.mouseY;
  }
}
