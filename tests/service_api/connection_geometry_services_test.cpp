// How models set connection texts, read point and segment descriptions,
// walk the segments meeting at a point and move points; the parameters of
// bus channels; and enumerations started again from inside a callback.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../connections/conn_test_support.h"
#include "connections/bus.h"
#include "connections/bus_port_block.h"
#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/conn_user_text.h"
#include "connections/plain_connection.h"
#include "foundation/installed_slot.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_refresh_hooks.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"
#include "tests/common/control_update_recorder.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

class TConnGeoModelBlock : public TBlock {
 public:
  using TBlock::TBlock;
  int32_t GetKind() const override { return bkModel; }
};

TVar* ConnGeoVar(const std::string& name, uint8_t dir = 0, char letter = 'D') {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType(letter, "", nullptr, true);
  var->Name.SetUtf8(name);
  if (dir) var->SetDirLetter(dir);
  return var;
}

// Root: A (output y) at (100, 50), B (input u) at (400, 60), C (output y,
// input u), subsystem S with bus port P. K: 0 A.y at offset (10, 5),
// 1 free (200, 80), 2 B.u, 3 free and alone (300, 300); segments 0-1, 1-2.
// L: C.y -> B.u. Bus R with channel x, attached to P at (7, 8).
struct TConnGeoScheme {
  TMacroBlock Root{nullptr, "", false};
  TBlock* A = new TConnGeoModelBlock(&Root, "A");
  TBlock* B = new TConnGeoModelBlock(&Root, "B");
  TBlock* C = new TConnGeoModelBlock(&Root, "C");
  TMacroBlock* S = new TMacroBlock(&Root, "S", false);
  TPlainConnection* K = new TPlainConnection(&Root);
  TPlainConnection* L = new TPlainConnection(&Root);
  TBus* R = new TBus(&Root);

  TConnGeoScheme() {
    A->X = 100;
    A->Y = 50;
    A->AddVar(ConnGeoVar("y", 'O'));
    B->X = 400;
    B->Y = 60;
    B->AddVar(ConnGeoVar("u", 'I'));
    C->AddVar(ConnGeoVar("y", 'O'));
    C->AddVar(ConnGeoVar("u", 'I'));
    new TBusPortBlock(S, "P");
    auto from = BlockEnd("A", "y", false);
    from->X = 10;
    from->Y = 5;
    K->AddPoint(std::move(from));
    K->AddPoint(std::make_unique<TConnInternalPoint>(200, 80));
    K->AddPoint(BlockEnd("B", "u", true));
    K->AddPoint(std::make_unique<TConnInternalPoint>(300, 300));
    K->AddSegment(std::make_unique<TConnLine>(0, 1), false);
    K->AddSegment(std::make_unique<TConnLine>(1, 2), false);
    L->AddPoint(BlockEnd("C", "y", false));
    L->AddPoint(BlockEnd("B", "u", true));
    L->AddSegment(std::make_unique<TConnLine>(0, 1), false);
    R->AddChannel(ConnGeoVar("x"));
    R->Points.push_back(std::make_unique<TConnBusBlockPoint>(7, 8, "S", "P"));
    Root.CompileAllLinksDeep();
    SetServiceRootSystem(&Root);
  }
  ~TConnGeoScheme() { SetServiceRootSystem(nullptr); }
};

ZPX_CONNDESCRIPTION ConnGeoDescription(void* connection) {
  ZPX_CONNDESCRIPTION d{};
  d.servSize = sizeof d;
  EXPECT_EQ(zpxGetConnDescription(connection, &d), 1);
  return d;
}

}  // namespace

TEST(ConnectionText, PartsChangeOnlyWhatTheMaskSelects) {
  TConnGeoScheme s;
  // Mask 8 on a connection without text: nothing to place, still 1.
  EXPECT_EQ(zpxSetConnTextA(s.K, ZPX_CONNTEXT_POSITION, nullptr, 0, 0, 5, 6), 1);
  EXPECT_EQ(s.K->Label, nullptr);

  ASSERT_EQ(zpxSetConnTextW(s.K, 0, u"Сигнал", 1, 1, 40, 50), 1);
  ZPX_CONNDESCRIPTION d = ConnGeoDescription(s.K);
  EXPECT_STREQ(d.TextA, "Сигнал");
  EXPECT_EQ(d.TextAlignment, 1);
  EXPECT_EQ(d.ShowText, 1);
  EXPECT_EQ(d.TextX, 40);
  EXPECT_EQ(d.TextY, 50);
  EXPECT_EQ(d.TextTranslate, 1);

  // Only the translation mark.
  ASSERT_EQ(zpxSetConnTextExA(s.K, ZPX_CONNTEXT_TRANSLATE, "ignored", 0, 0, 0, 0, 1), 1);
  d = ConnGeoDescription(s.K);
  EXPECT_EQ(d.TextTranslate, 0);
  EXPECT_STREQ(d.TextA, "Сигнал");
  EXPECT_EQ(d.ShowText, 1);
  EXPECT_EQ(d.TextX, 40);

  // A new text keeps alignment, showing and position.
  ASSERT_EQ(zpxSetConnTextA(s.K, ZPX_CONNTEXT_TEXT, "gain", -1, 0, 0, 0), 1);
  d = ConnGeoDescription(s.K);
  EXPECT_STREQ(d.TextA, "gain");
  EXPECT_EQ(d.TextAlignment, 1);
  EXPECT_EQ(d.ShowText, 1);
  EXPECT_EQ(d.TextTranslate, 0);

  // Mask 0 with a null text: no text, hidden, translated again.
  ASSERT_EQ(zpxSetConnTextA(s.K, 0, nullptr, 0, 1, 0, 0), 1);
  EXPECT_EQ(s.K->Label, nullptr);
  EXPECT_EQ(s.K->Flags & (cfLabelShown | cfLabelNoTranslate), 0u);
  d = ConnGeoDescription(s.K);
  EXPECT_EQ(d.TextA, nullptr);

  EXPECT_EQ(zpxSetConnTextA(s.A, 0, "x", 0, 0, 0, 0), 0);
  EXPECT_EQ(zpxSetConnTextExW(nullptr, 0, u"x", 0, 0, 0, 0, 0), 0);
}

TEST(ConnectionPoints, DescriptionsNeedAnExistingPointAndARecordThroughVarNum) {
  TConnGeoScheme s;
  EXPECT_EQ(zpxGetPointDescription(s.K, 0, nullptr), 1);
  EXPECT_EQ(zpxGetPointDescription(s.K, 3, nullptr), 1);
  EXPECT_EQ(zpxGetPointDescription(s.K, 4, nullptr), 0);
  EXPECT_EQ(zpxGetPointDescription(s.K, -1, nullptr), 0);
  EXPECT_EQ(zpxGetPointDescription(s.A, 0, nullptr), 0);

  ZPX_POINTDESCRIPTION p;
  EXPECT_EQ(p.servSize, 152);
  ASSERT_EQ(zpxGetPointDescription(s.K, 0, &p), 1);
  EXPECT_EQ(p.PointType, ZPX_POINT_BLOCK);
  EXPECT_EQ(p.Block, s.A);
  EXPECT_EQ(p.Owner, s.K);
  EXPECT_EQ(p.Source, 1);
  EXPECT_EQ(p.VarNum, s.A->VarIndexByPath("y"));
  ASSERT_EQ(zpxGetPointDescription(s.K, 1, &p), 1);
  EXPECT_EQ(p.PointType, ZPX_POINT_FREE);
  EXPECT_EQ(p.x, 200);
  EXPECT_EQ(p.PointNum, 1);

  // A record that ends before VarNum is refused and left alone.
  ZPX_POINTDESCRIPTION shortRecord;
  shortRecord.servSize = 120;
  shortRecord.PointType = 77;
  EXPECT_EQ(zpxGetPointDescription(s.K, 1, &shortRecord), 0);
  EXPECT_EQ(shortRecord.PointType, 77);
}

TEST(ConnectionPoints, MovingPointsByKind) {
  TConnGeoScheme s;
  ZPX_POINTDESCRIPTION p;
  // A free point takes the position.
  EXPECT_EQ(zpxSetPointPosition(s.K, 1, 210, 90, 0), 1);
  ASSERT_EQ(zpxGetPointDescription(s.K, 1, &p), 1);
  EXPECT_EQ(p.x, 210);
  EXPECT_EQ(p.y, 90);
  // A block point: an absolute position is kept relative to its block...
  EXPECT_EQ(zpxSetPointPosition(s.K, 0, 130, 70, 0), 1);
  ASSERT_EQ(zpxGetPointDescription(s.K, 0, &p), 1);
  EXPECT_EQ(p.x, 30);
  EXPECT_EQ(p.y, 20);
  // ...and with flag 1 the offset is given as it is.
  EXPECT_EQ(zpxSetPointPosition(s.K, 0, 4, 3, ZPX_SPP_RELATIVE | ZPX_SPP_REDRAW), 1);
  ASSERT_EQ(zpxGetPointDescription(s.K, 0, &p), 1);
  EXPECT_EQ(p.x, 4);
  EXPECT_EQ(p.y, 3);
  ZPX_LINEDESCRIPTION line{};
  line.servSize = sizeof line;
  ASSERT_EQ(zpxGetLineDescription(s.K, 0, &line, nullptr, nullptr), 1);
  EXPECT_EQ(line.x1, 104);
  EXPECT_EQ(line.y1, 53);
  // A bus-port point stays where it is, with success.
  EXPECT_EQ(zpxSetPointPosition(s.R, 0, 500, 500, 0), 1);
  ASSERT_EQ(zpxGetPointDescription(s.R, 0, &p), 1);
  EXPECT_EQ(p.PointType, ZPX_POINT_BUSPORT);
  EXPECT_EQ(p.x, 7);
  EXPECT_EQ(p.y, 8);
  EXPECT_EQ(zpxSetPointPosition(s.K, 4, 0, 0, 0), 0);
  EXPECT_EQ(zpxSetPointPosition(s.B, 0, 0, 0, 0), 0);
}

TEST(ConnectionPoints, RedrawOnlyWhenAskedAndTheWindowIsOpen) {
  TConnGeoScheme s;
  TControlUpdateRecorder hooks;
  EXPECT_EQ(zpxSetPointPosition(s.K, 1, 1, 1, ZPX_SPP_REDRAW), 1);  // no window
  int windowStandIn = 0;
  s.Root.Window = reinterpret_cast<TSysWinForm*>(&windowStandIn);
  EXPECT_EQ(zpxSetPointPosition(s.K, 1, 2, 2, 0), 1);
  EXPECT_TRUE(hooks.Invalidated.empty());
  EXPECT_EQ(zpxSetPointPosition(s.K, 1, 3, 3, ZPX_SPP_REDRAW), 1);
  EXPECT_EQ(hooks.Invalidated, std::vector<TSysWinForm*>{s.Root.Window});
  EXPECT_EQ(zpxSetPointPosition(s.K, 9, 3, 3, ZPX_SPP_REDRAW), 0);
  EXPECT_EQ(hooks.Invalidated.size(), 1u);
  s.Root.Window = nullptr;
}

TEST(ConnectionLines, DescriptionsAndTheSegmentsAtAPoint) {
  TConnGeoScheme s;
  ZPX_LINEDESCRIPTION line{};
  line.servSize = sizeof line;
  ZPX_POINTDESCRIPTION first, second;
  ASSERT_EQ(zpxGetLineDescription(s.K, 1, &line, &first, &second), 1);
  EXPECT_EQ(line.nPoint1, 1);
  EXPECT_EQ(line.nPoint2, 2);
  EXPECT_EQ(line.x1, 200);
  EXPECT_EQ(line.y1, 80);
  EXPECT_EQ(line.Owner, s.K);
  EXPECT_EQ(first.PointType, ZPX_POINT_FREE);
  EXPECT_EQ(second.Block, s.B);
  EXPECT_EQ(line.x2, 400 + second.x);
  // Without a line record only the ends are described.
  ZPX_POINTDESCRIPTION onlyEnd;
  ASSERT_EQ(zpxGetLineDescription(s.K, 0, nullptr, &onlyEnd, nullptr), 1);
  EXPECT_EQ(onlyEnd.Block, s.A);
  EXPECT_EQ(zpxGetLineDescription(s.K, 2, &line, nullptr, nullptr), 0);
  ZPX_LINEDESCRIPTION shortLine{};
  shortLine.servSize = 96;
  EXPECT_EQ(zpxGetLineDescription(s.K, 0, &shortLine, nullptr, nullptr), 0);

  struct TCase {
    int32_t Point, From, Segment, Other;
  };
  const TCase cases[] = {
      {1, 0, 0, 0}, {1, 1, 1, 2}, {1, 2, -1, -9}, {0, 0, 0, 1},
      {2, -5, 1, 1}, {3, 0, -1, -9},  // a point no segment touches
      {4, 0, -1, -9},                 // no such point
  };
  for (const TCase& c : cases) {
    int32_t other = -9;
    ZPX_LINEDESCRIPTION found{};
    found.servSize = sizeof found;
    EXPECT_EQ(zpxFindNextConnectedLine(s.K, c.Point, c.From, &found, &other), c.Segment)
        << "point " << c.Point << " from " << c.From;
    EXPECT_EQ(other, c.Other) << "point " << c.Point << " from " << c.From;
    if (c.Segment >= 0) {
      EXPECT_EQ(found.Owner, s.K);
    }
  }
  EXPECT_EQ(zpxFindNextConnectedLine(s.K, 1, 0, nullptr, nullptr), 0);
}

TEST(BusChannelParams, NameTypeAndFlagsOfAChannel) {
  TConnGeoScheme s;
  const char* name = nullptr;
  const char* structName = nullptr;
  const char* remark = nullptr;
  char letter = 0;
  int32_t flags = -1, depth = -1;
  ASSERT_EQ(zpxGetBusChannelParamsA(s.R, 0, &name, &letter, &structName, &flags, &depth, &remark),
            1);
  EXPECT_STREQ(name, "x");
  EXPECT_EQ(letter, 'D');
  EXPECT_STREQ(structName, "");
  EXPECT_STREQ(remark, "");
  EXPECT_EQ(depth, 0);
  const ZPX_WCHAR* wideName = nullptr;
  ASSERT_EQ(zpxGetBusChannelParamsW(s.R, 0, &wideName, nullptr, nullptr, nullptr, nullptr,
                                    nullptr), 1);
  EXPECT_EQ(std::u16string(wideName), u"x");
  // A channel index equal to the number of channels, a plain connection.
  EXPECT_EQ(zpxGetBusChannelParamsA(s.R, 1, &name, &letter, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(zpxGetBusChannelParamsA(s.R, -1, &name, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(zpxGetBusChannelParamsA(s.K, 0, &name, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
}

namespace {

struct TNestedSeen {
  std::vector<std::string> Outer;
  std::vector<std::string> Inner;
};

std::string NestedName(ZPX_POINTDESCRIPTION* p) {
  return p && p->Block ? static_cast<TBlock*>(p->Block)->NameUtf8() : std::string("-");
}

int32_t NestedInnerFar(ZPX_POINTDESCRIPTION*, ZPX_POINTDESCRIPTION* far, void* data) {
  static_cast<TNestedSeen*>(data)->Inner.push_back(NestedName(far));
  return 1;
}

// From the far block, every source feeding it is walked again.
int32_t NestedOuterFar(ZPX_POINTDESCRIPTION*, ZPX_POINTDESCRIPTION* far, void* data) {
  auto* seen = static_cast<TNestedSeen*>(data);
  seen->Outer.push_back(NestedName(far));
  zpxEnumConnectedBlocks(far->Block, ZPX_ECB_INPUTS, &NestedInnerFar, data);
  return 1;
}

}  // namespace

TEST(NestedEnumeration, ACallbackWalkingAgainFindsTheConnectionsOfTheOuterWalk) {
  TConnGeoScheme s;
  TNestedSeen seen;
  // A.y reaches B.u; from B the inner walk goes back along the very
  // connection the outer walk is inside, and along L to C.
  EXPECT_EQ(zpxEnumConnectedBlocks(s.A, ZPX_ECB_OUTPUTS, &NestedOuterFar, &seen), nullptr);
  EXPECT_EQ(seen.Outer, std::vector<std::string>{"B"});
  std::sort(seen.Inner.begin(), seen.Inner.end());
  EXPECT_EQ(seen.Inner, (std::vector<std::string>{"A", "C"}));
  // The outer walk is unchanged afterwards.
  TNestedSeen again;
  zpxEnumConnectedBlocks(s.A, ZPX_ECB_OUTPUTS, &NestedInnerFar, &again);
  EXPECT_EQ(again.Inner, std::vector<std::string>{"B"});
}
