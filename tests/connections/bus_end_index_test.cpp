#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "connections/bus.h"
#include "connections/bus_end_index.h"
#include "connections/conn_end_points.h"
#include "connections/plain_connection.h"
#include "scheme/bus_end_stamp.h"
#include "scheme/macro_block.h"

namespace {

// A subsystem with two buses, connections a and b with ends on bus 1 (b
// also on bus 2), c with an end on bus 2 only and d on no bus; a second
// subsystem whose connection e has an end with bus 1's id.
struct TBusNet {
  TMacroBlock s{nullptr, "S", false};
  TMacroBlock other{nullptr, "O", false};
  TBus* bus1 = new TBus(&s);
  TBus* bus2 = new TBus(&s);
  TPlainConnection* a = new TPlainConnection(&s);
  TPlainConnection* b = new TPlainConnection(&s);
  TPlainConnection* c = new TPlainConnection(&s);
  TPlainConnection* d = new TPlainConnection(&s);
  TPlainConnection* e = new TPlainConnection(&other);

  TBusNet() {
    OnBus(*a, *bus1, "x");
    OnBus(*b, *bus1, "x");
    OnBus(*b, *bus2, "y");
    OnBus(*c, *bus2, "y");
    d->Points.push_back(std::make_unique<TConnBlockPoint>(0, 0, "B", "v"));
    e->Points.push_back(std::make_unique<TConnBusPoint>(0, 0, bus1->RuntimeId, "x"));
  }
  static TConnBusPoint* OnBus(TPlainConnection& conn, TBus& bus, const std::string& channel) {
    auto point = std::make_unique<TConnBusPoint>(0, 0, bus.RuntimeId, channel);
    TConnBusPoint* raw = point.get();
    conn.Points.push_back(std::move(point));
    return raw;
  }
};

std::vector<TPlainConnection*> On(TBusEndIndex& index, TMacroBlock& s, TBus* bus) {
  const auto* found = index.ConnsOnBus(&s, bus->RuntimeId);
  return found ? *found : std::vector<TPlainConnection*>{};
}

using TList = std::vector<TPlainConnection*>;

TEST(BusEndIndex, ListsTheSubsystemsConnectionsOnEachBusAndIsKeptBetweenQuestions) {
  TBusNet net;
  TBusEndIndex index;
  EXPECT_EQ(On(index, net.s, net.bus1), (TList{net.a, net.b}));
  EXPECT_EQ(On(index, net.s, net.bus2), (TList{net.b, net.c}));
  EXPECT_EQ(index.ConnsOnBus(&net.s, 12345), nullptr);
  EXPECT_EQ(index.ConnsOnBus(nullptr, net.bus1->RuntimeId), nullptr);
  for (int i = 0; i < 100; ++i) On(index, net.s, i % 2 ? net.bus1 : net.bus2);
  EXPECT_EQ(index.BuildCount(), 1);

  // Another subsystem is indexed on its own, its ends never mixed in.
  EXPECT_EQ(On(index, net.other, net.bus1), (TList{net.e}));
  EXPECT_EQ(On(index, net.s, net.bus1), (TList{net.a, net.b}));
  EXPECT_EQ(index.BuildCount(), 3);
}

// The program's count of ends on buses follows every end made, cloned and
// freed; a bus that goes still frees the ends on it in its subsystem (the
// walk for them is skipped only while no end on a bus exists anywhere).
TEST(BusEndIndex, TheLiveCountOfEndsOnBusesFollowsThemAndAGoingBusFreesItsEnds) {
  const int64_t before = LiveBusEndCount();
  {
    TBusNet net;
    net.s.EditorFlags |= efNotices;
    EXPECT_EQ(LiveBusEndCount(), before + 5);
    std::unique_ptr<TConnPoint> copy = net.c->Points[0]->Clone();
    EXPECT_EQ(LiveBusEndCount(), before + 6);
    copy.reset();
    EXPECT_EQ(LiveBusEndCount(), before + 5);
    delete net.bus1;
    EXPECT_EQ(net.a->Points[0]->GetKind(), cpkInternal);
    EXPECT_EQ(net.b->Points[0]->GetKind(), cpkInternal);
    EXPECT_EQ(net.b->Points[1]->GetKind(), cpkBus);  // on the other bus
    EXPECT_EQ(net.e->Points[0]->GetKind(), cpkBus);  // another subsystem's
    EXPECT_EQ(LiveBusEndCount(), before + 3);
    delete net.d;  // no end of the others on it: nothing changes
    EXPECT_EQ(LiveBusEndCount(), before + 3);
  }
  EXPECT_EQ(LiveBusEndCount(), before);
}

TEST(BusEndIndex, EveryChangeOfEndsOnBusesIsSeen) {
  struct TCase {
    const char* what;
    std::function<void(TBusNet&)> change;
    std::function<TList(TBusNet&)> bus1, bus2;
  };
  const std::vector<TCase> cases = {
      {"an end put into a connection",
       [](TBusNet& n) {
         n.d->AddPoint(std::make_unique<TConnBusPoint>(0, 0, n.bus1->RuntimeId, "x"));
       },
       [](TBusNet& n) { return TList{n.a, n.b, n.d}; },
       [](TBusNet& n) { return TList{n.b, n.c}; }},
      {"an end pointed at the other bus",
       [](TBusNet& n) {
         static_cast<TConnBusPoint*>(n.a->Points[0].get())->SetBusId(n.bus2->RuntimeId);
       },
       [](TBusNet& n) { return TList{n.b}; },
       [](TBusNet& n) { return TList{n.a, n.b, n.c}; }},
      {"an end replaced by a block end",
       [](TBusNet& n) {
         n.c->ReplacePoint(std::make_unique<TConnBlockPoint>(0, 0, "B", "v"), 0, false);
       },
       [](TBusNet& n) { return TList{n.a, n.b}; },
       [](TBusNet& n) { return TList{n.b}; }},
      {"an end deleted",
       [](TBusNet& n) { n.b->DeletePointAt(1); },
       [](TBusNet& n) { return TList{n.a, n.b}; },
       [](TBusNet& n) { return TList{n.c}; }},
      {"a connection deleted", [](TBusNet& n) { delete n.a; },
       [](TBusNet& n) { return TList{n.b}; },
       [](TBusNet& n) { return TList{n.b, n.c}; }},
      {"a connection moved to another subsystem",
       [](TBusNet& n) { n.b->AttachToParent(&n.other); },
       [](TBusNet& n) { return TList{n.a}; },
       [](TBusNet& n) { return TList{n.c}; }},
      {"a connection moved to the front", [](TBusNet& n) { n.c->PlaceAfter(nullptr); },
       [](TBusNet& n) { return TList{n.a, n.b}; },
       [](TBusNet& n) { return TList{n.c, n.b}; }},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.what);
    TBusNet net;
    TBusEndIndex index;
    On(index, net.s, net.bus1);
    test.change(net);
    EXPECT_EQ(On(index, net.s, net.bus1), test.bus1(net));
    EXPECT_EQ(On(index, net.s, net.bus2), test.bus2(net));
  }
}

TEST(BusEndIndex, ChangesBesideTheEndsOnBusesLeaveItAsBuilt) {
  TBusNet net;
  TBusEndIndex index;
  On(index, net.s, net.bus1);
  auto* end = static_cast<TConnBusPoint*>(net.a->Points[0].get());
  end->SetBusId(net.bus1->RuntimeId);  // the same bus again
  end->VarName = "z";
  end->X = 40;
  net.d->AddPoint(std::make_unique<TConnBlockPoint>(0, 0, "C", "w"));
  EXPECT_EQ(On(index, net.s, net.bus1), (TList{net.a, net.b}));
  EXPECT_EQ(index.BuildCount(), 1);
}

}  // namespace
