/*
 * Checks where ends on a bus put their label and themselves while things are dragged. One fixture
 * binds a connection to a horizontal bus; the tests then set flags, coordinates and selection
 * directly on the end and read back the label offsets, Current and the returned flag. The stored X
 * and Y are the input and Current is the outcome, so a drag can be previewed without changing the
 * stored place. The last test does the same for a bus end held by a port block.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>

#include <memory>
#include <string>

#include "connections/bus.h"
#include "connections/bus_port_block.h"
#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "scheme/macro_block.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// A bus 4 units wide from (10, 10) to (110, 10) with a channel "x", and a
// connection from an input end on it at (60, 10) to a free point.
struct TBusEndFixture {
  TBusEndFixture() {
    RegisterBuiltInVarKinds();
    bus = new TBus(&root);
    bus->Style.Pen.Width = 4;
    bus->Points.push_back(std::make_unique<TConnInternalPoint>(10, 10));
    bus->Points.push_back(std::make_unique<TConnInternalPoint>(110, 10));
    bus->Segments.push_back(std::make_unique<TConnLine>(0, 1));
    TVar* x = NewVarOfType('D', "", nullptr, true);
    x->Name.SetUtf8("x");
    bus->AddChannel(x);
    connection = new TPlainConnection(&root);
    auto end = std::make_unique<TConnBusPoint>(60, 10, bus->RuntimeId, "x");
    end->Flags |= cpfInput;
    point = end.get();
    connection->Points.push_back(std::move(end));
    // The connection owns this point; the raw pointer is kept so a test can move the free end and
    // thereby turn the line.
    far = new TConnInternalPoint(60, 100);
    connection->Points.push_back(std::unique_ptr<TConnPoint>(far));
    connection->Segments.push_back(std::make_unique<TConnLine>(0, 1));
    root.CompileAllLinks();
  }
  TMacroBlock root{nullptr, "", false};
  TBus* bus = nullptr;
  TPlainConnection* connection = nullptr;
  TConnBusPoint* point = nullptr;
  TConnInternalPoint* far = nullptr;
};

TEST(BusEndLabel, PlacedByQuadrantClearOfTheBus) {
  TBusEndFixture f;
  ASSERT_EQ(f.point->Bus, f.bus);
  const QFontMetrics metrics(f.root.VarNameFont);
  // Text size depends on the font in use, so the expected offsets are built from the metrics of
  // the same font instead of fixed numbers.
  const int32_t w = metrics.horizontalAdvance(f.point->GetLabelText());
  const int32_t h = metrics.height();
  const int32_t a = 2;  // half the bus width

  // The line leaves the bus downwards: the bus's half width is kept above
  // and below, nothing to the sides.
  f.point->Flags |= cpfLabelExplicit;
  // Both flags start opposite to what is expected after the call, so the checks below pass only if
  // PlaceLabel really changes them.
  f.point->Flags &= ~static_cast<uint32_t>(cpfLabelShown);
  f.point->PlaceLabel(true, true, f.connection, 0, true);
  EXPECT_EQ(f.point->LabelDX, -w - 5);
  EXPECT_EQ(f.point->LabelDY, -h - a - 5);
  EXPECT_FALSE(f.point->Flags & cpfLabelExplicit);
  EXPECT_TRUE(f.point->Flags & cpfLabelShown);
  f.point->PlaceLabel(false, false, f.connection, 0, false);
  EXPECT_EQ(f.point->LabelDX, 5);
  EXPECT_EQ(f.point->LabelDY, a + 5);

  // Leaving sideways: the half width is kept to the sides.
  f.far->X = 160;
  // From the end at (60, 10) the line now runs 100 across and 2 down, which counts as sideways.
  // The half width of 2 therefore moves from the vertical offset to the horizontal one: -w - 7 and
  // -h - 5.
  f.far->Y = 12;
  f.point->PlaceLabel(true, true, f.connection, 0, false);
  EXPECT_EQ(f.point->LabelDX, -w - a - 5);
  EXPECT_EQ(f.point->LabelDY, -h - 5);
  f.point->PlaceLabel(false, false, f.connection, 0, false);
  EXPECT_EQ(f.point->LabelDX, a + 5);
  EXPECT_EQ(f.point->LabelDY, 5);

  // Without a bus, or without a line at the point, nothing changes.
  f.point->LabelDX = 33;
  f.point->Flags |= cpfLabelExplicit;
  // 33 and the explicit flag are markers: a call that got past the missing connection or bus would
  // overwrite the one and clear the other.
  f.point->PlaceLabel(true, true, nullptr, 0, true);
  f.point->Bus = nullptr;
  f.point->PlaceLabel(true, true, f.connection, 0, true);
  EXPECT_EQ(f.point->LabelDX, 33);
  EXPECT_TRUE(f.point->Flags & cpfLabelExplicit);
}

TEST(BusEndPosition, FollowsTheDragAndKeepsToItsBusElement) {
  struct Case {
    const char* what;
    bool connectionSelected;
    bool busSelected;
    int32_t element;
    TPoint stored;
    TPoint offset;
    TPoint current;
    bool moved;
  };
  // The flag is not simply "Current differs from stored": with element 0 it is false even when
  // Current changes. With an element, (5, 1) stays at (65, 11) because 1 is within the half width
  // of 2, while (5, 20) leaves the bus and falls back to (65, 10). In the last case the bus itself
  // shifts by 20, so its end is carried to y 30.
  const Case cases[] = {
      {"both dragged", true, true, 1, {60, 10}, {5, 7}, {65, 17}, true},
      {"both, no offset", true, true, 1, {60, 10}, {0, 0}, {60, 10}, false},
      {"line dragged, no element: onto the bus", true, false, 0, {60, 10}, {5, 7}, {65, 10}, false},
      {"line dragged, still on the bus", true, false, 1, {60, 10}, {5, 1}, {65, 11}, true},
      {"line dragged off: back onto its segment", true, false, 1, {60, 10}, {5, 20}, {65, 10}, true},
      {"bus dragged, no element", false, true, 0, {60, 10}, {5, 7}, {65, 17}, false},
      {"nothing dragged, no element", false, false, 0, {60, 30}, {5, 7}, {60, 10}, false},
      {"nothing dragged, on the bus", false, false, 1, {60, 10}, {5, 7}, {60, 10}, false},
      {"nothing dragged, off the bus", false, false, 1, {60, 30}, {5, 7}, {60, 10}, true},
      {"bus dragged away from the end", false, true, 1, {60, 10}, {0, 20}, {60, 30}, true},
  };
  for (const Case& c : cases) {
    TBusEndFixture f;
    // 1 selects and 2 deselects; both are set explicitly, because which side is selected decides
    // whether the offset applies to the end, the bus or both.
    f.connection->SetSelected(c.connectionSelected ? 1 : 2);
    f.bus->SetSelected(c.busSelected ? 1 : 2);
    f.point->BusElement = c.element;
    f.point->X = c.stored.x;
    f.point->Y = c.stored.y;
    EXPECT_EQ(f.point->UpdatePosition(f.connection, c.offset.x, c.offset.y), c.moved) << c.what;
    EXPECT_EQ(f.point->Current, c.current) << c.what;
    EXPECT_EQ(f.point->X, c.stored.x) << c.what;  // the stored place stays
  }

  TBusEndFixture f;
  EXPECT_FALSE(f.point->UpdatePosition(nullptr, 5, 5));
  EXPECT_EQ(f.point->Current, TPoint());
}

TEST(BusPortEndPosition, MovesWithItsBlockLikeABlockEnd) {
  TMacroBlock root(nullptr, "", false);
  auto* port = new TBusPortBlock(&root, "P");
  port->X = 100;
  port->Y = 50;
  auto* bus = new TBus(&root);
  auto end = std::make_unique<TConnBusBlockPoint>(3, 4, "P", "");
  TConnBusBlockPoint* point = end.get();
  bus->Points.push_back(std::move(end));
  bus->Points.push_back(std::make_unique<TConnInternalPoint>(200, 54));
  bus->Segments.push_back(std::make_unique<TConnLine>(0, 1));
  root.CompileAllLinks();
  ASSERT_EQ(point->Block, port);
  // The resting place is asked from the end itself, so the checks compare shifts and do not depend
  // on how block and end coordinates combine.
  const TPoint at = point->GetPosition(false);

  port->SetSelected(1);  // the block is dragged, the bus is not
  EXPECT_TRUE(point->UpdatePosition(bus, 10, 20));
  EXPECT_EQ(point->Current, (TPoint{at.x + 10, at.y + 20}));
  port->SetSelected(2);
  EXPECT_FALSE(point->UpdatePosition(bus, 10, 20));
  EXPECT_EQ(point->Current, at);
  // With no block there is nothing to follow, so Current falls back to a default point instead of
  // keeping its last value.
  point->Block = nullptr;
  EXPECT_FALSE(point->UpdatePosition(bus, 10, 20));
  EXPECT_EQ(point->Current, TPoint());
}

}  // namespace
