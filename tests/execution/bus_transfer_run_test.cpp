// Values carried along bus channels through the bus port blocks of nested
// subsystems, by the compiled transfer items alone.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "connections/bus.h"
#include "connections/bus_port_block.h"
#include "connections/conn_end_points.h"
#include "connections/data_transfer.h"
#include "connections/linked_buses.h"
#include "execution/data_transfer_run.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_connector.h"
#include "variables/var_factory.h"

namespace {

TVar* BusRunVar(char letter, const std::string& name, uint8_t dir = 0) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType(letter, "", nullptr, true);
  var->Name.SetUtf8(name);
  if (dir) var->SetDirLetter(dir);
  return var;
}

std::unique_ptr<TConnPoint> BusRunEnd(const std::string& block, const std::string& var,
                                      bool input) {
  auto p = std::make_unique<TConnBlockPoint>(0, 0, block, var);
  if (input) p->Flags |= cpfInput;
  return p;
}

std::unique_ptr<TConnPoint> BusRunChannelEnd(const TBus* bus, const std::string& path,
                                             bool input) {
  auto p = std::make_unique<TConnBusPoint>(0, 0, bus->RuntimeId, path);
  if (input) p->Flags |= cpfInput;
  return p;
}

// A bus with the channels "x" (double) and "n" (int) and the given
// bus-port ends (block, port).
TBus* BusRunBus(TMacroBlock* parent,
                std::initializer_list<std::pair<std::string, std::string>> ports) {
  auto* bus = new TBus(parent);
  bus->AddChannel(BusRunVar('D', "x"));
  bus->AddChannel(BusRunVar('I', "n"));
  for (const auto& [block, port] : ports)
    bus->Points.push_back(std::make_unique<TConnBusBlockPoint>(0, 0, block, port));
  return bus;
}

double BusRunValue(TBlock* block, const char* path) {
  TVarConnector connector;
  block->BindVarConnector(path, connector);
  void* cell = block->ConnectorValueAddress(connector, false);
  return cell ? connector.Target->ValueAsDouble(cell) : -1;
}

void BusRunSet(TBlock* block, const char* path, double value) {
  TVarConnector connector;
  block->BindVarConnector(path, connector);
  *static_cast<double*>(block->ConnectorValueAddress(connector, true)) = value;
}

// Root: A.y feeds channel x of bus R, which enters S1 at port P1. In S1 bus
// M joins the port block P1 to S2's port P2; in S2 bus N at the port block
// P2 gives x to D.u and, converted, to D.k (an int). Root's bus R also
// gives channel x to B.v at the top.
TEST(BusTransferRun, ValuesPassThroughPortsOfNestedSubsystems) {
  TMacroBlock root(nullptr, "", false);
  auto* a = new TBlock(&root, "A");
  a->AddVar(BusRunVar('D', "y", 'O'));
  auto* b = new TBlock(&root, "B");
  b->AddVar(BusRunVar('D', "v", 'I'));
  auto* s1 = new TMacroBlock(&root, "S1", false);
  new TBusPortBlock(s1, "P1");
  auto* s2 = new TMacroBlock(s1, "S2", false);
  new TBusPortBlock(s2, "P2");
  auto* d = new TBlock(s2, "D");
  d->AddVar(BusRunVar('D', "u", 'I'));
  d->AddVar(BusRunVar('I', "k", 'I'));

  TBus* r = BusRunBus(&root, {{"S1", "P1"}});
  TBus* m = BusRunBus(s1, {{"P1", ""}, {"S2", "P2"}});
  TBus* n = BusRunBus(s2, {{"P2", ""}});
  auto* feed = new TPlainConnection(&root);
  feed->Points.push_back(BusRunEnd("A", "y", false));
  feed->Points.push_back(BusRunChannelEnd(r, "x", true));
  auto* top = new TPlainConnection(&root);
  top->Points.push_back(BusRunChannelEnd(r, "x", false));
  top->Points.push_back(BusRunEnd("B", "v", true));
  for (const char* var : {"u", "k"}) {
    auto* take = new TPlainConnection(s2);
    take->Points.push_back(BusRunChannelEnd(n, "x", false));
    take->Points.push_back(BusRunEnd("D", var, true));
  }
  root.CompileAllLinksDeep();
  root.BuildBusLinksTree();
  ASSERT_NE(r->LinkedBuses, nullptr);
  EXPECT_EQ(r->LinkedBuses->Count(), 3);

  TDataTransferBlock item;
  feed->BuildTransfer(item);
  ASSERT_FALSE(item.IsEmpty());
  for (double value : {2.75, -41.5}) {
    BusRunSet(a, "y", value);
    TransferItem(item);
    for (TBus* bus : {r, m, n}) EXPECT_EQ(*static_cast<double*>(bus->ChannelValue(0)), value);
    EXPECT_EQ(BusRunValue(d, "u"), value);
    EXPECT_EQ(BusRunValue(d, "k"), static_cast<int32_t>(value));
    EXPECT_EQ(BusRunValue(b, "v"), value);
  }

  // Cleared and compiled again, the arrays carry the next value as well.
  root.ClearBusLinksTree();
  root.ClearAllLinks();
  for (TBus* bus : {r, m, n}) bus->ClearChannelTransfers();
  root.CompileAllLinksDeep();
  root.BuildBusLinksTree();
  feed->BuildTransfer(item);
  BusRunSet(a, "y", 9.0);
  TransferItem(item);
  EXPECT_EQ(BusRunValue(d, "u"), 9.0);
  root.ClearBusLinksTree();
}

}  // namespace
