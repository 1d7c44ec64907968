#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "conn_test_support.h"
#include "connections/bus.h"
#include "connections/conn_end_points.h"
#include "connections/conn_user_text.h"
#include "scheme/macro_block.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// A bus running (0,0) - (100,0) - (100,100) with channel x, and a plain
// connection from a free point at `from` to a bus point at `onBus`.
struct TBusRefitScheme {
  explicit TBusRefitScheme(TPoint onBus, TPoint from = {50, -60}) {
    RegisterBuiltInVarKinds();
    TVar* x = NewVarOfType('D', "", nullptr, true);
    x->Name.SetUtf8("x");
    bus = new TBus(&root);
    bus->AddChannel(x);
    bus->Style.Pen.Width = 2;
    bus->Points.push_back(std::make_unique<TConnInternalPoint>(0, 0));
    bus->Points.push_back(std::make_unique<TConnInternalPoint>(100, 0));
    bus->Points.push_back(std::make_unique<TConnInternalPoint>(100, 100));
    bus->Segments.push_back(std::make_unique<TConnLine>(0, 1));
    bus->Segments.push_back(std::make_unique<TConnLine>(1, 2));
    c = new TPlainConnection(&root);
    c->Points.push_back(std::make_unique<TConnInternalPoint>(from.x, from.y));
    auto p = std::make_unique<TConnBusPoint>(onBus.x, onBus.y, bus->RuntimeId, "x");
    p->Flags |= cpfInput;
    end = p.get();
    c->Points.push_back(std::move(p));
    c->Segments.push_back(std::make_unique<TConnLine>(0, 1));
    root.CompileAllLinks();
  }
  TPoint EndAt() const { return end->GetPosition(false); }

  TMacroBlock root{nullptr, "", false};
  TBus* bus = nullptr;
  TPlainConnection* c = nullptr;
  TConnBusPoint* end = nullptr;
};

TEST(BusRefit, EndsOnTheBusMoveWithItOnce) {
  TBusRefitScheme f({50, 0});
  f.bus->MoveBy(10, 20, false);
  EXPECT_EQ(f.EndAt(), (TPoint{60, 20}));
  EXPECT_EQ(f.c->Point(0)->GetPosition(false), (TPoint{50, -60}));  // not on the bus
  EXPECT_EQ(f.c->Flags & cfVisitMark, 0u);
  f.bus->MoveBy(0, 0, true);  // the final pass moves nothing
  EXPECT_EQ(f.EndAt(), (TPoint{60, 20}));
}

TEST(BusRefit, ChangedShapeReseatsEndsOntoTheNearestPlace) {
  TBusRefitScheme f({100, 50}, {160, 50});
  // The corner moves left: the end goes to the bus place nearest to the
  // connection's other point.
  f.bus->Points[1]->SetPosition(80, 0);
  f.bus->Points[2]->SetPosition(80, 100);
  f.bus->GeometryChanged(0);
  EXPECT_EQ(f.EndAt(), (TPoint{80, 50}));
}

TEST(BusRefit, SnapHonoursTheRecordedSegment) {
  // The end at (90,-3) is nearest to segment 0 but records segment 2.
  struct Case {
    bool useSegment;
    int32_t element;
    TPoint expected;
  };
  for (const Case& k : {Case{false, 2, {90, 0}}, Case{true, 2, {100, 0}}, Case{true, 0, {90, 0}},
                        Case{true, ~2, {100, 100}}}) {
    TBusRefitScheme f({90, -3}, {90, -60});
    f.end->BusElement = k.element;
    f.c->SnapToBus(f.bus, k.useSegment);
    EXPECT_EQ(f.EndAt(), k.expected) << k.useSegment << " " << k.element;
  }
}

TEST(BusRefit, DeletingABusPointRefitsTheEnds) {
  TBusRefitScheme f({100, 50}, {160, 50});
  f.bus->DeletePoint(1);
  ASSERT_EQ(f.bus->SegmentCount(), 1);
  // The bus is now the diagonal (0,0) - (100,100): the end sits on it.
  const TPoint at = f.EndAt();
  EXPECT_NEAR(at.x, at.y, 1);
  EXPECT_EQ(f.end->BusId(), f.bus->RuntimeId);
}

TEST(BusRefit, LabelAnchorIsOnTheSegmentAtPointZero) {
  TBusRefitScheme f({50, 0});
  // Point 0 ends only the second segment now.
  f.bus->Segments[0] = std::make_unique<TConnLine>(1, 2);
  f.bus->Segments[1] = std::make_unique<TConnLine>(2, 0);
  f.bus->Label = std::make_unique<TConnUserText>();
  f.bus->UpdateTextAnchor();
  EXPECT_EQ(f.bus->Label->AnchorX, 50);
  EXPECT_EQ(f.bus->Label->AnchorY, 50);
  EXPECT_EQ(f.bus->Label->SegmentIndex, -1);
}

TEST(BusRefit, ChannelsMergeOnlyFromABus) {
  TBusRefitScheme f({50, 0});
  TBus other(&f.root);
  TVar* y = NewVarOfType('D', "", nullptr, true);
  y->Name.SetUtf8("y");
  other.AddChannel(y);
  other.AddChannel(f.bus->CloneChannelVar(0));
  f.bus->MergeChannelsFrom(static_cast<TPlainConnection*>(f.c));
  EXPECT_EQ(f.bus->ChannelCount(), 1);
  f.bus->MergeChannelsFrom(static_cast<TPlainConnection*>(&other));
  ASSERT_EQ(f.bus->ChannelCount(), 2);
  EXPECT_EQ(f.bus->Channel(1)->Name(), "y");
}

}  // namespace
