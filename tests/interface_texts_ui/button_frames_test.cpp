/*
 * Checks small frames of add, move and delete buttons that are shared by forms: which buttons
 * SetButtons enables, where they stand, and under which suffixes the translator finds them.
 */
#include "interface_texts/ui/button_frames.h"

#include <gtest/gtest.h>

#include <QToolButton>

namespace {

TEST(ButtonFrames, SetButtonsEnablesExactlyTheNamedButtons) {
  TButtonsHorz_AUDX_Frame four;
  // The flags follow the order add, up, down, delete. Alternating values make a swapped pair
  // visible.
  four.SetButtons(true, false, true, false);
  EXPECT_TRUE(four.AddButton->isEnabled());
  EXPECT_FALSE(four.UpButton->isEnabled());
  EXPECT_TRUE(four.DownButton->isEnabled());
  EXPECT_FALSE(four.DeleteButton->isEnabled());

  TButtonsHorz_AX_Frame row;
  row.SetButtons(false, true);
  EXPECT_FALSE(row.AddButton->isEnabled());
  EXPECT_TRUE(row.DeleteButton->isEnabled());
  TButtonsVert_AX_Frame column;
  column.SetButtons(true, false);
  EXPECT_TRUE(column.AddButton->isEnabled());
  EXPECT_FALSE(column.DeleteButton->isEnabled());
}

TEST(ButtonFrames, ButtonsStandWhereFormsExpectThem) {
  TButtonsHorz_AUDX_Frame four;
  EXPECT_EQ(four.AddButton->geometry(), QRect(0, 0, 23, 23));
  EXPECT_EQ(four.UpButton->x(), 24);
  EXPECT_EQ(four.DownButton->x(), 48);
  // Buttons are 23 wide and start 24 apart, but delete stands further off, at 80 instead of 72.
  // The frame ends with it: 80 + 23 = 103, and in the column 32 + 23 = 55.
  EXPECT_EQ(four.DeleteButton->x(), 80);
  EXPECT_EQ(four.width(), 103);
  TButtonsVert_AX_Frame column;
  EXPECT_EQ(column.DeleteButton->pos(), QPoint(0, 32));
  EXPECT_EQ(column.height(), 55);
  // The translator finds every button under its suffix.
  std::vector<std::string> suffixes;
  for (const auto& [suffix, button] : four.TranslatedButtons()) {
    EXPECT_NE(button, nullptr);
    suffixes.emplace_back(suffix);
  }
  EXPECT_EQ(suffixes, (std::vector<std::string>{"_Add", "_Up", "_Down", "_Del"}));
}

}  // namespace
