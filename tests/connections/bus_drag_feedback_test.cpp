#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <memory>

#include "connections/bus.h"
#include "connections/conn_drag_state.h"
#include "connections/conn_drawing.h"
#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "scheme/macro_block.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

QImage DragFeedbackImage() {
  QImage image(140, 140, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

bool DragRowChanged(const QImage& image, const QImage& blank, int32_t y, int32_t x0, int32_t x1) {
  for (int32_t x = x0; x <= x1; ++x)
    if (image.pixel(x, y) != blank.pixel(x, y)) return true;
  return false;
}

// A bus from (10, 10) to (110, 10); a connection runs from an end on it at
// (60, 10) down to (60, 100), another stands apart at x 120.
struct TBusDragFixture {
  TBusDragFixture() {
    RegisterBuiltInVarKinds();
    bus = new TBus(&root);
    bus->Style.Pen.Width = 2;
    bus->Points.push_back(std::make_unique<TConnInternalPoint>(10, 10));
    bus->Points.push_back(std::make_unique<TConnInternalPoint>(110, 10));
    bus->Segments.push_back(std::make_unique<TConnLine>(0, 1));
    TVar* x = NewVarOfType('D', "", nullptr, true);
    x->Name.SetUtf8("x");
    bus->AddChannel(x);
    onBus = new TPlainConnection(&root);
    auto end = std::make_unique<TConnBusPoint>(60, 10, bus->RuntimeId, "x");
    end->Flags |= cpfInput;
    end->BusElement = 1;
    point = end.get();
    onBus->Points.push_back(std::move(end));
    onBus->Points.push_back(std::make_unique<TConnInternalPoint>(60, 100));
    onBus->Segments.push_back(std::make_unique<TConnLine>(0, 1));
    apart = new TPlainConnection(&root);
    apart->Points.push_back(std::make_unique<TConnInternalPoint>(120, 40));
    apart->Points.push_back(std::make_unique<TConnInternalPoint>(120, 130));
    apart->Segments.push_back(std::make_unique<TConnLine>(0, 1));
    root.CompileAllLinks();
    point->BusElement = 1;
  }
  TMacroBlock root{nullptr, "", false};
  TBus* bus = nullptr;
  TPlainConnection* onBus = nullptr;
  TPlainConnection* apart = nullptr;
  TConnBusPoint* point = nullptr;
};

// The bus's first point is dragged 40 down: the bus now falls from
// (10, 50) to (110, 10), and the end at (60, 10) shows where its segment
// meets it, near (66, 27).
TEST(BusDragFeedback, EndsOnTheBusFollowTheDraggedShape) {
  TBusDragFixture f;
  TConnDragState drag;
  ASSERT_TRUE(drag.BeginPoint(f.bus, 0));
  drag.MoveTo(0, 40);
  const TBusDragParams params = drag.Params();
  EXPECT_EQ(params.Point, 0);
  EXPECT_EQ(params.PointPos, (TPoint{10, 50}));
  EXPECT_EQ(params.Segment, -1);

  QImage image = DragFeedbackImage();
  const QImage blank = image;
  {
    QPainter canvas(&image);
    drag.DrawFeedback(&canvas, 0, 0, 1.0);
  }
  // At row 60 the followed segment runs near x 63, not at x 60 where the
  // end is stored.
  EXPECT_TRUE(DragRowChanged(image, blank, 60, 62, 65));
  EXPECT_FALSE(DragRowChanged(image, blank, 60, 55, 60));
  EXPECT_TRUE(f.point->Current.x >= 65 && f.point->Current.x <= 68) << f.point->Current.x;
  EXPECT_TRUE(f.point->Current.y >= 26 && f.point->Current.y <= 29) << f.point->Current.y;
  // The connection apart from the bus is not drawn.
  EXPECT_FALSE(DragRowChanged(image, blank, 100, 118, 122));
  // Nothing stored changed, and no connection keeps its visit mark.
  EXPECT_EQ(f.point->X, 60);
  EXPECT_EQ(f.point->Y, 10);
  EXPECT_EQ(f.bus->Point(0)->GetPosition(false), (TPoint{10, 10}));
  for (TConnection* c = f.root.FirstConn; c; c = c->Next) EXPECT_FALSE(c->Flags & cfVisitMark);

  {
    QPainter canvas(&image);
    drag.DrawFeedback(&canvas, 0, 0, 1.0);
  }
  EXPECT_EQ(image, blank);  // drawn twice: erased
}

TEST(BusDragFeedback, ZoomAndOriginPlaceTheFollowedEnd) {
  TBusDragFixture f;
  QImage image(300, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  const QImage blank = image;
  TBusDragParams params;
  params.Point = 0;
  params.PointPos = TPoint{10, 50};
  {
    QPainter canvas(&image);
    f.onBus->DrawBusDragFeedback(&canvas, 20, 5, 2.0, *f.bus, params);
  }
  // The end near (66, 27) is drawn at 20 + 2x, 5 + 2y.
  EXPECT_TRUE(f.point->Current.x >= 20 + 2 * 65 && f.point->Current.x <= 20 + 2 * 68);
  EXPECT_TRUE(f.point->Current.y >= 5 + 2 * 26 && f.point->Current.y <= 5 + 2 * 29);
  EXPECT_NE(image, blank);

  // A connection of one point draws nothing.
  auto* single = new TPlainConnection(&f.root);
  single->Points.push_back(std::make_unique<TConnBusPoint>(60, 10, f.bus->RuntimeId, "x"));
  QImage still = blank;
  {
    QPainter canvas(&still);
    single->DrawBusDragFeedback(&canvas, 0, 0, 1.0, *f.bus, params);
  }
  EXPECT_EQ(still, blank);

  // A bus without a line offers nothing to follow.
  f.bus->Segments.clear();
  {
    QPainter canvas(&still);
    f.onBus->DrawBusDragFeedback(&canvas, 0, 0, 1.0, *f.bus, params);
  }
  EXPECT_EQ(still, blank);
}

TEST(ConnDragState, ApplyMovesThePointAndReseatsEndsOnTheBus) {
  TBusDragFixture f;
  TConnDragState drag;
  EXPECT_FALSE(drag.BeginPoint(f.bus, 5));
  EXPECT_FALSE(drag.Active());
  ASSERT_TRUE(drag.BeginPoint(f.bus, 0));
  drag.MoveTo(0, 40);
  drag.Apply();
  EXPECT_FALSE(drag.Active());
  EXPECT_EQ(f.bus->Point(0)->GetPosition(false), (TPoint{10, 50}));
  // The end went back onto the moved bus.
  EXPECT_NE(f.bus->ElementAt(TPoint{f.point->X, f.point->Y}, -1), 0);

  // Cancel leaves everything as it was.
  ASSERT_TRUE(drag.BeginPoint(f.bus, 1));
  drag.MoveTo(30, 30);
  drag.Cancel();
  EXPECT_EQ(f.bus->Point(1)->GetPosition(false), (TPoint{110, 10}));
}

TEST(ConnDragState, ControlHandlesOfCurvesOnly) {
  TBusDragFixture f;
  TConnDragState drag;
  EXPECT_FALSE(drag.BeginControl(f.bus, 0, chkControl1));  // a straight segment
  f.bus->Segments[0] = std::make_unique<TConnBezier>(0, 1, 10, 0, -10, 0);
  EXPECT_FALSE(drag.BeginControl(f.bus, 0, chkPoint));
  ASSERT_TRUE(drag.BeginControl(f.bus, 0, chkControl2));
  drag.MoveTo(0, 30);
  const TBusDragParams params = drag.Params();
  EXPECT_EQ(params.Point, -1);
  EXPECT_EQ(params.Segment, 0);
  EXPECT_EQ(params.SegmentShape.C1, (TPoint{20, 10}));
  EXPECT_EQ(params.SegmentShape.C2, (TPoint{100, 40}));

  QImage image = DragFeedbackImage();
  const QImage blank = image;
  for (int i = 0; i < 2; ++i) {
    QPainter canvas(&image);
    drag.DrawFeedback(&canvas, 0, 0, 1.0);
    if (i == 0) {
      canvas.end();
      EXPECT_NE(image, blank);
    }
  }
  EXPECT_EQ(image, blank);
  drag.Apply();
  auto* curve = static_cast<TConnBezier*>(f.bus->Segment(0));
  EXPECT_EQ(curve->DX2, -10);
  EXPECT_EQ(curve->DY2, 30);
}

}  // namespace
