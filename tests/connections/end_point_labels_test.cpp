/*
 * Checks where the label at a block end of a connection lands relative to its point, and in which
 * font it is measured. The tests put a block "B" and a plain connection under a TMacroBlock, call
 * the label methods on the point directly, then compare LabelDX, LabelDY and Flags. Expected
 * offsets come from QFontMetrics of the same VarNameFont the label should use, so no pixel size is
 * tied to one machine's fonts. QFontMetrics needs a QGuiApplication to exist before these tests
 * run.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>

#include <memory>

#include "connections/conn_end_points.h"
#include "connections/plain_connection.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"

namespace {

TEST(EndPointLabels, QuadrantPlacementIsMeasuredInTheVariableNameFont) {
  TMacroBlock root(nullptr, "root", false);
  root.VarNameFont.setPointSize(17);
  TBlock* b = new TBlock(&root, "B");
  TPlainConnection c(&root);
  c.AddPoint(std::make_unique<TConnBlockPoint>(0, 0, "B", "speed"));
  c.AddPoint(std::make_unique<TConnBusBlockPoint>(0, 0, "B", "port"));
  // Bus-port ends are bound by the bus code; bound by hand here.
  static_cast<TConnBusBlockPoint*>(c.Point(1))->Subsystem = &root;
  static_cast<TConnBusBlockPoint*>(c.Point(1))->Block = b;
  const QFontMetrics metrics(root.VarNameFont);
  const int32_t h = metrics.height();
  for (int32_t index : {0, 1}) {
    auto* p = static_cast<TConnVarPoint*>(c.Point(index));
    const int32_t w = metrics.horizontalAdvance(p->GetLabelText());
    // The offset is that of the label's top left corner, and 5 is the gap to the point. With w =
    // 40 and h = 20 the left upper label starts at (-45, -25) and so ends at (-5, -5); on the
    // right or below, the size plays no part and the offset is just 5.
    const struct {
      bool left, up;
      int32_t dx, dy;
    } cases[] = {{true, true, -w - 5, -h - 5}, {false, true, 5, -h - 5},
                 {true, false, -w - 5, 5},     {false, false, 5, 5}};
    for (const auto& k : cases) {
      // Set again for each case, because PlaceLabel clears it; otherwise the check for 0 would
      // prove nothing after the first case.
      p->Flags = cpfLabelExplicit;
      p->PlaceLabel(k.left, k.up, &c, index, false);
      EXPECT_EQ(p->LabelDX, k.dx) << index << k.left << k.up;
      EXPECT_EQ(p->LabelDY, k.dy) << index << k.left << k.up;
      EXPECT_EQ(p->Flags, 0u);  // explicit cleared, not shown
    }
    // The last argument alone decides on cpfLabelShown: Flags is 0 here after the loop, where
    // false was passed.
    p->PlaceLabel(false, false, &c, index, true);
    EXPECT_EQ(p->Flags, cpfLabelShown);
  }
}

// Extents are remembered by text for the font last used: a changed font,
// or a second subsystem with another one, must not get the old extents.
TEST(EndPointLabels, TheSameTextIsMeasuredAgainInAnotherFont) {
  TMacroBlock small(nullptr, "small", false);
  TMacroBlock large(nullptr, "large", false);
  small.VarNameFont.setPointSize(8);
  large.VarNameFont.setPointSize(40);
  TBlock* b = new TBlock(&small, "B");
  TPlainConnection c(&small);
  c.AddPoint(std::make_unique<TConnBlockPoint>(0, 0, "B", "speed"));
  auto* p = static_cast<TConnBlockPoint*>(c.Point(0));
  p->Block = b;
  // The sizes in force are 8, 40, 8, 24 and 40, so each step differs from the one before. The
  // fourth changes the font inside the same subsystem, which remembering the subsystem's address
  // alone would not notice.
  const struct {
    TMacroBlock* subsystem;
    int32_t pointSize;  // 0: as made
  } cases[] = {{&small, 0}, {&large, 0}, {&small, 0}, {&small, 24}, {&large, 0}};
  for (const auto& k : cases) {
    if (k.pointSize) k.subsystem->VarNameFont.setPointSize(k.pointSize);
    // Only the point changes subsystem; the connection and the block stay with small, so the font
    // must be taken from the point's own Subsystem.
    p->Subsystem = k.subsystem;
    int32_t width = 0, height = 0;
    p->MeasureLabel(width, height);
    const QFontMetrics metrics(k.subsystem->VarNameFont);
    EXPECT_EQ(width, metrics.horizontalAdvance(QStringLiteral("speed"))) << k.subsystem->NameUtf8();
    EXPECT_EQ(height, metrics.height()) << k.subsystem->VarNameFont.pointSize();
  }
}

TEST(EndPointLabels, RefreshKeepsTheQuadrantOfAnAutomaticLabelOnly) {
  TMacroBlock root(nullptr, "root", false);
  new TBlock(&root, "B");
  TPlainConnection c(&root);
  c.AddPoint(std::make_unique<TConnBlockPoint>(0, 0, "B", "x"));
  auto* p = static_cast<TConnBlockPoint*>(c.Point(0));
  const int32_t h = QFontMetrics(root.VarNameFont).height();
  // The signs of the old offset give the quadrant: (-1, 3) is left and below, so an automatic
  // label moves to (-w - 5, 5). Either flag, explicit or fixed, is enough to keep the offset as it
  // was.
  const struct {
    uint32_t flags;
    int32_t dx, dy;  // after the refresh of an offset (-1, 3)
  } cases[] = {
      {0, -QFontMetrics(root.VarNameFont).horizontalAdvance("x") - 5, 5},
      {cpfLabelExplicit, -1, 3},
      {cpfLabelFixed, -1, 3},
  };
  for (const auto& k : cases) {
    p->Flags = k.flags;
    p->LabelDX = -1;
    p->LabelDY = 3;
    p->RefreshLabel(&c, 0);
    EXPECT_EQ(p->LabelDX, k.dx) << k.flags;
    EXPECT_EQ(p->LabelDY, k.dy) << k.flags;
  }
  (void)h;
}

TEST(EndPointLabels, AutoLabelMakesThePositionRelativeAndLeavesFixedLabels) {
  TMacroBlock root(nullptr, "root", false);
  TBlock* b = new TBlock(&root, "B");
  b->X = 100;
  b->Y = 50;
  TPlainConnection c(&root);
  c.AddPoint(std::make_unique<TConnBlockPoint>(0, 15, "B", "x"));   // left side
  c.AddPoint(std::make_unique<TConnBusBlockPoint>(0, 15, "B", "p"));
  static_cast<TConnBusBlockPoint*>(c.Point(1))->Subsystem = &root;
  static_cast<TConnBusBlockPoint*>(c.Point(1))->Block = b;
  const QFontMetrics metrics(root.VarNameFont);
  for (int32_t index : {0, 1}) {
    auto* p = static_cast<TConnVarPoint*>(c.Point(index));
    const int32_t w = metrics.horizontalAdvance(p->GetLabelText());
    p->Flags = cpfAbsolutePos | cpfLabelFixed;
    p->LabelDX = 9;
    p->AutoLabel(&c, index);
    EXPECT_EQ(p->Flags, cpfLabelFixed) << index;
    EXPECT_EQ(p->LabelDX, 9) << index;
    // The first AutoLabel cleared cpfAbsolutePos, so it is set again. Without cpfLabelFixed the
    // label is now placed left and above, and the explicit flag goes too.
    p->Flags = cpfAbsolutePos | cpfLabelExplicit;
    p->AutoLabel(&c, index);
    EXPECT_EQ(p->Flags, 0u) << index;
    EXPECT_EQ(p->LabelDX, -w - 5) << index;
    EXPECT_EQ(p->LabelDY, -metrics.height() - 5) << index;
  }
  // Automatic placement unfixes the label of a block variable end only.
  auto* end = static_cast<TConnVarPoint*>(c.Point(0));
  auto* port = static_cast<TConnVarPoint*>(c.Point(1));
  end->Flags = port->Flags = cpfLabelFixed | cpfLabelExplicit;
  end->AutoPlaceLabel(&c, 0);
  port->AutoPlaceLabel(&c, 1);
  EXPECT_EQ(end->Flags, 0u);
  // The port loses the explicit flag like the other end; only the fixed one survives.
  EXPECT_EQ(port->Flags, cpfLabelFixed);
}

// Mirroring the block puts the label on the other side of the point: its
// near edge lands where the far edge was.
TEST(EndPointLabels, FlipMirrorsTheLabelAcrossThePointOnOneAxis) {
  TMacroBlock root(nullptr, "root", false);
  root.VarNameFont.setPointSize(15);
  TBlock* b = new TBlock(&root, "B");
  TPlainConnection c(&root);
  c.AddPoint(std::make_unique<TConnBlockPoint>(0, 0, "B", "speed"));
  auto* p = static_cast<TConnBlockPoint*>(c.Point(0));
  p->Block = b;
  const QFontMetrics metrics(root.VarNameFont);
  const int32_t w = metrics.horizontalAdvance(QStringLiteral("speed"));
  const int32_t h = metrics.height();
  // A measured flip is new = -old - size. With w = 40, a label from 5 to 45 gets the offset -45
  // and covers -45 to -5; flipping -45 gives 5 again. The offset on the other axis must not
  // change.
  const struct {
    bool horizontally, owned;
    int16_t dx, dy;
    int32_t wantDx, wantDy;
  } cases[] = {
      {true, true, 5, -7, -5 - w, -7},  {true, true, -w - 5, 3, 5, 3},
      {false, true, 4, 5, 4, -5 - h},   {false, true, 4, -h - 5, 4, 5},
      {true, false, 5, -7, -5, -7},     {false, false, 4, 6, 4, -6},  // nothing measured
  };
  for (const auto& k : cases) {
    // Without a subsystem there is no font to measure in, so the size counts as 0 and the offset
    // only changes its sign.
    p->Subsystem = k.owned ? &root : nullptr;
    p->LabelDX = k.dx;
    p->LabelDY = k.dy;
    p->FlipLabel(k.horizontally);
    EXPECT_EQ(p->LabelDX, k.wantDx) << k.horizontally << k.owned << k.dx;
    EXPECT_EQ(p->LabelDY, k.wantDy) << k.horizontally << k.owned << k.dy;
  }
  // Twice on the same axis gives the label back.
  p->Subsystem = &root;
  p->LabelDX = 9;
  p->FlipLabel(true);
  p->FlipLabel(true);
  EXPECT_EQ(p->LabelDX, 9);
}

}  // namespace
