// The port lists of a subsystem after its children were read alone (as
// undo records read them, without compiling links afterwards).

#include <gtest/gtest.h>

#include <string>

#include "tests/scheme/binary_storage_support.h"
#include "foundation/local_mem_io.h"
#include "scheme/input_block.h"
#include "scheme/output_block.h"
#include "scheme_files/subsystem_binary_reader.h"
#include "scheme_files/subsystem_binary_writer.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// Registers the built-in kinds before parsing the type string, so the test needs no fixture to do
// it. Each call makes a new variable, one for each port block.
TVar* PortListVar(const std::string& name) {
  RegisterBuiltInVarKinds();
  size_t position = 0;
  TVar* var = VarFromTypeString("D", position);
  var->Name.SetUtf8(name);
  return var;
}

TEST(SubsystemPortLists, ChildrenReadAloneRebuildThePortTableAndBusPortList) {
  TBinTestEnvironment env;
  TMacroBlock source(nullptr, "", false);
  (new TInputBlock(&source, "In"))->SetPortVar(PortListVar("a"));
  (new TOutputBlock(&source, "Out"))->SetPortVar(PortListVar("b"));
  // A bus port read last: no variable change follows it.
  new TRecordingBlock(&source, "Bus1", nullptr, bkBusPort);
  TLocalMemIO out;
  out.Create(0, 0);
  ASSERT_TRUE(SaveBlocksBin(source, &out, 0));

  // The target starts with ports of its own, one on the same variable name "a" as the source, so
  // an entry left over from before the load would show up in the checks.
  TMacroBlock target(nullptr, "", false);
  (new TInputBlock(&target, "Old"))->SetPortVar(PortListVar("a"));
  new TRecordingBlock(&target, "OldBus", nullptr, bkBusPort);
  target.RebuildPortTable();
  // Proves the old bus port is listed before the load; otherwise the count of 1 checked afterwards
  // would say nothing about its removal.
  ASSERT_EQ(target.BusPorts.Count, 1);

  TLocalMemIO in;
  in.Attach(out.Buffer(), out.GetPosition());
  TLoadParameters params;
  ASSERT_TRUE(LoadBlocksBin(target, &in, params));
  TBlock* loadedIn = target.FindBlockByName("In");
  TBlock* loadedOut = target.FindBlockByName("Out");
  TBlock* loadedBus = target.FindBlockByName("Bus1");
  // The blocks must exist before the lookups are compared with them, or a lookup giving null would
  // match a missing block and pass.
  ASSERT_NE(loadedIn, nullptr);
  ASSERT_NE(loadedOut, nullptr);
  ASSERT_NE(loadedBus, nullptr);
  EXPECT_EQ(target.GetPortBlockByVarName("a"), loadedIn);
  EXPECT_EQ(target.GetPortBlockByVarName("b"), loadedOut);
  // Still 1 after the load: 2 would mean OldBus stayed beside Bus1.
  ASSERT_EQ(target.BusPorts.Count, 1);
  EXPECT_EQ(target.BusPorts.GetItem(0), loadedBus);
  EXPECT_EQ(target.BusPortBlockByName("Bus1"), loadedBus);
}

}  // namespace
