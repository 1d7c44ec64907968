// What the scheme editor relies on of its neighbours: grid snapping, zoom
// texts, grip hit tests, the binary and text forms it writes, block names,
// port places and the zoom limit of a workspace.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/binary_values.h"
#include "foundation/e_rect.h"
#include "foundation/geometry_helpers.h"
#include "foundation/local_mem_io.h"
#include "foundation/number_texts.h"
#include "foundation/selection_frames.h"
#include "foundation/text_helpers.h"
#include "foundation/text_keywords.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/workspace_zoom.h"

namespace {

// Only exact halves go toward zero, on both sides of it: 15 gives 10 and -5 gives 0, while 7 gives
// 10 and -7 gives -10.
TEST(EditorNeighbourContracts, RoundToMultipleSnapsToTheNearestGridLineHalfTowardZero) {
  const struct {
    int32_t value, expected;
  } cases[] = {{17, 20}, {15, 10}, {-17, -20}, {7, 10}, {-7, -10}, {5, 0}, {-5, 0}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(RoundToMultiple(c.value, 10), c.expected) << c.value;
}

// A percentage of 150.7 loses its fraction, but 12.5 keeps it. Reading stops short of the percent
// sign, and text without a number gives 0.
TEST(EditorNeighbourContracts, ZoomTextsAndNumberTexts) {
  EXPECT_EQ(PercentText(150.7), QStringLiteral("150%"));
  EXPECT_EQ(PercentText(25), QStringLiteral("25%"));
  EXPECT_EQ(PercentText(12.5), QStringLiteral("12.5%"));
  EXPECT_DOUBLE_EQ(TextToDouble("150%"), 150.0);
  EXPECT_DOUBLE_EQ(TextToDouble("abc"), 0.0);
  // The Cyrillic letter shares a key with the period on the Russian keyboard layout, and it is
  // read as the decimal point.
  EXPECT_DOUBLE_EQ(TextToDouble("1ю5"), 1.5);
}

// The result is 0 for a miss, 1 for the inside and 2 to 9 for the eight grips, so grip i answers 2
// + i. The empty default rectangle is never hit.
TEST(EditorNeighbourContracts, ResizeGripsAreNumberedClockwiseFromTopLeft) {
  const TERect rect(20, 20, 40, 30);
  EXPECT_EQ(HitTestResizeHandles({30, 30}, TERect(), 5), 0);
  EXPECT_EQ(HitTestResizeHandles({30, 30}, rect, 5), 1);
  EXPECT_EQ(HitTestResizeHandles({20, 20}, rect, 5), 1);  // edges are inside
  EXPECT_EQ(HitTestResizeHandles({60, 50}, rect, 5), 1);
  const auto corners = ResizeHandleCorners(rect, 5);
  for (int32_t i = 0; i < 8; ++i) {
    // One unit in from the grip's corner is surely within it. The corners must be asked for with
    // the same size, 5, as the hit test uses.
    const TPoint inGrip{corners[size_t(i)].x + 1, corners[size_t(i)].y + 1};
    EXPECT_EQ(HitTestResizeHandles(inGrip, rect, 5), 2 + i) << "grip " << i;
  }
  EXPECT_EQ(HitTestResizeHandles({200, 200}, rect, 5), 0);
  EXPECT_TRUE(rect.ContainsPoint({60, 50}));  // right and bottom edges belong to it
  EXPECT_FALSE(rect.ContainsPoint({61, 50}));
  TERect cleared(1, 2, 3, 4);
  cleared.SetEmpty();
  EXPECT_EQ(cleared.Left, 0);
  EXPECT_EQ(cleared.Top, 0);
  // Since right and bottom edges belong to a rectangle, a width of 0 would still hold one column
  // of points; -1 holds none.
  EXPECT_EQ(cleared.Width, -1);
  EXPECT_EQ(cleared.Height, -1);
}

TEST(EditorNeighbourContracts, Utf8StreamFormAndQuotedKeywords) {
  TLocalMemIO out;
  out.Create(64, 64);
  ASSERT_TRUE(IOWriteUtf8(&out, "abc"));
  // Four bytes of length, lowest byte first, and three letters make 7.
  ASSERT_EQ(out.GetPosition(), 7);
  // The length is passed because the text holds zero bytes. The literal is in two pieces because
  // "abc" are hex digits too and would be taken into the last escape.
  EXPECT_EQ(std::string(out.Buffer(), 7), std::string("\x03\x00\x00\x00" "abc", 7));

  // Four FF bytes read as a length of -1. The read must fail and also clear the old value.
  char negative[] = {'\xFF', '\xFF', '\xFF', '\xFF', 'x'};
  TLocalMemIO in;
  in.Attach(negative, sizeof negative);
  std::string value = "old";
  EXPECT_FALSE(IOReadUtf8(&in, value));
  EXPECT_TRUE(value.empty());

  // The value is quoted as a whole and its inner quote gets a backslash; the keyword stays bare.
  EXPECT_EQ(TextKeywordString("system", "Main:Sub \"1"), "system \"Main:Sub \\\"1\"");
}

TEST(EditorNeighbourContracts, UniqueNamesAndPlacesOfNewPorts) {
  TMacroBlock root(nullptr, "root", false);
  new TBlock(&root, "Block1");
  // The number at the end is counted up, not added to: "Block1" becomes "Block2", not "Block11". A
  // name not yet taken comes back unchanged.
  EXPECT_EQ(root.MakeUniqueBlockName("Block1"), "Block2");
  EXPECT_EQ(root.MakeUniqueBlockName("Free"), "Free");

  TMacroBlock empty(nullptr, "empty", false);
  const struct {
    int32_t kind, x, y;
  } places[] = {{bkInput, 15, 15}, {bkOutput, 75, 15}, {bkBusPort, 15, 15}, {bkPlain, 10, 10}};
  for (const auto& p : places) {
    // Starting from -1, which no case expects, shows up a coordinate left unset.
    int32_t x = -1, y = -1;
    empty.NewPortBlockPosition(p.kind, x, y);
    EXPECT_EQ(x, p.x) << p.kind;
    EXPECT_EQ(y, p.y) << p.kind;
  }
}

// The larger side decides, and the fraction is dropped: 32766 / 4000 is 8.1915, so 819 percent.
// Whole-number division would give 8 and thus 800.
TEST(EditorNeighbourContracts, LargestZoomUsesFloatingDivisionAndSurvivesAnEmptyWorkspace) {
  const struct {
    int32_t width, height, percent;
  } cases[] = {{4000, 3000, 819}, {10000, 500, 327}, {32766, 32766, 100}};
  for (const auto& c : cases)
    EXPECT_EQ(WorkspaceMaxZoomPercent(c.width, c.height), c.percent) << c.width << "x" << c.height;
  TMacroBlock sub(nullptr, "s", false);
  sub.FieldWidth = 0;
  sub.FieldHeight = 0;
  const int32_t percent = MaxZoomPercent(sub);
  EXPECT_GT(percent, 0);  // a zero side counts as one unit, no division by zero
}

}  // namespace
