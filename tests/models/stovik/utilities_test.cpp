// Text fitting, colour mixing, tolerance tests and the service wrappers.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "fake_host.h"
#include "number_utils.h"
#include "service_wrappers.h"
#include "text_fitting.h"

using namespace stovik;

TEST(StovikFitting, RectanglesAndHalves) {
  struct Case {
    int W, H, Tw, Th;
    bool Fits;
    double Scale;
    int X, Y;
  };
  // The scale is the smaller of width and height ratios, capped at 1. The position centres the
  // unscaled text, so it turns negative when the text is too large: (50 - 100) / 2 = -25.
  const Case cases[] = {
      {50, 40, 100, 20, false, 0.5, -25, 10},
      {120, 30, 100, 20, true, 1.0, 10, 5},
      {100, 10, 50, 20, false, 0.5, 25, -5},
  };
  for (const Case& c : cases) {
    double scale = -1;
    int x = 0, y = 0;
    EXPECT_EQ(FitInRect(c.W, c.H, c.Tw, c.Th, &scale, &x, &y), c.Fits);
    EXPECT_DOUBLE_EQ(scale, c.Scale);
    EXPECT_EQ(x, c.X);
    EXPECT_EQ(y, c.Y);
  }
  double scale;
  int x, y;
  // Each half is 30 high, so the text starts at (30 - 10) / 2 = 10 in the upper half, and at 30 +
  // 10 = 40 in the lower.
  EXPECT_TRUE(FitInUpperHalf(100, 60, 40, 10, &scale, &x, &y));
  EXPECT_EQ(y, 10);
  EXPECT_TRUE(FitInLowerHalf(100, 60, 40, 10, &scale, &x, &y));
  EXPECT_EQ(y, 40);
  EXPECT_FALSE(FitInLowerHalf(100, 60, 40, 60, &scale, &x, &y));
  EXPECT_DOUBLE_EQ(scale, 0.5);
}

TEST(StovikFitting, Ellipses) {
  double scale = -1;
  // The scale is 2u / l, the room along the diagonal over the text's diagonal: 2 · 50 / 100 = 1.
  EXPECT_FALSE(FitInEllipse(100, 100, 60, 80, &scale, false));  // l = 100, u = 50
  EXPECT_DOUBLE_EQ(scale, 1.0);
  EXPECT_TRUE(FitInEllipse(100, 100, 0, 80, &scale, false));  // narrower than half a pixel
  EXPECT_EQ(scale, 1);
  EXPECT_FALSE(FitInEllipse(100, 100, 120, 80, &scale, true));  // half: the corner of (60, 80)
  EXPECT_DOUBLE_EQ(scale, 0.5);
  // Not a circle: the corner direction meets the ellipse at u.
  EXPECT_FALSE(FitInEllipse(200, 100, 40, 20, &scale, false));
  // Theta is the ellipse's parameter, not the plain angle of the corner, hence the crossed
  // products: 20 · 200 and 40 · 100 are equal, so it is 45 degrees. The scale comes to about 3.5
  // and the call above still returns false, so callers must go by the scale rather than the
  // result.
  const double theta = std::atan2(20.0 * 200, 40.0 * 100);
  const double u = std::hypot(std::cos(theta) * 100, std::sin(theta) * 50);
  EXPECT_DOUBLE_EQ(scale, 2 * u / std::hypot(40, 20));
  EXPECT_FALSE(FitInEllipse(1, 1, 40, 20, &scale, false));  // u below 1
  EXPECT_EQ(scale, 0);
  int x, y;
  // The text rests on the middle line: y = 80 / 2 - 10 = 30. The variant below starts at that
  // line, at 40.
  FitInEllipseAbove(100, 80, 30, 10, &scale, &x, &y);
  EXPECT_EQ(x, 35);
  EXPECT_EQ(y, 30);
  FitInEllipseBelow(100, 80, 30, 10, &scale, &x, &y);
  EXPECT_EQ(y, 40);
}

TEST(StovikFitting, FontShrinksUntilTheTextFits) {
  // The fake host records each font height asked for, which makes the steps of the search visible.
  BindLibraryToFakeHost();
  int x = 0, y = 0;
  EXPECT_FALSE(FitTextFont("", 20, FitInRect, 100, 50, &x, &y, 2, 2));
  EXPECT_TRUE(Host.FontHeights.empty());  // no font set for an empty text
  // Width 0.5·height per character: 10 characters at 20 are 100 wide.
  EXPECT_TRUE(FitTextFont("0123456789", 20, FitInRect, 54, 50, &x, &y, 2, 2));
  // Margins of 2 leave 50 by 46. At height 20 the text is 100 wide, so the scale is 0.5; at height
  // 10 it is 50 wide and fits.
  EXPECT_EQ(Host.FontHeights, (std::vector<int32_t>{20, 10}));
  EXPECT_EQ(x, 2 + 0);
  EXPECT_EQ(y, 2 + (46 - 10) / 2);
  Host.FontHeights.clear();
  EXPECT_TRUE(FitTextFont("ab", 20, FitInEllipseCentred, 100, 100, &x, &y, 0, 0));
  EXPECT_EQ(Host.FontHeights, (std::vector<int32_t>{20}));  // scale ≥ 1 ends at once
  Host.FontHeights.clear();
  // At height 3 the text is 300 wide against 20, a scale that leaves less than one unit of height,
  // so the search gives up.
  EXPECT_FALSE(FitTextFont(std::string(200, 'w').c_str(), 3, FitInRect, 20, 20, &x, &y, 0, 0));
}

namespace {
// Colours equal up to the cut to whole numbers (one step per channel).
bool SameColourUpToTheCut(uint32_t a, uint32_t b) {
  // Compares the three low bytes one by one; the top byte is ignored.
  for (int k = 0; k < 3; ++k) {
    const int ca = (a >> (8 * k)) & 0xFF, cb = (b >> (8 * k)) & 0xFF;
    if (std::abs(ca - cb) > 1) return false;
  }
  return true;
}
}  // namespace

TEST(StovikColours, MixingInLinearLight) {
  const uint32_t red = MakeRGB(255, 0, 0), blue = MakeRGB(0, 0, 255);
  // Channels are limited to 0..255 and red sits in the lowest byte: 255, 0 and 128 give 0x8000FF.
  EXPECT_EQ(MakeRGB(300, -5, 128), 0x8000FFu);
  EXPECT_TRUE(SameColourUpToTheCut(MixColorsSRGB(red, 0, blue, 10, 0), red));
  EXPECT_TRUE(SameColourUpToTheCut(MixColorsSRGB(red, 0, blue, 10, 10), blue));
  // Half the linear light is about 0.735 in sRGB, and 0.735 · 255 cut to a whole number is 187, or
  // 0xBB. Averaging the bytes directly would give a much darker grey.
  EXPECT_EQ(MixColorsSRGB(0x000000, 0, 0xFFFFFF, 1, 0.5), 0xBBBBBBu);
  EXPECT_EQ(MixColorsSRGB(0x000000, 3, 0xFFFFFF, 3, 99), 0xBBBBBBu);  // equal values: the mean
  EXPECT_TRUE(SameColourUpToTheCut(MixColorsSRGB(red, 0, blue, 10, 25), blue));                // beyond: saturated
  EXPECT_TRUE(SameColourUpToTheCut(MixColorsSRGB(red, 0, blue, 10, -25), red));
  EXPECT_DOUBLE_EQ(LinearAt(0, 1, 2, 5, 1), 3);
  // Both points have the same x, so a slope would divide by zero. The mean of 1 and 5 is returned
  // whatever the position.
  EXPECT_DOUBLE_EQ(LinearAt(1, 1, 1, 5, 9), 3);
}

TEST(StovikTolerances, AbsoluteOrRelative) {
  double diff = -1;
  // Passing one of the two tolerances is enough: 0.05 is below 0.1, although the relative
  // tolerance of 0 can never be met.
  EXPECT_TRUE(NearlyEqual(1, 1.05, 0.1, 0, &diff));
  EXPECT_NEAR(diff, 0.05, 1e-15);
  EXPECT_TRUE(NearlyEqual(100, 101, 0, 0.011, nullptr));
  // The difference of 1 is not below 1, and even 1/101, about 0.00990, lies just above 0.0099.
  EXPECT_FALSE(NearlyEqual(100, 101, 1, 0.0099, nullptr));  // both strict
  const double x[] = {1, 2, 3}, y[] = {1, 2.5, 3};
  double largest = -1;
  EXPECT_FALSE(VectorsNearlyEqual(3, x, x, 0, 0, &largest));  // identical, yet strict
  EXPECT_EQ(largest, 0);
  // With no elements nothing can differ, so the result is true, and the largest difference is
  // still reset to 0.
  EXPECT_TRUE(VectorsNearlyEqual(0, x, y, 0, 0, &largest));
  EXPECT_EQ(largest, 0);
  EXPECT_FALSE(VectorsNearlyEqual(3, x, y, 0.1, 0, &largest));
  EXPECT_DOUBLE_EQ(largest, 0.5);
  char buffer[16];
  // 10 + 6 = 16 ends exactly at the buffer's end, which is allowed; one byte more is not.
  EXPECT_TRUE(BufferFits(buffer, 16, buffer + 10, 6));
  EXPECT_FALSE(BufferFits(buffer, 16, buffer + 10, 7));
  EXPECT_FALSE(BufferFits(buffer + 4, 16, buffer, 1));  // before the buffer
}

TEST(StovikServiceWrappers, MenuItems) {
  BindLibraryToFakeHost();
  TBlockMenuItem item;
  item.Local = true;
  item.Value1 = 65;
  item.Value2 = 4;
  item.SetOptions(true, true, false);  // not registered: nothing
  // With no handle yet Set registers the item; the next Set finds the handle and changes the item
  // instead.
  item.Set(1, "Пункт", 7, 8);
  item.Set(0, "Другой", 9, 10);
  item.SetOptions(false, false, true);
  item.SetOptions(true, true, false);
  EXPECT_EQ(item.Unregister(), 0);
  // The first call cleared the handle, so this one reaches no service: the list below holds a
  // single "unregister".
  item.Unregister();
  EXPECT_EQ(Host.MenuCalls, (std::vector<std::string>{"register Пункт 3 65 4 7 8",
                                                      "change Другой 2 65 4 9 10", "options 29",
                                                      "options 1", "unregister"}));
  // Unregistering clears the handle but keeps the values of the last Set.
  EXPECT_EQ(item.Data1, 9);
  EXPECT_EQ(item.Handle, nullptr);
}

TEST(StovikServiceWrappers, IconDynamicVariableAndVariableFields) {
  BindLibraryToFakeHost();
  ZPX_DRAWDATA draw{};
  draw.Left = 10;
  draw.Top = 20;
  draw.Width = 41;
  draw.Height = 30;
  DrawStdIconCentered(&draw, 3);
  DrawStdIconCentered(&draw, 4);  // no such icon: nothing drawn
  // The icon is placed by half the room left on each axis: 10 + 12 = 22 and 20 + 9 = 29.
  EXPECT_EQ(Host.Calls, (std::vector<std::string>{"icon 22,29 3"}));

  Host.Calls.clear();
  ZPX_DYNVARLINK* link = nullptr;
  EXPECT_NE(ResubscribeDynVar(&link, "Prob", "MD"), 0);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(ResubscribeDynVar(&link, "Prob", "MD"), 0);  // same name and type
  // A changed type drops the old link before making the new one, whereas the repeat above makes no
  // host call at all.
  EXPECT_NE(ResubscribeDynVar(&link, "Prob", "D"), 0);
  EXPECT_EQ(Host.Calls, (std::vector<std::string>{"CreateAndSubscribe Prob MD", "DeleteDVByLink",
                                                  "CreateAndSubscribe Prob D"}));

  int block = 0;
  // The variable's address serves as the block's identity. The entry for variable 2 belongs to
  // another block, so it must not count as a link of this one.
  Host.InputLinks = {{&block, 1}, {nullptr, 2}, {&block, 4}};
  EXPECT_TRUE(BlockVarHasLink(&block, 4));
  EXPECT_FALSE(BlockVarHasLink(&block, 2));
  FakeObject form(FakeObject::Form);
  // A linked variable gets a read-only field showing its current number, and its caption says so.
  // An unlinked one gets an editable field filled with text, as the Doubles and Strs entries below
  // show.
  EXPECT_TRUE(SetupAddVarEdit(&form, &block, 4, 1, 501, "Интенсивность", 80, 0, true));
  EXPECT_FALSE(SetupAddVarEdit(&form, &block, 2, 1, 502, "Время", 80, 0, true));
  ASSERT_EQ(form.Fields.size(), 2u);
  EXPECT_EQ(form.Fields[0].Caption, "Интенсивность (подключена связь):");
  EXPECT_EQ(form.Fields[0].Flags, 9);  // the read-only display field
  EXPECT_EQ((form.Doubles[{501, 0}]), 2.5);
  EXPECT_EQ(form.Fields[1].Caption, "Время");
  EXPECT_EQ(form.Fields[1].Flags, 0);
  EXPECT_EQ((form.Strs[{502, 0}]), "0.75");
}
