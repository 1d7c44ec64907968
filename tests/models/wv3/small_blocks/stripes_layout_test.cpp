// The layout of a subsystem's stripes, where the objects in moved stripes
// go, the adjustment request, and a stripe's answer to the stripe query.

#include <gtest/gtest.h>

#include <map>

#include "fake_host.h"
#include "service_table.h"
#include "small_blocks/horz_stripe.h"
#include "small_blocks/stripes_adjust.h"

namespace {

using wv3::THorzStripeArrayElement;
using wv3::TStripeArrays;

// A stripe at (left, top) of the given size whose remembered rectangle is
// the same.
THorzStripeArrayElement Stripe(int32_t left, int32_t top, int32_t width, int32_t height,
                               int32_t order = 0) {
  THorzStripeArrayElement e;
  e.Left = left;
  e.Top = top;
  e.Width = width;
  e.Height = height;
  e.Order = order;
  e.Valid = 1;
  e.OldLeft = left;
  e.OldTop = top;
  e.OldRight = left + width;
  e.OldBottom = top + height;
  return e;
}

// The rectangle the layout gave an element (its present one when none).
struct TRect {
  int32_t Left, Top, Width, Height;
  bool operator==(const TRect&) const = default;
};
std::map<const THorzStripeArrayElement*, TRect> Placed(const wv3::TStripeLayout& layout) {
  std::map<const THorzStripeArrayElement*, TRect> out;
  for (const auto& p : layout.Placements) out[p.Element] = {p.Left, p.Top, p.Width, p.Height};
  return out;
}
TRect RectOf(const std::map<const THorzStripeArrayElement*, TRect>& placed,
             const THorzStripeArrayElement& e) {
  auto it = placed.find(&e);
  return it != placed.end() ? it->second : TRect{e.Left, e.Top, e.Width, e.Height};
}

TEST(Wv3StripesLayout, StripesFillTheWidthBetweenTheColumns) {
  TStripeArrays a;
  a[wv3::hsLeft].Items = {Stripe(5, 0, 100, 300)};
  a[wv3::hsRight].Items = {Stripe(0, 0, 150, 300)};
  a[wv3::hsStripe].Items = {Stripe(0, 30, 400, 300)};
  const auto layout = wv3::LayOutStripes(a, 1000, -1);
  const auto placed = Placed(layout);
  EXPECT_EQ(RectOf(placed, a[wv3::hsStripe].Items[0]), (TRect{100, 0, 750, 300}));
  EXPECT_EQ(RectOf(placed, a[wv3::hsLeft].Items[0]), (TRect{0, 0, 100, 300}));
  EXPECT_EQ(RectOf(placed, a[wv3::hsRight].Items[0]), (TRect{850, 0, 150, 300}));
}

TEST(Wv3StripesLayout, LeftColumnTakesTheWidestOrTheAskedWidth) {
  for (const int32_t asked : {-1, 60}) {
    TStripeArrays a;
    a[wv3::hsLeft].Items = {Stripe(0, 0, 80, 50, 1), Stripe(0, 50, 120, 50, 2),
                            Stripe(0, 100, 100, 50, 3)};
    a[wv3::hsStripe].Items = {Stripe(120, 0, 880, 150)};
    const auto placed = Placed(wv3::LayOutStripes(a, 1000, asked));
    const int32_t width = asked < 0 ? 120 : 60;
    for (const auto& e : a[wv3::hsLeft].Items) EXPECT_EQ(RectOf(placed, e).Width, width) << asked;
    EXPECT_EQ(RectOf(placed, a[wv3::hsStripe].Items[0]).Left, width);
    EXPECT_EQ(RectOf(placed, a[wv3::hsStripe].Items[0]).Width, 1000 - width);
  }
}

TEST(Wv3StripesLayout, StripesStackByOrderThenByTheirTop) {
  struct Case {
    const char* Name;
    int32_t OrderA, TopA, OrderB, TopB;
    bool AFirst;
  } const cases[] = {
      {"order 2 below order 1", 2, 0, 1, 300, false},
      {"equal order: nearer the top stays above", 0, 10, 0, 200, true},
      {"equal order: dragged above swaps", 0, 200, 0, 10, false},
  };
  for (const Case& c : cases) {
    TStripeArrays a;
    a[wv3::hsStripe].Items = {Stripe(0, c.TopA, 1000, 100, c.OrderA),
                              Stripe(0, c.TopB, 1000, 60, c.OrderB)};
    a[wv3::hsStripe].Items[0].Block = reinterpret_cast<void*>(1);
    wv3::LayOutStripes(a, 1000, -1);
    const auto& items = a[wv3::hsStripe].Items;
    EXPECT_EQ(items[0].Block == reinterpret_cast<void*>(1), c.AFirst) << c.Name;
    EXPECT_EQ(items[0].Top, 0) << c.Name;
    EXPECT_EQ(items[1].Top, items[0].Height) << c.Name;
  }
}

TEST(Wv3StripesLayout, TheLastVerticalReachesTheBottomOfTheStripes) {
  // Headers 40 and 60, stripes 100 and 200: the columns start at 100 and
  // the stack of headers and stripes ends at 400. The last left vertical
  // starts below the first one.
  struct Case {
    int32_t FirstHeight, Expected;
  } const cases[] = {
      {60, 240},   // 400 - 160: taller than its own 50
      {250, 50},   // 400 - 350 = 50: its own height already
      {298, 2},    // distance 2: shorter than its own
      {299, 50},   // distance 1: keeps its own
      {339, 50},   // beyond the stack: keeps its own
  };
  for (const Case& c : cases) {
    TStripeArrays a;
    a[wv3::hsHeader].Items = {Stripe(0, 0, 1000, 40), Stripe(0, 40, 1000, 60)};
    a[wv3::hsStripe].Items = {Stripe(100, 100, 900, 100), Stripe(100, 200, 900, 200)};
    a[wv3::hsLeft].Items = {Stripe(0, 100, 100, c.FirstHeight, 0),
                            Stripe(0, 100 + c.FirstHeight, 100, 50, 1)};
    const auto layout = wv3::LayOutStripes(a, 1000, -1);
    EXPECT_EQ(layout.HeaderAndStripeHeight, 400);
    const auto placed = Placed(layout);
    EXPECT_EQ(RectOf(placed, a[wv3::hsLeft].Items[1]).Height, c.Expected) << c.FirstHeight;
    EXPECT_EQ(RectOf(placed, a[wv3::hsLeft].Items[0]).Height, c.FirstHeight);
  }
}

TEST(Wv3StripesLayout, NothingToChangeGivesNoPlacement) {
  TStripeArrays a;
  a[wv3::hsHeader].Items = {Stripe(0, 0, 1000, 40)};
  a[wv3::hsStripe].Items = {Stripe(0, 40, 1000, 100)};
  EXPECT_TRUE(wv3::LayOutStripes(a, 1000, -1).Placements.empty());
}

TEST(Wv3StripesLayout, ObjectsFollowTheirMovedStripe) {
  TStripeArrays a;
  // The first stripe grows to 150 high: the second slides down by 50.
  a[wv3::hsStripe].Items = {Stripe(100, 0, 750, 100), Stripe(100, 100, 750, 100, 1)};
  a[wv3::hsStripe].Items[0].Height = 150;
  a[wv3::hsLeft].Items = {Stripe(0, 0, 100, 200)};
  a[wv3::hsRight].Items = {Stripe(850, 0, 150, 200)};
  wv3::LayOutStripes(a, 1000, -1);
  struct Case {
    const char* Name;
    int32_t X, Y;
    bool Moves;
    int32_t Dx, Dy;
  } const cases[] = {
      {"in the moved stripe", 300, 120, true, 0, 50},
      {"in the stripe that stayed", 300, 20, false, 0, 0},
      {"left column at the moved stripe's height", 50, 120, true, 0, 50},
      {"right column whose stripe stayed", 900, 120, true, 0, 50},
      {"below every stripe", 300, 500, false, 0, 0},
  };
  for (const Case& c : cases) {
    int32_t dx = 0, dy = 0;
    EXPECT_EQ(wv3::CarryOffset(a, c.X, c.Y, &dx, &dy), c.Moves) << c.Name;
    if (c.Moves) {
      EXPECT_EQ(dx, c.Dx) << c.Name;
      EXPECT_EQ(dy, c.Dy) << c.Name;
    }
  }
  // A stripe whose remembered geometry is not valid (a pasted one) carries
  // nothing.
  a[wv3::hsStripe].Items[1].Valid = 0;
  int32_t dx = 0, dy = 0;
  EXPECT_FALSE(wv3::CarryOffset(a, 300, 120, &dx, &dy));
}

TEST(Wv3StripesLayout, RequestTextNamesSubsystemWidthUndoAndNewStripe) {
  EXPECT_EQ(wv3::StripesRequestText("Root\\Sub", -1, true, ""), "Root\\Sub\n-1\n1");
  EXPECT_EQ(wv3::StripesRequestText("Root", 60, true, "Root\\S2"), "Root\n60\n1\nRoot\\S2");
}

// The stripe query against a program whose block sits at a given place.
struct TQueryFixture : ::testing::Test {
  static inline ZPX_BLOCKDIMENSIONS Where{};
  static inline bool Readable = true;
  static int32_t Dimensions(void*, ZPX_BLOCKDIMENSIONS* d, int32_t) {
    if (!Readable) return 0;
    *d = Where;
    return 1;
  }
  void SetUp() override {
    Host.Install("zpxGetBlockDimensions", &Dimensions);
    Host.Attach();
    Readable = true;
  }
  void At(int32_t left, int32_t top, int32_t width, int32_t height) {
    Where = {};
    Where.Left = left;
    Where.Top = top;
    Where.Width = width;
    Where.Height = height;
  }
  wv3test::TFakeHost Host;
};

TEST_F(TQueryFixture, ARefreshReportsTheOldGeometryAndRemembersTheNew) {
  wv3::THorzStripe s;
  EXPECT_EQ(s.Type, wv3::hsStripe);
  EXPECT_EQ(s.Order, 0);
  EXPECT_EQ(s.AutoMove, 1);

  // A record shorter than 48 bytes is answered with the type only.
  wv3::THorzStripeQuery shortQuery;
  shortQuery.Size = 44;
  shortQuery.SetBusy = 1;
  shortQuery.BusyValue = 1;
  EXPECT_EQ(wv3::AnswerStripeQuery(nullptr, s, &shortQuery), wv3::hsStripe);
  EXPECT_EQ(s.Busy, 0);
  EXPECT_EQ(shortQuery.AutoMoveValue, 0);

  At(10, 20, 300, 40);
  wv3::RefreshStripeGeometry(nullptr, s);
  At(10, 80, 300, 40);
  wv3::THorzStripeQuery q;
  q.RefreshGeometry = 1;
  q.SetBusy = 1;
  q.BusyValue = 1;
  EXPECT_EQ(wv3::AnswerStripeQuery(nullptr, s, &q), wv3::hsStripe);
  EXPECT_EQ(q.GeometryValid, 1);
  EXPECT_EQ(q.LastTop, 20);
  EXPECT_EQ(q.AutoMoveValue, 1);
  EXPECT_EQ(s.Busy, 1);
  EXPECT_EQ(s.LastTop, 80);

  // Auto-move set through the record; a failing dimension query clears
  // the remembered geometry.
  wv3::THorzStripeQuery set;
  set.SetAutoMove = 1;
  set.AutoMoveValue = 0;
  Readable = false;
  set.RefreshGeometry = 1;
  wv3::AnswerStripeQuery(nullptr, s, &set);
  EXPECT_EQ(s.AutoMove, 0);
  EXPECT_EQ(s.GeometryValid, 0);
  EXPECT_EQ(s.LastTop, 0);
}

}  // namespace
