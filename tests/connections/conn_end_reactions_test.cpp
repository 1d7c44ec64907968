#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "conn_test_support.h"
#include "connections/bus.h"
#include "connections/conn_description.h"
#include "foundation/string_pairs.h"
#include "scheme/macro_block.h"
#include "tests/common/link_snapshot.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// A block with double variables "name:dir" (dir 'i' or 'o').
TBlock* EndsTestBlock(TMacroBlock& parent, const char* name, int32_t x, int32_t y,
                      std::initializer_list<std::pair<const char*, char>> vars) {
  RegisterBuiltInVarKinds();
  auto* block = new TBlock(&parent, name);
  block->X = x;
  block->Y = y;
  for (const auto& [varName, dir] : vars) {
    TVar* var = NewVarOfType('D', "", nullptr, false);
    var->Name.SetUtf8(varName);
    var->SetDirLetter(static_cast<uint8_t>(dir));
    block->AddVar(var);
  }
  return block;
}

TConnBlockPoint* EndsAddEnd(TPlainConnection& c, const char* block, const char* var, bool input,
                            int32_t x = 0, int32_t y = 0) {
  auto point = BlockEnd(block, var, input);
  point->X = x;
  point->Y = y;
  TConnBlockPoint* raw = point.get();
  c.Points.push_back(std::move(point));
  return raw;
}

std::string EndsVarName(TVar* var) { return var ? var->Name.GetUtf8() : std::string("-"); }

}  // namespace

TEST(ConnEndReactions, EndStateCountsEndsBesidesTheExcludedOne) {
  TMacroBlock root(nullptr, "", false);
  EndsTestBlock(root, "A", 0, 0, {{"y", 'o'}});
  EndsTestBlock(root, "B", 100, 0, {{"u", 'i'}});
  EndsTestBlock(root, "C", 100, 50, {{"w", 'i'}});
  auto* c = new TPlainConnection(&root);
  EndsAddEnd(*c, "A", "y", false);
  EndsAddEnd(*c, "B", "u", true);
  EndsAddEnd(*c, "C", "w", true);
  c->CompileLinks(false);
  const struct {
    int32_t excluded;
    uint8_t source, destination;
    const char* var;
  } cases[] = {{-1, 1, 1, "y"}, {0, 0, 1, "u"}, {1, 1, 1, "y"}};
  for (const auto& k : cases) {
    TConnDescription record;
    c->GetEndState(record, k.excluded);
    EXPECT_EQ(record.Kind, 1);
    EXPECT_EQ(record.HasSource, k.source) << k.excluded;
    EXPECT_EQ(record.HasDestination, k.destination) << k.excluded;
    EXPECT_EQ(EndsVarName(record.Var), k.var) << k.excluded;
    // Asked again on the same record: the first copy is freed and replaced
    // (a sanitizer run reports the leak otherwise).
    c->GetEndState(record, -1);
    EXPECT_EQ(EndsVarName(record.Var), "y");
  }
  std::unique_ptr<TVar> source(c->CloneSourceVar());
  EXPECT_EQ(EndsVarName(source.get()), "y");
  QStringList names;
  c->CollectBlockVarNames(names, "B");
  EXPECT_EQ(names, QStringList{"u"});
  int32_t index = -1;
  EXPECT_EQ(c->NextPointOfBlock("C", index), c->Point(2));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(c->NextPointOfBlock("C", index), nullptr);
  EXPECT_EQ(index, -1);
}

TEST(ConnEndReactions, DetachingABlockFreesEveryEndAtItAndKeepsTheNet) {
  TMacroBlock root(nullptr, "", false);
  TBlock* a = EndsTestBlock(root, "A", 100, 50, {{"y", 'o'}, {"u", 'i'}});
  auto* c = new TPlainConnection(&root);
  EndsAddEnd(*c, "A", "y", false, 20, 5);
  c->Points.push_back(std::make_unique<TConnInternalPoint>(200, 55));
  EndsAddEnd(*c, "A", "u", true, -5, 5);
  c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  c->AddSegment(std::make_unique<TConnLine>(1, 2), false);
  c->CompileLinks(false);
  c->SetErrorBlock(a);
  const TPoint first = c->Point(0)->GetPosition(false);
  const TPoint last = c->Point(2)->GetPosition(false);
  EXPECT_TRUE(c->RefersToBlock("A"));

  c->DetachBlock(a, true);
  ASSERT_EQ(c->PointCount(), 3);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(c->Point(i)->GetKind(), cpkInternal) << i;
  EXPECT_EQ(c->Point(0)->GetPosition(false), first);
  EXPECT_EQ(c->Point(2)->GetPosition(false), last);
  EXPECT_EQ(c->SegmentCount(), 2);
  EXPECT_EQ(c->ErrorBlock, nullptr);
  EXPECT_FALSE(c->RefersToBlock("A"));
}

TEST(ConnEndReactions, AOnePointConnectionRefersToNothing) {
  TPlainConnection c(nullptr);
  EndsAddEnd(c, "A", "y", false);
  EXPECT_FALSE(c.RefersToBlock("A"));
  EndsAddEnd(c, "B", "u", true);
  EXPECT_FALSE(c.RefersToBlock("A"));  // still no segment
  c.AddSegment(std::make_unique<TConnLine>(0, 1), false);
  EXPECT_TRUE(c.RefersToBlock("A"));
}

TEST(ConnEndReactions, DeletedBlockLeavesFreeEndsOnlyWhileNoticesAreOn) {
  for (bool notices : {true, false}) {
    TMacroBlock root(nullptr, "", false);
    EndsTestBlock(root, "A", 0, 0, {{"y", 'o'}});
    TBlock* b = EndsTestBlock(root, "B", 100, 0, {{"u", 'i'}});
    auto* c = new TPlainConnection(&root);
    EndsAddEnd(*c, "A", "y", false);
    EndsAddEnd(*c, "B", "u", true, -5, 3);
    c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
    c->CompileLinks(false);
    root.SetNoticesEnabled(notices);
    delete b;
    EXPECT_EQ(c->Point(1)->GetKind(), notices ? cpkInternal : cpkBlock) << notices;
    if (notices) {
      EXPECT_EQ(c->Point(1)->GetPosition(false), (TPoint{95, 3}));
    }
    EXPECT_EQ(c->Point(0)->GetKind(), cpkBlock);
  }
}

TEST(ConnEndReactions, RenamedBlockAndVariablesBindAgain) {
  for (bool notices : {true, false}) {
    TMacroBlock root(nullptr, "", false);
    TBlock* a = EndsTestBlock(root, "A", 0, 0, {{"y", 'o'}});
    EndsTestBlock(root, "B", 100, 0, {{"u", 'i'}});
    auto* c = new TPlainConnection(&root);
    TConnBlockPoint* end = EndsAddEnd(*c, "A", "y", false);
    EndsAddEnd(*c, "B", "u", true);
    c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
    c->CompileLinks(false);
    TStringPairs renames;
    renames.Add("y", "z");
    a->RenameVars(renames);
    a->SetName("A2");
    root.NoticesEnabled = notices;
    root.NotifyChildRenamed("A", a, &renames, nullptr);
    EXPECT_EQ(end->BlockName, notices ? "A2" : "A") << notices;
    EXPECT_EQ(end->VarName, notices ? "z" : "y") << notices;
    if (notices) {
      EXPECT_EQ(end->Block, a);
      EXPECT_NE(end->VarConnector.Target, nullptr);
    }
  }
}

TEST(ConnEndReactions, BusReferencesFollowReplacedAndPastedBuses) {
  TMacroBlock root(nullptr, "", false);
  auto* bus1 = new TBus(&root);
  auto* bus2 = new TBus(&root);
  auto* plain = new TPlainConnection(&root);
  auto* c = new TPlainConnection(&root);
  auto* onBus1 = new TConnBusPoint(0, 0, bus1->RuntimeId, "x");
  auto* onBus2 = new TConnBusPoint(0, 0, bus2->RuntimeId, "x");
  c->Points.emplace_back(onBus1);
  c->Points.emplace_back(onBus2);

  root.ReplaceBusRef(bus1->RuntimeId, bus2->RuntimeId);
  EXPECT_EQ(onBus1->BusId(), bus2->RuntimeId);
  EXPECT_EQ(onBus2->BusId(), bus2->RuntimeId);

  // Pasted buses: a pair whose new object is no bus is passed over; each
  // end takes only the first pair that fits.
  const int32_t oldIds[] = {bus2->RuntimeId, bus2->RuntimeId, bus1->RuntimeId};
  TConnection* const newBuses[] = {plain, bus1, bus2};
  c->RemapBusIds(oldIds, newBuses, 3);
  EXPECT_EQ(onBus1->BusId(), bus1->RuntimeId);
  EXPECT_EQ(onBus2->BusId(), bus1->RuntimeId);
}

TEST(ConnEndReactions, ADeletedBusLeavesFreeEndsButNotItsOwnPoints) {
  TMacroBlock root(nullptr, "", false);
  auto* bus = new TBus(&root);
  bus->Points.push_back(std::make_unique<TConnBusPoint>(0, 0, bus->RuntimeId, "x"));
  auto* c = new TPlainConnection(&root);
  c->Points.push_back(std::make_unique<TConnBusPoint>(40, 10, bus->RuntimeId, "x"));
  c->Points.push_back(std::make_unique<TConnInternalPoint>(40, 60));
  bus->DetachBus(bus, true);
  EXPECT_EQ(bus->Point(0)->GetKind(), cpkBus);
  delete bus;
  EXPECT_EQ(c->Point(0)->GetKind(), cpkInternal);
  EXPECT_EQ(c->Point(0)->GetPosition(false), (TPoint{40, 10}));
}

TEST(ConnEndReactions, DeletingTheSelectionCutsOnlyTheEndsAtDeletedObjects) {
  TMacroBlock root(nullptr, "", false);
  TBlock* a = EndsTestBlock(root, "A", 0, 0, {{"y", 'o'}});
  EndsTestBlock(root, "B", 100, 0, {{"u", 'i'}, {"v", 'i'}});
  auto make = [&](const char* var) {
    auto* c = new TPlainConnection(&root);
    EndsAddEnd(*c, "A", "y", false, 10, 0);
    EndsAddEnd(*c, "B", var, true);
    c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
    return c;
  };
  TPlainConnection* kept = make("u");
  TPlainConnection* gone = make("v");
  auto* bus = new TBus(&root);
  auto* onBus = new TPlainConnection(&root);
  onBus->Points.push_back(std::make_unique<TConnBusPoint>(50, 50, bus->RuntimeId, "x"));
  onBus->Points.push_back(std::make_unique<TConnInternalPoint>(50, 90));
  onBus->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  root.CompileAllLinks();
  a->SetSelected(1);
  gone->SetSelected(1);
  bus->SetSelected(1);
  (void)gone;

  root.DeleteSelectedFast();
  EXPECT_EQ(root.FindBlockByName("A"), nullptr);
  ASSERT_NE(root.FindBlockByName("B"), nullptr);
  // Left: the unselected connection with a free end where A's end was, and
  // the one that was on the bus.
  std::vector<TConnection*> left;
  for (TConnection* c = root.FirstConn; c; c = c->Next) left.push_back(c);
  EXPECT_EQ(left, (std::vector<TConnection*>{kept, onBus}));
  EXPECT_EQ(kept->Point(0)->GetKind(), cpkInternal);
  EXPECT_EQ(kept->Point(0)->GetPosition(false), (TPoint{10, 0}));
  EXPECT_EQ(kept->Point(1)->GetKind(), cpkBlock);
  EXPECT_EQ(onBus->Point(0)->GetKind(), cpkInternal);
  EXPECT_TRUE(root.NoticesOn());
}

TEST(ConnEndReactions, DeletingLeavesTheLinksAWholeCompilationGives) {
  // A feeds B, C and D; B feeds C. B goes with (or without) the connection
  // A to C, and in the last case D is a subsystem, which the deletion
  // compiles whole.
  const struct {
    bool withConnection;
    bool subsystemD;
  } cases[] = {{true, false}, {false, false}, {true, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.withConnection * 2 + k.subsystemD);
    TMacroBlock root(nullptr, "", false);
    TBlock* a = EndsTestBlock(root, "A", 0, 0, {{"y", 'o'}});
    TBlock* b = EndsTestBlock(root, "B", 100, 0, {{"u", 'i'}, {"y", 'o'}});
    TBlock* c = EndsTestBlock(root, "C", 200, 0, {{"u", 'i'}, {"v", 'i'}});
    if (k.subsystemD) {
      new TMacroBlock(&root, "D", false);
    } else {
      EndsTestBlock(root, "D", 200, 100, {{"u", 'i'}});
    }
    auto link = [&](const char* from, const char* to, const char* var) {
      auto* conn = new TPlainConnection(&root);
      EndsAddEnd(*conn, from, "y", false);
      EndsAddEnd(*conn, to, var, true);
      conn->AddSegment(std::make_unique<TConnLine>(0, 1), false);
      return conn;
    };
    link("A", "B", "u");
    TPlainConnection* bc = link("B", "C", "u");
    TPlainConnection* ac = link("A", "C", "v");
    link("A", "D", "u");
    root.CompileAllLinks();
    b->SetSelected(1);
    ac->SetSelected(k.withConnection ? 1 : 0);

    root.DeleteSelectedFast();
    const TLinkSnapshot after = TakeLinkSnapshot(&root);
    EXPECT_EQ(TakeLinkList(a).size(), k.withConnection ? 2u : 3u);
    EXPECT_EQ(TakeLinkList(c).size(), k.withConnection ? 1u : 2u);
    root.CompileAllLinks();
    const TLinkSnapshot whole = TakeLinkSnapshot(&root);
    EXPECT_EQ(after, whole) << DescribeDifference(after, whole);
    EXPECT_EQ(bc->Point(0)->GetKind(), cpkInternal);
  }
}

TEST(ConnEndReactions, EndsFollowAMovedBusAndAreReseatedWhenLeftOff) {
  // dy of the ends: the bus's own move (stays on it) or more (put back onto
  // the bus at the place nearest to the end's linked point).
  const struct {
    int32_t dy;
    TPoint expected;
  } cases[] = {{10, {50, 110}}, {30, {70, 110}}, {-40, {70, 110}}};
  for (const auto& k : cases) {
    TMacroBlock root(nullptr, "", false);
    auto* bus = new TBus(&root);
    bus->Points.push_back(std::make_unique<TConnInternalPoint>(0, 110));
    bus->Points.push_back(std::make_unique<TConnInternalPoint>(200, 110));
    bus->AddSegment(std::make_unique<TConnLine>(0, 1), false);
    auto* c = new TPlainConnection(&root);
    c->Points.push_back(std::make_unique<TConnBusPoint>(50, 100, bus->RuntimeId, "x"));
    c->Points.push_back(std::make_unique<TConnInternalPoint>(70, 200));
    c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
    c->FollowBusMove(bus, 0, k.dy, true);
    EXPECT_EQ(c->Point(0)->GetPosition(false), k.expected) << k.dy;
    EXPECT_EQ(c->Point(1)->GetPosition(false), (TPoint{70, 200})) << k.dy;
  }
}

TEST(ConnEndReactions, RenamesOfSeveralBlocksAndOfBusChannels) {
  TMacroBlock root(nullptr, "", false);
  TBlock* a = EndsTestBlock(root, "A", 0, 0, {{"y", 'o'}});
  TBlock* b = EndsTestBlock(root, "B", 100, 0, {{"u", 'i'}, {"w", 'i'}});
  auto* bus = new TBus(&root);
  auto* c = new TPlainConnection(&root);
  TConnBlockPoint* fromA = EndsAddEnd(*c, "A", "y", false);
  TConnBlockPoint* toB = EndsAddEnd(*c, "B", "u", true);
  auto* onBus = new TConnBusPoint(0, 0, bus->RuntimeId, "a.b[1]");
  c->Points.emplace_back(onBus);
  c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  c->AddSegment(std::make_unique<TConnLine>(1, 2), false);

  // Several blocks at once: each end takes the first old name it refers to.
  a->SetName("P");
  b->SetName("Q");
  c->BlocksRenamed({"B", "A"}, {b, a});
  EXPECT_EQ(fromA->BlockName, "P");
  EXPECT_EQ(toB->BlockName, "Q");

  // Variable renames of several blocks; an entry without names is skipped.
  std::vector<TBlockVarRenames> list(2);
  list[0].Block = b;
  list[1].Block = b;
  list[1].Renames.Add("u", "w");
  c->ApplyVarRenames(list);
  EXPECT_EQ(toB->VarName, "w");
  EXPECT_EQ(fromA->VarName, "y");

  // Channel renames reach the ends on the changed bus, keeping the path.
  TStringPairs channels;
  channels.Add("a", "c");
  c->ConnChanged(c, &channels);  // itself: nothing
  EXPECT_EQ(onBus->VarName, "a.b[1]");
  c->ConnChanged(bus, &channels);
  EXPECT_EQ(onBus->VarName, "c.b[1]");
}

// Blocks renamed together are told in one notice: two blocks that swapped
// their names keep their own ends (told one after the other, the second
// rename would take the ends the first had just renamed), and every end
// binds to its block again. Without notices nothing changes.
TEST(ConnEndReactions, BlocksRenamedTogetherKeepTheirOwnEnds) {
  for (bool notices : {true, false}) {
    TMacroBlock root(nullptr, "", false);
    TBlock* a = EndsTestBlock(root, "A", 0, 0, {{"y", 'o'}});
    TBlock* b = EndsTestBlock(root, "B", 100, 0, {{"y", 'o'}, {"u", 'i'}});
    TBlock* c = EndsTestBlock(root, "C", 200, 0, {{"u", 'i'}});
    auto* first = new TPlainConnection(&root);
    TConnBlockPoint* fromA = EndsAddEnd(*first, "A", "y", false);
    TConnBlockPoint* toB = EndsAddEnd(*first, "B", "u", true);
    first->AddSegment(std::make_unique<TConnLine>(0, 1), false);
    auto* second = new TPlainConnection(&root);
    TConnBlockPoint* fromB = EndsAddEnd(*second, "B", "y", false);
    TConnBlockPoint* toC = EndsAddEnd(*second, "C", "u", true);
    second->AddSegment(std::make_unique<TConnLine>(0, 1), false);
    root.NoticesEnabled = false;
    a->SetName("T");
    b->SetName("A");
    a->SetName("B");
    root.NoticesEnabled = notices;
    root.NotifyChildrenRenamed({{"A", a}, {"B", b}});
    SCOPED_TRACE(notices);
    EXPECT_EQ(fromA->BlockName, notices ? "B" : "A");
    EXPECT_EQ(toB->BlockName, notices ? "A" : "B");
    EXPECT_EQ(fromB->BlockName, notices ? "A" : "B");
    EXPECT_EQ(toC->BlockName, "C");
    if (notices) {
      EXPECT_EQ(fromA->Block, a);
      EXPECT_EQ(toB->Block, b);
      EXPECT_EQ(fromB->Block, b);
      EXPECT_EQ(toC->Block, nullptr);  // not renamed: not bound by the notice
    }
    (void)c;
  }
}

namespace {

// What the ends of a subsystem's connections are bound to, in order.
std::vector<std::string> EndsBindings(TMacroBlock& root) {
  std::vector<std::string> out;
  for (TConnection* c = root.FirstConn; c; c = c->Next)
    if (auto* plain = dynamic_cast<TPlainConnection*>(c))
      for (const auto& p : plain->Points) {
        const TPoint at = p->GetPosition(false);
        out.push_back(std::to_string(p->GetKind()) + (p->IsBound() ? " bound " : " free ") +
                      std::to_string(at.x) + "," + std::to_string(at.y));
      }
  return out;
}

// Buses 1 and 2 with a channel each and a connection with ends on both and
// on bus 3; the ends not yet bound.
void EndsBusScheme(TMacroBlock& root, std::vector<TConnection*>& buses) {
  for (int i = 0; i < 3; ++i) {
    auto* bus = new TBus(&root);
    bus->Points.push_back(std::make_unique<TConnInternalPoint>(0, 100 * i));
    bus->Points.push_back(std::make_unique<TConnInternalPoint>(200, 100 * i));
    bus->AddSegment(std::make_unique<TConnLine>(0, 1), false);
    buses.push_back(bus);
  }
  auto* c = new TPlainConnection(&root);
  for (int i = 0; i < 3; ++i)
    c->Points.push_back(
        std::make_unique<TConnBusPoint>(50, 100 * i + 5, buses[size_t(i)]->RuntimeId, "x"));
  c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  c->AddSegment(std::make_unique<TConnLine>(1, 2), false);
}

}  // namespace

// Connections changed together are told in one notice, with the same
// outcome as one notice for each: the ends on the changed buses bind again,
// the end on the unchanged bus stays as it was.
TEST(ConnEndReactions, ConnsChangedTogetherActAsOneNoticeEach) {
  TMacroBlock each(nullptr, "", false);
  TMacroBlock together(nullptr, "", false);
  std::vector<TConnection*> eachBuses, togetherBuses;
  EndsBusScheme(each, eachBuses);
  EndsBusScheme(together, togetherBuses);
  const std::vector<std::string> before = EndsBindings(together);
  each.NotifyConnChanged(eachBuses[0], nullptr);
  each.NotifyConnChanged(eachBuses[1], nullptr);
  together.NotifyConnsChanged({togetherBuses[0], togetherBuses[1]});
  const std::vector<std::string> after = EndsBindings(together);
  EXPECT_EQ(after, EndsBindings(each));
  ASSERT_EQ(after.size(), before.size());
  EXPECT_NE(after, before);
  EXPECT_EQ(after.back(), before.back());  // the end on bus 3
}

// From the index after the given one, each walk gives the next end of its
// kind and sets the index to it; at the end null and -1.
TEST(ConnEndReactions, PointWalksGiveTheNextEndOfTheirKind) {
  TMacroBlock root(nullptr, "", false);
  auto* bus = new TBus(&root);
  auto* c = new TPlainConnection(&root);
  EndsAddEnd(*c, "A", "y", false);                                            // 0
  c->Points.push_back(std::make_unique<TConnBusBlockPoint>(0, 0, "A", "p"));  // 1
  c->Points.push_back(std::make_unique<TConnBusPoint>(0, 0, bus->RuntimeId, "x"));  // 2
  EndsAddEnd(*c, "B", "u", true);                                             // 3
  EndsAddEnd(*c, "A", "w", true);                                             // 4
  c->Points.push_back(std::make_unique<TConnBusPoint>(0, 0, bus->RuntimeId, "z"));  // 5
  c->Points.push_back(std::make_unique<TConnInternalPoint>(9, 9));            // 6

  using TWalk = std::function<TConnPoint*(int32_t&)>;
  const struct {
    const char* what;
    TWalk next;
    std::vector<int32_t> found;
  } walks[] = {
      {"block A", [&](int32_t& i) { return c->NextPointOfBlock("A", i); }, {0, 4}},
      {"block C", [&](int32_t& i) { return c->NextPointOfBlock("C", i); }, {}},
      {"port at A", [&](int32_t& i) { return c->NextPointOfPort("A", i); }, {1}},
      {"port at B", [&](int32_t& i) { return c->NextPointOfPort("B", i); }, {}},
      {"channel x",
       [&](int32_t& i) { return c->NextBusLinkPoint(bus->RuntimeId, "x", i); }, {2}},
      {"channel z",
       [&](int32_t& i) { return c->NextBusLinkPoint(bus->RuntimeId, "z", i); }, {5}},
      {"another bus",
       [&](int32_t& i) { return c->NextBusLinkPoint(bus->RuntimeId + 1, "x", i); }, {}},
  };
  for (const auto& w : walks) {
    std::vector<int32_t> found;
    int32_t index = -1;
    while (TConnPoint* p = w.next(index)) {
      EXPECT_EQ(p, c->Point(index)) << w.what;
      found.push_back(index);
    }
    EXPECT_EQ(index, -1) << w.what;
    EXPECT_EQ(found, w.found) << w.what;
  }
  // An index below -1 starts at the first point; one past the last finds nothing.
  int32_t index = -7;
  EXPECT_EQ(c->NextPointOfBlock("A", index), c->Point(0));
  index = 6;
  EXPECT_EQ(c->NextPointOfBlock("A", index), nullptr);
  EXPECT_EQ(index, -1);
}

TEST(ConnEndReactions, ASelectedTargetCountsOnlyOnADrawnConnection) {
  TMacroBlock root(nullptr, "", false);
  TBlock* a = EndsTestBlock(root, "A", 0, 0, {{"y", 'o'}});
  EndsTestBlock(root, "B", 100, 0, {{"u", 'i'}});
  auto* c = new TPlainConnection(&root);
  EndsAddEnd(*c, "A", "y", false);
  EndsAddEnd(*c, "B", "u", true);
  c->CompileLinks(false);
  a->SetSelected(1);
  EXPECT_FALSE(c->HasSelectedTarget());  // two points but no line yet
  c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  EXPECT_TRUE(c->HasSelectedTarget());
  a->SetSelected(2);
  EXPECT_FALSE(c->HasSelectedTarget());
  c->SetSelected(1);  // the connection's own mark is not asked
  EXPECT_FALSE(c->HasSelectedTarget());
}

namespace {

// Whether an end names one of a few (compared one by one) or of many
// (looked up) blocks; and the held notices of blocks read in: an older end
// naming a new block binds to it, the ends of other connections are left
// as they were.
TEST(ConnEndReactions, HeldNoticesReachTheConnectionsThatNameTheBlocks) {
  TMacroBlock root(nullptr, "", false);
  EndsTestBlock(root, "A", 0, 0, {{"y", 'o'}});
  auto* waiting = new TPlainConnection(&root);
  EndsAddEnd(*waiting, "A", "y", false);
  TConnBlockPoint* toNew = EndsAddEnd(*waiting, "New", "u", true);
  waiting->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  for (size_t many : {size_t(0), size_t(40)}) {
    TRenamedBlocks names;
    for (size_t i = 0; i < many; ++i) names.emplace("X" + std::to_string(i), nullptr);
    names.emplace("Other", nullptr);
    EXPECT_FALSE(waiting->NamesAnyBlockOf(names)) << many;
    names.emplace("New", nullptr);
    EXPECT_TRUE(waiting->NamesAnyBlockOf(names)) << many;
  }
  EXPECT_EQ(toNew->Block, nullptr);
  {
    THeldRenameNotices held(&root);
    TBlock* added = EndsTestBlock(root, "New", 100, 0, {{"u", 'i'}});
    root.NotifyChildRenamed("New", added, nullptr, nullptr);
    EXPECT_EQ(toNew->Block, nullptr);  // held until the scope ends
    TBlock* other = EndsTestBlock(root, "Other", 200, 0, {{"u", 'i'}});
    root.NotifyChildRenamed("Other", other, nullptr, nullptr);
  }
  EXPECT_EQ(toNew->Block, root.FindBlockByName("New"));
  EXPECT_EQ(toNew->BlockName, "New");
}

// Blocks read in under a hold and then told together: a held notice the
// joint notice does not tell again (a block left out, or told by another
// old name) still reaches its connection, by the time the joint notice
// has gone out.
TEST(ConnEndReactions, AJointNoticeUnderAHoldLeavesOutNoHeldNoticeItDoesNotTell) {
  struct TCase {
    const char* toldForQ;  // the old name Q is told by, or none
    bool toldR;
  };
  for (const TCase& tc : {TCase{nullptr, true}, TCase{"Old", true}, TCase{"Q", true},
                          TCase{"Q", false}}) {
    SCOPED_TRACE(std::string(tc.toldForQ ? tc.toldForQ : "-") + (tc.toldR ? " R" : ""));
    TMacroBlock root(nullptr, "", false);
    EndsTestBlock(root, "A", 0, 0, {{"y", 'o'}});
    auto* c = new TPlainConnection(&root);
    EndsAddEnd(*c, "A", "y", false);
    std::vector<TConnBlockPoint*> ends;
    for (const char* name : {"P", "Q", "R"}) ends.push_back(EndsAddEnd(*c, name, "u", true));
    c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
    std::vector<TBlock*> blocks;
    THeldRenameNotices held(&root);
    int32_t x = 100;
    for (const char* name : {"P", "Q", "R"}) {
      blocks.push_back(EndsTestBlock(root, name, x += 100, 0, {{"u", 'i'}}));
      root.NotifyChildRenamed(name, blocks.back(), nullptr, nullptr);
    }
    for (TConnBlockPoint* end : ends) EXPECT_EQ(end->Block, nullptr);
    std::vector<std::pair<std::string, TBlock*>> told{{"P", blocks[0]}};
    if (tc.toldForQ) told.emplace_back(tc.toldForQ, blocks[1]);
    if (tc.toldR) told.emplace_back("R", blocks[2]);
    root.NotifyChildrenRenamed(told);
    for (size_t i = 0; i < ends.size(); ++i) EXPECT_EQ(ends[i]->Block, blocks[i]) << i;
  }
}

}  // namespace
