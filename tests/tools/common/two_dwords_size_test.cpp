#include "tools/common/two_dwords_size.h"

#include <gtest/gtest.h>

namespace {

TEST(TwoDWordsSize, CarryBorrowAndDouble) {
  TTwoDWordsSize a{0, 0xFFFFFFFF};
  a.Add(1);
  EXPECT_EQ(a.High, 1u);
  EXPECT_EQ(a.Low, 0u);
  a.Subtract(1);
  EXPECT_EQ(a.High, 0u);
  EXPECT_EQ(a.Low, 0xFFFFFFFFu);
  EXPECT_EQ((TTwoDWordsSize{1, 0}).ToDouble(), 4294967296.0);
  EXPECT_EQ((TTwoDWordsSize{0, 7}).ToDouble(), 7.0);
  EXPECT_TRUE((TTwoDWordsSize{0, 0xFFFFFFFF}) < (TTwoDWordsSize{1, 0}));
  EXPECT_TRUE((TTwoDWordsSize{2, 0}) > (TTwoDWordsSize{1, 0xFFFFFFFF}));
  EXPECT_EQ(TTwoDWordsSize::From(0x123456789ull).Value(), 0x123456789ull);
}

}  // namespace
