/*
 * Checks that Step returns the percentage to show, rounded down to a multiple of five, or -1 when
 * the caption should stay as it is.
 */
#include "shell/save_progress.h"

#include <gtest/gtest.h>

#include <vector>

TEST(SaveProgress, SevenStepsShowFivePercentStepsAndAnEighthKeepsTheCaption) {
  TSaveProgress progress;
  progress.Start(7);
  std::vector<int> shown;
  for (int i = 0; i < 8; ++i) shown.push_back(progress.Step());
  // One step of 7 is 14.3%, shown as 10, and three are 42.9%, shown as 40. The eighth is past the
  // total: it is counted but shows nothing new.
  EXPECT_EQ(shown, (std::vector<int>{10, 25, 40, 55, 70, 85, 100, -1}));
  EXPECT_EQ(progress.Count, 8);
}

TEST(SaveProgress, ManyStepsChangeTheCaptionOnlyAtEachFivePercent) {
  TSaveProgress progress;
  progress.Start(100);
  int changes = 0;
  for (int i = 0; i < 100; ++i)
    if (progress.Step() >= 0) ++changes;
  EXPECT_EQ(changes, 20);
}

TEST(SaveProgress, NoTotalShowsNothingAndCountsNothing) {
  TSaveProgress progress;
  progress.Start(0);
  EXPECT_EQ(progress.Step(), -1);
  EXPECT_EQ(progress.Count, 0);
  // A new save starts from nothing shown.
  progress.Start(2);
  EXPECT_EQ(progress.Step(), 50);
  progress.Start(2);
  // Without the reset in Start, 50 would count as already shown and give -1.
  EXPECT_EQ(progress.Step(), 50);
}
