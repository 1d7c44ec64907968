/*
 * Exercises the parts of a bus that need no painting: numbering of bus and channel names, tolerant
 * lookups, links and transfers per channel, and hit-testing and snapping on its shape. The link
 * tests create the bus in a subsystem, add channels, attach connections through ChannelLink and
 * only then call CompileLinks, since the counts and transfers are read from what it compiled. The
 * lookup and geometry tests get by with a bus that has no parent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "conn_test_support.h"
#include "connections/bus.h"
#include "connections/conn_end_points.h"
#include "scheme/macro_block.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

TVar* ChannelTestVar(char letter, const std::string& name) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType(letter, "", nullptr, true);
  var->Name.SetUtf8(name);
  return var;
}

// The order of names fixes the channel indexes that the tests use later.
void AddChannels(TBus& bus, const std::vector<std::string>& names) {
  for (const std::string& name : names) bus.AddChannel(ChannelTestVar('D', name));
}

// A connection from a free point to a bus point on `channel` (input: it
// feeds the channel) or the other way.
TPlainConnection* ChannelLink(TMacroBlock* parent, TBus* bus, const std::string& channel,
                              bool feeds) {
  // Only the bus end is created, as that end alone decides which channel and direction the link
  // counts for.
  auto* c = new TPlainConnection(parent);
  auto p = std::make_unique<TConnBusPoint>(0, 0, bus->RuntimeId, channel);
  if (feeds) p->Flags |= cpfInput;
  c->Points.push_back(std::move(p));
  return c;
}

TEST(BusNaming, NewBusTakesTheLowestFreeNumber) {
  TMacroBlock s(nullptr, "S", false);
  auto* first = new TBus(&s);
  auto* second = new TBus(&s);
  auto* third = new TBus(&s);
  ASSERT_EQ(first->Name, "Шина1");
  ASSERT_EQ(third->Name, "Шина3");
  // Leaves a gap at 2 between the surviving 1 and 3, which the next bus must fill.
  delete second;
  auto* fresh = new TBus(&s);
  EXPECT_EQ(fresh->Name, "Шина2");
}

TEST(BusNaming, UniqueChannelNameTakesTheHighestNumberPlusOne) {
  struct Case {
    std::vector<std::string> existing;
    std::string wanted;
    std::string expected;
  };
  // Unlike bus names, gaps are not filled: x and x3 give x4, though x1 and x2 are free. A bare x
  // counts as number 0 and so leads to x1.
  const Case cases[] = {
      {{"x", "x3"}, "x", "x4"},
      {{"x"}, "x", "x1"},
      {{"y"}, "x", "x"},            // free: unchanged
      {{"x2", "x7"}, "x2", "x8"},   // the stem without its number
      {{}, "a", "a"},
  };
  for (const Case& c : cases) {
    TBus bus(nullptr);
    AddChannels(bus, c.existing);
    EXPECT_EQ(bus.UniqueChannelName(c.wanted), c.expected) << c.wanted;
  }
}

TEST(BusChannels, LookupsTolerateMissingChannels) {
  TBus bus(nullptr);
  AddChannels(bus, {"a", "b"});
  TVar* found = nullptr;
  EXPECT_EQ(bus.IndexOfChannel("b", &found), 1);
  EXPECT_EQ(found, bus.ChannelVar(1));
  EXPECT_EQ(bus.IndexOfChannel("c", &found), -1);
  // The failed lookup has to clear the pointer that the earlier hit on b left behind.
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(bus.ChannelVar(2), nullptr);
  EXPECT_EQ(bus.ChannelValue(-1), nullptr);
  EXPECT_NE(bus.ChannelValue(0), nullptr);
  EXPECT_EQ(bus.ChannelLinksByName("zz"), nullptr);
  EXPECT_EQ(bus.BuildChannelTransfers(5), nullptr);
  // Non-zero start values show that an index out of range still resets both counts; structName
  // starts as "old" for the same reason.
  int32_t feeding = 7, taking = 7;
  bus.CountChannelLinks(9, feeding, taking);
  EXPECT_EQ(feeding + taking, 0);
  std::string structName = "old";
  EXPECT_EQ(bus.TypeSignature(3, &structName), "");
  EXPECT_EQ(structName, "");
  EXPECT_EQ(bus.TypeSignature(0, nullptr), "D");
  bus.AddChannel(nullptr);
  EXPECT_EQ(bus.ChannelCount(), 2);
}

TEST(BusChannels, LinksAreCompiledPerChannelAndDirection) {
  TMacroBlock s(nullptr, "S", false);
  auto* bus = new TBus(&s);
  AddChannels(*bus, {"a", "b", "c"});
  TPlainConnection* feedA = ChannelLink(&s, bus, "a", true);
  ChannelLink(&s, bus, "a", false);
  ChannelLink(&s, bus, "a.x", false);  // a part of a still counts for a
  ChannelLink(&s, bus, "b", false);
  auto* other = new TBus(&s);
  ChannelLink(&s, other, "a", true);  // another bus
  bus->CompileLinks(true);

  int32_t feeding = 0, taking = 0;
  bus->CountChannelLinks(0, feeding, taking);
  EXPECT_EQ(feeding, 1);
  // The links on "a" and on "a.x".
  EXPECT_EQ(taking, 2);
  const TConnectionList* links = bus->ChannelLinksByName("a");
  ASSERT_NE(links, nullptr);
  bool feedSeen = false;
  // Searches for the feeding link because the order within the list is not part of what is
  // checked.
  for (int32_t i = 0; i < links->Count(); ++i)
    if (links->At(i).Connection == feedA) {
      feedSeen = true;
      EXPECT_EQ(links->At(i).Direction(), 1);
      EXPECT_EQ(links->At(i).Link(), feedA->Point(0));
    }
  EXPECT_TRUE(feedSeen);

  // Only c has no link, so a and b remain and b keeps index 1.
  bus->RemoveUnlinkedChannels();
  ASSERT_EQ(bus->ChannelCount(), 2);
  EXPECT_EQ(bus->Channel(1)->Name(), "b");

  // Without a subsystem no channel links are compiled.
  TBus loose(nullptr);
  AddChannels(loose, {"a"});
  loose.CompileLinks(true);
  EXPECT_EQ(loose.Channel(0)->Links.Count(), 0);
}

TEST(BusChannels, ChannelTransfersReachedAgainWhileBuiltAreReturnedUnchanged) {
  TMacroBlock s(nullptr, "S", false);
  auto* bus = new TBus(&s);
  AddChannels(*bus, {"a"});
  ChannelLink(&s, bus, "a", false);
  ChannelLink(&s, bus, "a", false);
  bus->CompileLinks(false);

  TBusChannel* channel = bus->Channel(0);
  channel->TransferState = 1;  // being built further up the chain
  // Five differs from the two taking connections, so a rebuild during state 1 would show in the
  // count.
  channel->Transfers.Allocate(5);
  EXPECT_EQ(bus->BuildChannelTransfers(0), &channel->Transfers);
  EXPECT_EQ(channel->Transfers.Count(), 5);

  // From state 2 the list is built anew, and the count drops from 5 to 2.
  channel->TransferState = 2;
  EXPECT_EQ(bus->BuildChannelTransfers(0), &channel->Transfers);
  EXPECT_EQ(channel->Transfers.Count(), 2);  // one per taking connection
  EXPECT_EQ(channel->TransferState, 2);
  bus->ClearChannelTransfers();
  EXPECT_EQ(channel->Transfers.Count(), 0);
}

TEST(BusGeometry, ElementAtCodesPointsSegmentsAndNothing) {
  TBus bus(nullptr);
  bus.Style.Pen.Width = 4;
  bus.AddPoint(std::make_unique<TConnInternalPoint>(0, 0));
  bus.AddPoint(std::make_unique<TConnInternalPoint>(100, 0));
  bus.AddPoint(std::make_unique<TConnInternalPoint>(100, 50));
  bus.AddSegment(std::make_unique<TConnLine>(0, 1), false);
  bus.AddSegment(std::make_unique<TConnLine>(1, 2), false);
  struct Case {
    TPoint at;
    int32_t tolerance;
    int32_t code;
  };
  // Point i is coded ~i, segment i is i + 1, and 0 means nothing was hit. Points win over
  // segments: (101, 1) is also within reach of both lines but gives ~1. With width 4, tolerance -1
  // becomes 2, which just reaches (100, 52) from (100, 50).
  const Case cases[] = {
      {{0, 0}, 0, ~0},     {{101, 1}, 1, ~1},  {{100, 52}, -1, ~2},  // -1: half the width
      {{50, 1}, 2, 1},     {{98, 25}, 3, 2},   {{50, 30}, 2, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(bus.ElementAt(c.at, c.tolerance), c.code) << c.at.x << "," << c.at.y;

  // Snapping: onto the point a code names, onto one segment, onto the
  // nearest of all.
  EXPECT_EQ(bus.SnapToBus(TPoint{7, 7}, ~2), (TPoint{100, 50}));
  EXPECT_EQ(bus.SnapToBus(TPoint{40, 9}, 1), (TPoint{40, 0}));
  // The second segment is 10 away and the first over 31, so x moves to 100 and y stays 30.
  EXPECT_EQ(bus.SnapToBus(TPoint{110, 30}, 0), (TPoint{100, 30}));
}

}  // namespace
