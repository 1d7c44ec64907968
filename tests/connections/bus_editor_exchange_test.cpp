/*
 * Takes a bus through a round trip with an editor: the bus writes its points, segments and
 * channels into an exchange object, the test changes what arrived there, and the bus rebuilds
 * itself from the result. The fake editor keeps this data in plain vectors that a test can edit
 * between FillEditor and ApplyEditor. The fixture adds a connection with an end on the second
 * channel, which shows whether ends are bound again after the channels are replaced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "conn_test_support.h"
#include "connections/bus.h"
#include "connections/conn_edit_exchange.h"
#include "connections/conn_end_points.h"
#include "scheme/macro_block.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// The caller gets a raw pointer and must pass it to an owner, here AddChannel or the unique_ptr
// list in TakeChannels.
TVar* ExchangeChannelVar(const std::string& name) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType('D', "", nullptr, true);
  var->Name.SetUtf8(name);
  return var;
}

// Keeps free points and straight lines; channels when `channelList` is set.
class TFakeBusEditor : public TConnEditExchange {
 public:
  void Reset() override {
    points.clear();
    lines.clear();
  }
  // The first argument is ignored: a point is appended, and its position in the vector is the
  // index returned. Lines refer to points by that index, so the order must stay as filled.
  int32_t SetInternalPoint(int32_t, int32_t x, int32_t y) override {
    points.push_back({x, y});
    return static_cast<int32_t>(points.size()) - 1;
  }
  int32_t SetBlockPoint(int32_t, TBlock*, TPoint at, int32_t, int32_t, int32_t,
                        const std::string&) override {
    return SetInternalPoint(-1, at.x, at.y);
  }
  int32_t SetBusPoint(int32_t, TConnection*, TPoint at, int32_t, int32_t, int32_t, bool,
                      const std::string&) override {
    return SetInternalPoint(-1, at.x, at.y);
  }
  // The pair is stored as a TPoint, but its x and y are the indexes of two points, not
  // coordinates.
  int32_t SetLine(int32_t, int32_t first, int32_t second) override {
    lines.push_back({first, second});
    return static_cast<int32_t>(lines.size()) - 1;
  }
  int32_t SetBezier(int32_t n, int32_t first, int32_t second, int32_t, int32_t, int32_t,
                    int32_t) override {
    return SetLine(n, first, second);
  }
  std::vector<std::unique_ptr<TConnPoint>> MakePoints(bool) override {
    std::vector<std::unique_ptr<TConnPoint>> made;
    for (TPoint p : points) made.push_back(std::make_unique<TConnInternalPoint>(p.x, p.y));
    return made;
  }
  std::vector<std::unique_ptr<TConnLine>> MakeSegments() override {
    std::vector<std::unique_ptr<TConnLine>> made;
    for (TPoint l : lines) made.push_back(std::make_unique<TConnLine>(l.x, l.y));
    return made;
  }
  void AddChannel(const TVar& channel) override { offered.push_back(channel.NameUtf8()); }
  // True hands over a full replacement, so a channel left out of newChannels is dropped; false
  // makes the bus keep the channels it has.
  bool TakeChannels(std::vector<std::unique_ptr<TVar>>& channels) override {
    if (!channelList) return false;
    for (const std::string& name : newChannels) channels.emplace_back(ExchangeChannelVar(name));
    return true;
  }

  std::vector<TPoint> points, lines;
  std::vector<std::string> offered;
  bool channelList = false;
  std::vector<std::string> newChannels;
};

struct TBusExchangeScheme {
  TBusExchangeScheme() {
    bus = new TBus(&root);
    bus->AddChannel(ExchangeChannelVar("x"));
    bus->AddChannel(ExchangeChannelVar("y"));
    bus->Points.push_back(std::make_unique<TConnInternalPoint>(0, 0));
    bus->Points.push_back(std::make_unique<TConnInternalPoint>(100, 0));
    bus->Segments.push_back(std::make_unique<TConnLine>(0, 1));
    c = new TPlainConnection(&root);
    c->Points.push_back(std::make_unique<TConnInternalPoint>(50, -50));
    // The end knows its bus by RuntimeId and its channel by name; CompileAllLinks turns these into
    // a pointer and an index, so it runs last.
    auto p = std::make_unique<TConnBusPoint>(50, 0, bus->RuntimeId, "y");
    end = p.get();
    c->Points.push_back(std::move(p));
    c->Segments.push_back(std::make_unique<TConnLine>(0, 1));
    root.CompileAllLinks();
  }
  TMacroBlock root{nullptr, "", false};
  TBus* bus = nullptr;
  TPlainConnection* c = nullptr;
  TConnBusPoint* end = nullptr;
};

TEST(BusEditorExchange, FillOffersTheNetThenEveryChannel) {
  TBusExchangeScheme f;
  TFakeBusEditor editor;
  f.bus->FillEditor(editor);
  EXPECT_EQ(editor.points.size(), 2u);
  EXPECT_EQ(editor.lines.size(), 1u);
  EXPECT_EQ(editor.offered, (std::vector<std::string>{"x", "y"}));
}

TEST(BusEditorExchange, ApplyReplacesChannelsAndConnectionsRebind) {
  TBusExchangeScheme f;
  ASSERT_EQ(f.end->ChannelIndex, 1);
  TFakeBusEditor editor;
  f.bus->FillEditor(editor);
  editor.points.push_back({100, 100});
  editor.lines.push_back({1, 2});
  editor.channelList = true;
  // x goes and y moves from index 1 to 0, so an end that merely kept its old index would now sit
  // on z.
  editor.newChannels = {"y", "z"};
  f.bus->ApplyEditor(editor);

  EXPECT_EQ(f.bus->PointCount(), 3);
  EXPECT_EQ(f.bus->SegmentCount(), 2);
  ASSERT_EQ(f.bus->ChannelCount(), 2);
  EXPECT_EQ(f.bus->Channel(1)->Name(), "z");
  // The end on y now refers to the new channel y, not the freed one.
  EXPECT_EQ(f.end->ChannelIndex, 0);
  EXPECT_EQ(f.end->ChannelConnector.Target, f.bus->ChannelVar(0));
  EXPECT_EQ(f.bus->Channel(0)->Links.Count(), 1);

  // An editor without a channel list leaves the channels as they are.
  TFakeBusEditor plain;
  f.bus->FillEditor(plain);
  // Point 2 and the line {1, 2} have to go together, or the line would name an index that no
  // longer exists.
  plain.points.pop_back();
  plain.lines.pop_back();
  f.bus->ApplyEditor(plain);
  EXPECT_EQ(f.bus->PointCount(), 2);
  EXPECT_EQ(f.bus->ChannelCount(), 2);
}

}  // namespace
