// How models walk buses: the buses linked through bus ports, the links of a
// channel (also those of the same-named channels of linked buses), channel
// names, and the connected blocks reached across buses, also from a nested
// enumeration inside a callback.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../connections/conn_test_support.h"
#include "connections/bus.h"
#include "connections/bus_port_block.h"
#include "connections/conn_end_points.h"
#include "scheme/macro_block.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

class TBusNavModelBlock : public TBlock {
 public:
  using TBlock::TBlock;
  int32_t GetKind() const override { return bkModel; }
};

TVar* BusNavVar(const std::string& name, uint8_t dir = 0) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType('D', "", nullptr, true);
  var->Name.SetUtf8(name);
  if (dir) var->SetDirLetter(dir);
  return var;
}

void AddBusNavPoint(TPlainConnection& c, TBus& bus, const std::string& path, bool input) {
  auto p = std::make_unique<TConnBusPoint>(0, 0, bus.RuntimeId, path);
  if (input) p->Flags |= cpfInput;
  c.Points.push_back(std::move(p));
}

// Root: A.y feeds channel x of bus R; R enters subsystem S at bus port P;
// inside, bus I (channels x, z) attaches to P and its channel x feeds D.u.
struct TBusNavScheme {
  TMacroBlock Root{nullptr, "", false};
  TBlock* A = nullptr;
  TMacroBlock* S = nullptr;
  TBlock* D = nullptr;
  TBus* Outer = nullptr;
  TBus* Inner = nullptr;
  TPlainConnection* Feed = nullptr;
  TPlainConnection* Take = nullptr;

  TBusNavScheme() {
    A = new TBusNavModelBlock(&Root, "A");
    A->AddVar(BusNavVar("y", 'O'));
    S = new TMacroBlock(&Root, "S", false);
    new TBusPortBlock(S, "P");
    D = new TBusNavModelBlock(S, "D");
    D->AddVar(BusNavVar("u", 'I'));
    Outer = new TBus(&Root);
    Outer->AddChannel(BusNavVar("x"));
    Outer->Points.push_back(std::make_unique<TConnBusBlockPoint>(0, 0, "S", "P"));
    Inner = new TBus(S);
    Inner->AddChannel(BusNavVar("x"));
    Inner->AddChannel(BusNavVar("z"));
    Inner->Points.push_back(std::make_unique<TConnBusBlockPoint>(0, 0, "P", ""));
    Feed = new TPlainConnection(&Root);
    Feed->Points.push_back(BlockEnd("A", "y", false));
    AddBusNavPoint(*Feed, *Outer, "x", true);
    Take = new TPlainConnection(S);
    AddBusNavPoint(*Take, *Inner, "x", false);
    Take->Points.push_back(BlockEnd("D", "u", true));
    Root.CompileAllLinksDeep();
    SetServiceRootSystem(&Root);
  }
  ~TBusNavScheme() { SetServiceRootSystem(nullptr); }
};

struct TBusNavSeen {
  std::vector<void*> Items;
  void* StopAt = nullptr;
  TBusNavScheme* Scheme = nullptr;
  std::vector<void*> Nested;
};

int32_t BusNavCollectBus(void* bus, void* data) {
  auto* seen = static_cast<TBusNavSeen*>(data);
  seen->Items.push_back(bus);
  return bus == seen->StopAt ? 0 : 1;
}

int32_t BusNavCollectLink(void* connection, ZPX_POINTDESCRIPTION* point, void* data) {
  auto* seen = static_cast<TBusNavSeen*>(data);
  EXPECT_EQ(point->servSize, 152);
  seen->Items.push_back(connection);
  return connection == seen->StopAt ? 0 : 1;
}

int32_t BusNavInnerFar(ZPX_POINTDESCRIPTION*, ZPX_POINTDESCRIPTION* far, void* data) {
  static_cast<TBusNavSeen*>(data)->Nested.push_back(far->Block);
  return 1;
}

// Records the far block and enumerates again from it inside the callback.
int32_t BusNavOuterFar(ZPX_POINTDESCRIPTION*, ZPX_POINTDESCRIPTION* far, void* data) {
  auto* seen = static_cast<TBusNavSeen*>(data);
  seen->Items.push_back(far->Block);
  zpxEnumConnectedBlocks(far->Block, ZPX_ECB_INPUTS | ZPX_ECB_THROUGH, &BusNavInnerFar, data);
  // The outer walk's bus lists are still there.
  EXPECT_NE(seen->Scheme->Inner->LinkedBuses, nullptr);
  return 1;
}

}  // namespace

TEST(BusNavigation, LinkedBusesAndChannelNames) {
  TBusNavScheme s;
  ASSERT_EQ(s.Inner->LinkedBuses, nullptr);
  TBusNavSeen seen;
  EXPECT_EQ(zpxEnumConnectedBuses(s.Inner, 0, &BusNavCollectBus, &seen), nullptr);
  EXPECT_EQ(seen.Items.size(), 2u);
  EXPECT_NE(std::find(seen.Items.begin(), seen.Items.end(), s.Outer), seen.Items.end());
  // The lists built for the walk are freed after it.
  EXPECT_EQ(s.Inner->LinkedBuses, nullptr);
  seen = TBusNavSeen{};
  seen.StopAt = s.Outer;
  EXPECT_EQ(zpxEnumConnectedBuses(s.Inner, 0, &BusNavCollectBus, &seen), s.Outer);
  EXPECT_EQ(zpxEnumConnectedBuses(s.Inner, 0, nullptr, nullptr), nullptr);
  // A plain connection is no bus.
  EXPECT_EQ(zpxEnumConnectedBuses(s.Feed, 0, &BusNavCollectBus, &seen), nullptr);

  EXPECT_STREQ(zpxBusChannelNameByNumA(s.Inner, 1), "z");
  EXPECT_EQ(std::u16string(zpxBusChannelNameByNumW(s.Inner, 0)), u"x");
  EXPECT_EQ(zpxBusChannelNameByNumA(s.Inner, 2), nullptr);
  EXPECT_EQ(zpxBusChannelNameByNumA(s.Feed, 0), nullptr);
}

TEST(BusNavigation, ChannelLinksBySideAndThroughLinkedBuses) {
  TBusNavScheme s;
  struct TCase {
    int32_t Flags;
    std::vector<void*> Expected;
  };
  const TCase cases[] = {
      {ZPX_EBL_SIDE1 | ZPX_EBL_SIDE2, {s.Take}},
      {ZPX_EBL_SIDE1, {}},  // the inner channel only feeds D
      {ZPX_EBL_SIDE1 | ZPX_EBL_SIDE2 | ZPX_EBL_LINKED, {s.Take, s.Feed}},
  };
  for (const TCase& c : cases) {
    TBusNavSeen seen;
    EXPECT_EQ(zpxEnumBusLinks(s.Inner, 0, c.Flags, &BusNavCollectLink, &seen), nullptr);
    EXPECT_EQ(seen.Items, c.Expected) << "flags " << c.Flags;
  }
  TBusNavSeen stop;
  stop.StopAt = s.Feed;
  EXPECT_EQ(zpxEnumBusLinks(s.Inner, 0, 0x6 | ZPX_EBL_LINKED, &BusNavCollectLink, &stop), s.Feed);
  // A channel index equal to the number of channels.
  EXPECT_EQ(zpxEnumBusLinks(s.Inner, 2, 0x6, &BusNavCollectLink, &stop), nullptr);
  EXPECT_EQ(s.Inner->LinkedBuses, nullptr);
}

TEST(BusNavigation, NestedEnumerationKeepsTheOuterBusLists) {
  TBusNavScheme s;
  TBusNavSeen seen;
  seen.Scheme = &s;
  // From A's output across both buses to D; inside, D's input is walked
  // again.
  EXPECT_EQ(zpxEnumConnectedBlocks(s.A, ZPX_ECB_OUTPUTS | ZPX_ECB_THROUGH, &BusNavOuterFar, &seen),
            nullptr);
  EXPECT_EQ(seen.Items, std::vector<void*>{s.D});
  // The inner walk finds A back across both buses.
  EXPECT_EQ(seen.Nested, std::vector<void*>{s.A});
  EXPECT_EQ(s.Inner->LinkedBuses, nullptr);
  EXPECT_EQ(zpxCountSimpleSourceBlocks(s.D, -1), 1);
}
