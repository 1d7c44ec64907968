// The window-free steps of drawing a connection: the end state of a start,
// what the first click makes, and the point a click adds.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "connections/bus.h"
#include "connections/bus_port_block.h"
#include "connections/conn_description.h"
#include "connections/conn_end_points.h"
#include "editor/conn_drawing_steps.h"
#include "editor_test_scheme.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

class ConnDrawingSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBuiltInVarKinds();
    root = std::make_unique<TMacroBlock>(nullptr, "root", false);
    a = AddEditorTestBlock(root.get(), "A", 100, 100);
    for (auto [name, dir] : {std::pair{"y", 'O'}, std::pair{"u", 'I'}}) {
      TVar* v = NewVarOfType('D', "", nullptr, false);
      v->Name.SetUtf8(name);
      v->SetDirLetter(uint8_t(dir));
      a->AddVar(v);
    }
  }
  std::unique_ptr<TMacroBlock> root;
  TBlock* a = nullptr;
};

}  // namespace

TEST_F(ConnDrawingSteps, StartEndState) {
  struct TCase {
    const char* Var;
    int8_t Kind;
    int Source;
    int Destination;
    int StateKind;  // 9: unchanged
    bool Described;
  } cases[] = {
      {"y", 1, 1, 0, 1, true},
      {"u", 1, 0, 1, 1, true},
      {"missing", 1, 0, 0, 9, false},
      {"", 2, 0, 0, 2, false},
  };
  for (const TCase& c : cases) {
    TConnDescription state;
    state.Kind = 9;
    state.HasSource = 1;
    TConnDrawStart start;
    start.Block = a;
    start.VarName = c.Var;
    start.Kind = c.Kind;
    ConnDrawStartEndState(start, state);
    EXPECT_EQ(state.HasSource, c.Source) << c.Var;
    EXPECT_EQ(state.HasDestination, c.Destination) << c.Var;
    EXPECT_EQ(state.Kind, c.StateKind) << c.Var;
    EXPECT_EQ(state.Var != nullptr, c.Described) << c.Var;
  }
  TConnDescription free;
  ConnDrawStartEndState(TConnDrawStart{}, free);
  EXPECT_EQ(free.Kind, 2);
}

TEST_F(ConnDrawingSteps, FirstClickMakesConnectionOrBus) {
  auto* port = new TBusPortBlock(root.get(), "P");
  port->X = 400;
  port->Y = 100;
  const TERect frame = ConnDrawBlockFrame(a);
  TConnDrawStart atVar;
  atVar.Block = a;
  atVar.VarName = "y";
  atVar.Kind = 1;
  atVar.At = TPoint{frame.Right(), frame.Top + 5};
  TPlainConnection* c = CreateDrawnConnection(root.get(), atVar);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetKind(), 1);
  ASSERT_EQ(c->PointCount(), 1);
  auto* first = dynamic_cast<TConnBlockPoint*>(c->Points[0].get());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->X, frame.Right() - a->X);  // kept as the offset from the block
  EXPECT_FALSE(first->Flags & cpfInput);
  EXPECT_TRUE(first->Flags & cpfLabelShown);
  EXPECT_NE(c->Id, 0u);

  TConnDrawStart atPort;
  atPort.Block = port;
  atPort.Kind = 2;
  atPort.Value = 5;
  EXPECT_EQ(CreateDrawnConnection(root.get(), atPort)->GetKind(), 2);
  TConnDrawStart nowhere;
  nowhere.At = TPoint{10, 20};
  TPlainConnection* bus = CreateDrawnConnection(root.get(), nowhere);
  EXPECT_EQ(bus->GetKind(), 2);
  EXPECT_EQ(bus->Points[0]->GetKind(), cpkInternal);
  TConnDrawStart onPlain;
  onPlain.Bus = c;
  EXPECT_EQ(CreateDrawnConnection(root.get(), onPlain), nullptr);
}

TEST_F(ConnDrawingSteps, PointAClickAdds) {
  TConnDrawStart start;
  start.At = TPoint{0, 0};
  TPlainConnection* bus = CreateDrawnConnection(root.get(), start);
  auto* line = AddEditorTestLine(root.get(), {TPoint{0, 300}, TPoint{100, 300}});
  const TERect frame = ConnDrawBlockFrame(a);
  const TPoint inside{frame.Left + frame.Width / 2, frame.Top + frame.Height / 2};
  const TPoint left{frame.Left - 50, inside.y};
  bool portEnd = true;
  // No name: a free point where the click was.
  auto free = MakeDrawnPoint(*bus, inside, left, a, nullptr, "", -1, portEnd);
  EXPECT_EQ(free->GetKind(), cpkInternal);
  EXPECT_EQ(free->GetPosition(false), inside);
  EXPECT_FALSE(portEnd);
  // A block variable: where the line towards the last point leaves the block.
  auto end = MakeDrawnPoint(*bus, inside, left, a, nullptr, "u", -1, portEnd);
  ASSERT_EQ(end->GetKind(), cpkBlock);
  auto* blockEnd = static_cast<TConnBlockPoint*>(end.get());
  EXPECT_EQ(blockEnd->X, frame.Left - a->X);
  EXPECT_EQ(blockEnd->Y, inside.y - a->Y);
  EXPECT_TRUE(blockEnd->Flags & cpfInput);
  // A name on a plain connection adds nothing; on a bus a channel end.
  EXPECT_EQ(MakeDrawnPoint(*bus, inside, left, nullptr, line, "x", 0, portEnd), nullptr);
  auto onBus = MakeDrawnPoint(*line, TPoint{5, 0}, left, nullptr, bus, "x", 0, portEnd);
  ASSERT_EQ(onBus->GetKind(), cpkBus);
  EXPECT_TRUE(static_cast<TConnBusPoint*>(onBus.get())->Flags & cpfInput);
  // Added with its segment from the point it continues.
  const int32_t index = AppendDrawnPoint(*bus, 0, std::move(free));
  EXPECT_EQ(index, 1);
  ASSERT_EQ(bus->SegmentCount(), 1);
  EXPECT_EQ(bus->Segments[0]->First, 0);
  EXPECT_EQ(bus->Segments[0]->Second, 1);
  EXPECT_EQ(bus->Points[0]->SegmentEndCount, 1);
}

TEST_F(ConnDrawingSteps, AnEndLiesOnTheSideTheLineComesFrom) {
  // A block without a picture: its frame, no ports.
  const TERect frame = ConnDrawBlockFrame(a);
  const int32_t l = frame.Left, r = frame.Right(), t = frame.Top, b = frame.Bottom();
  const TPoint nearTopLeft{l + 3, t + 4};
  struct TCase {
    const char* What;
    TPoint At, Last, End;
  } cases[] = {
      // Level with the block or above it: where the line leaves it.
      {"from the left", nearTopLeft, TPoint{l - 60, t + 4}, TPoint{l, t + 4}},
      {"from above", nearTopLeft, TPoint{l + 3, t - 60}, TPoint{l + 3, t}},
      // Past a corner the nearest border point of the click (the top) lies on
      // the far side: the click goes onto the nearest facing side.
      {"from below right", nearTopLeft, TPoint{r + 40, b + 60}, TPoint{l + 3, b}},
      {"from above left", TPoint{r - 2, b - 3}, TPoint{l - 40, t - 60}, TPoint{r - 2, t}},
  };
  for (const TCase& c : cases) {
    const TPoint end = ConnDrawEndPoint(a, "u", c.At, c.Last);
    EXPECT_EQ(end, c.End) << c.What;
    EXPECT_FALSE(ConnDrawSegmentCrossesBlock(frame, c.Last, end)) << c.What;
  }
  // The far-side end the corner case would have had runs through the block.
  EXPECT_TRUE(ConnDrawSegmentCrossesBlock(frame, TPoint{r + 40, b + 60}, TPoint{l + 3, t}));
}
