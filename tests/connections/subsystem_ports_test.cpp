/*
 * Follows values across the border of a subsystem. A link that ends at a subsystem's variable is
 * also registered with the port block inside that serves the variable, and transfers are compiled
 * so that a value goes on through that port. The tests check the link tables first, then run the
 * compiled entries by hand to see values arrive several levels down. Links have to be compiled
 * before a transfer is built, and an array's State tells a pass in progress (1) from a finished
 * one (2), which ends cycles.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "conn_test_support.h"
#include "connections/conn_end_points.h"
#include "connections/data_transfer.h"
#include "connections/plain_connection.h"
#include "connections/port_transfers.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/output_block.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// Makes a variable of a built-in kind, registering the kinds first so that the letter can be
// resolved. A dir of 0 leaves the direction alone, which is what the port variables here use.
TVar* PortsTestVar(char letter, const std::string& name, uint8_t dir) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType(letter, "", nullptr, false);
  var->Name.SetUtf8(name);
  if (dir) var->SetDirLetter(dir);
  return var;
}

// Point 0 is the sending end and point 1 the receiving one. Names are resolved at compilation, so
// a link may be made before or after the other links of its level.
TPlainConnection* PortsTestLink(TMacroBlock* parent, const std::string& fromBlock,
                       const std::string& fromVar, const std::string& toBlock,
                       const std::string& toVar) {
  auto* c = new TPlainConnection(parent);
  c->Points.push_back(BlockEnd(fromBlock, fromVar, false));
  c->Points.push_back(BlockEnd(toBlock, toVar, true));
  return c;
}

// A subsystem with an input port "in" and an output port "out" (doubles).
TMacroBlock* PortedSubsystem(TMacroBlock* parent, const std::string& name) {
  // Giving a port block its variable also gives the subsystem a variable of that name, so links
  // outside can end at "in" and "out". The input port is made first and therefore serves variable
  // 0.
  auto* s = new TMacroBlock(parent, name, false);
  (new TInputBlock(s, "In"))->SetPortVar(PortsTestVar('D', "in", 0));
  (new TOutputBlock(s, "Out"))->SetPortVar(PortsTestVar('D', "out", 0));
  return s;
}

// Resolves the path again on each call and returns the address of the live value, so a test can
// both set and read it.
double* PortsTestDoubleAt(TBlock* block, const char* path) {
  TVarConnector connector;
  block->BindVarConnector(path, connector);
  return static_cast<double*>(block->ConnectorValueAddress(connector, true));
}

// Runs an item the way the calculation does, as far as plain copies of
// doubles go: the copies, then the follow-on arrays, each array once per
// pass through it. Nothing is looked up: only the compiled entries count.
void RunPortTestTransfer(const TDataTransferBlock& item) {
  // An empty item or one without a source address carries nothing.
  if (item.IsEmpty() || !item.Source.SourceAddress) return;
  const void* from = item.Source.SourceAddress;
  // Typed entries would need a conversion that a plain byte copy cannot do, so there must be none.
  ASSERT_EQ(item.EntryCount(tsTyped), 0);
  for (int32_t i = 0; i < item.EntryCount(tsDirect); ++i)
    std::memcpy(item.Entry(tsDirect, i)[0], from, static_cast<size_t>(item.Source.PlainSize));
  // A follow-on entry holds another transfer array, whose items are run by recursion. Its State is
  // 1 during the pass, so an array reached again through a cycle is skipped instead of recursing
  // without end, and it goes back to 2 for the next run.
  for (int32_t i = 0; i < item.EntryCount(tsFollowOn); ++i) {
    auto* array = static_cast<TDataTransferArray*>(item.Entry(tsFollowOn, i)[0]);
    ASSERT_NE(array, nullptr);
    if (array->State == 1) continue;
    array->State = 1;
    for (int32_t k = 0; k < array->Count(); ++k) RunPortTestTransfer(array->Item(k));
    array->State = 2;
  }
}

// An end at a subsystem variable is listed twice: on the subsystem itself, and on the port block
// that serves the variable. The feeding link goes to the input port's PortConnList and the taking
// link to the output port's PortLinks.
TEST(SubsystemLinks, EndsAtSubsystemVariablesReachTheirPortBlocks) {
  TMacroBlock root(nullptr, "", false);
  TMacroBlock* s = PortedSubsystem(&root, "S");
  new TBlock(&root, "A");
  root.FindBlockByName("A")->AddVar(PortsTestVar('D', "y", 'O'));
  new TBlock(&root, "B");
  root.FindBlockByName("B")->AddVar(PortsTestVar('D', "u", 'I'));
  TPlainConnection* feed = PortsTestLink(&root, "A", "y", "S", "in");
  TPlainConnection* take = PortsTestLink(&root, "S", "out", "B", "u");
  root.CompileAllLinks();

  auto* in = dynamic_cast<TInputBlock*>(s->GetPortBlockByVarName("in"));
  auto* out = dynamic_cast<TOutputBlock*>(s->GetPortBlockByVarName("out"));
  ASSERT_NE(in, nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(s->ConnList.Count(), 2);
  ASSERT_EQ(out->PortLinks.Count(), 1);
  EXPECT_EQ(out->PortLinks.At(0).Connection, take);
  EXPECT_EQ(out->PortLinks.At(0).Direction(), 2);
  EXPECT_EQ(out->PortLinks.At(0).Link(), take->Point(0));
  EXPECT_EQ(out->GetPortLink(nullptr), &out->PortLinks.At(0));
  // take is the last link of the port, so asking for the one after it gives null.
  EXPECT_EQ(out->GetPortLink(take), nullptr);
  ASSERT_EQ(in->PortConnList.Count(), 1);
  EXPECT_EQ(in->PortConnList.At(0).Connection, feed);

  // Compiling again rebuilds rather than adds.
  root.CompileAllLinks();
  // If compiling did not empty the lists first, the counts would double to 4, 2 and 2.
  EXPECT_EQ(s->ConnList.Count(), 2);
  EXPECT_EQ(out->PortLinks.Count(), 1);
  EXPECT_EQ(in->PortConnList.Count(), 1);

  // An end whose variable no port serves stays on the subsystem only.
  s->AddVar(PortsTestVar('D', "free", 'I'));
  PortsTestLink(&root, "A", "y", "S", "free");
  root.CompileAllLinks();
  // The subsystem's count grows from 2 to 3, but the input port still has its single link, since
  // it serves "in" and not "free".
  EXPECT_EQ(s->ConnList.Count(), 3);
  EXPECT_EQ(in->PortConnList.Count(), 1);

  // Clearing drops the links and leaves an empty table of the right size.
  root.ClearAllLinks();
  EXPECT_EQ(s->ConnList.Count(), 0);
  EXPECT_EQ(out->PortLinks.Count(), 0);
  EXPECT_EQ(in->PortConnList.Count(), 0);
  EXPECT_EQ(root.PortBlocks.size(), 0u);  // the root has no variables
  // The table has one place per variable of the subsystem: in, out and free. It keeps the place
  // for free although no port block serves it.
  EXPECT_EQ(s->PortBlocks.size(), 3u);
}

// A chain runs from A.y down through S1, S2 and S3 and back up to B.u. One run of the first
// connection's item has to carry the value the whole way, because the test starts no other
// transfer.
TEST(SubsystemLinks, ValuesPassThroughThreeNestedLevelsByTheCompiledArrays) {
  TMacroBlock root(nullptr, "", false);
  auto* a = new TBlock(&root, "A");
  a->AddVar(PortsTestVar('D', "y", 'O'));
  auto* b = new TBlock(&root, "B");
  b->AddVar(PortsTestVar('D', "u", 'I'));
  TMacroBlock* s1 = PortedSubsystem(&root, "S1");
  TMacroBlock* s2 = PortedSubsystem(s1, "S2");
  TMacroBlock* s3 = PortedSubsystem(s2, "S3");
  TPlainConnection* first = PortsTestLink(&root, "A", "y", "S1", "in");
  PortsTestLink(&root, "S1", "out", "B", "u");
  // S1 and S2 are wired alike: the input port feeds the next level down, and that level's output
  // feeds the output port. The innermost level joins its two ports directly.
  for (TMacroBlock* level : {s1, s2}) {
    const std::string inner = level == s1 ? "S2" : "S3";
    PortsTestLink(level, "In", "in", inner, "in");
    PortsTestLink(level, inner, "out", "Out", "out");
  }
  PortsTestLink(s3, "In", "in", "Out", "out");
  root.CompileAllLinksDeep();

  TDataTransferBlock item;
  first->BuildTransfer(item);
  // Into the subsystem's input, then on into its input port block, then
  // the port block's own transfers.
  ASSERT_EQ(item.EntryCount(tsDirect), 2);
  EXPECT_EQ(item.Entry(tsDirect, 0)[0], PortsTestDoubleAt(s1, "in"));
  EXPECT_EQ(item.Entry(tsDirect, 1)[0], PortsTestDoubleAt(s1->FindBlockByName("In"), "in"));
  ASSERT_EQ(item.EntryCount(tsFollowOn), 1);

  *PortsTestDoubleAt(a, "y") = 2.5;
  RunPortTestTransfer(item);
  // Checked from the inside out, so the first failure shows how far the value got.
  EXPECT_EQ(*PortsTestDoubleAt(s3, "in"), 2.5);
  EXPECT_EQ(*PortsTestDoubleAt(s3, "out"), 2.5);
  EXPECT_EQ(*PortsTestDoubleAt(s1, "out"), 2.5);
  EXPECT_EQ(*PortsTestDoubleAt(b, "u"), 2.5);

  // Cleared transfers are built anew on the next compilation.
  root.ClearTransfers();
  // Port block 0 serves the first variable, "in". Its array has to be gone, so the next build
  // cannot reuse entries compiled before the clearing.
  EXPECT_EQ(dynamic_cast<TInputBlock*>(s1->GetPortBlock(0))->PortTransfers, nullptr);
  // The item still holds the earlier build. The new value -1 differs from the 2.5 left in the
  // targets, so it can reach B only by a fresh run.
  first->BuildTransfer(item);
  *PortsTestDoubleAt(a, "y") = -1;
  RunPortTestTransfer(item);
  EXPECT_EQ(*PortsTestDoubleAt(b, "u"), -1);
}

// S.out is fed back to S.in outside while In feeds Out inside, so following the transfers leads
// back to the start. Building has to end by pointing at the array already begun, not by making
// another one.
TEST(SubsystemLinks, PortTransfersEndInACycleThroughTheSubsystem) {
  TMacroBlock root(nullptr, "", false);
  TMacroBlock* s = PortedSubsystem(&root, "S");
  PortsTestLink(&root, "S", "out", "S", "in");
  PortsTestLink(s, "In", "in", "Out", "out");
  root.CompileAllLinksDeep();
  auto* in = dynamic_cast<TInputBlock*>(s->GetPortBlockByVarName("in"));
  TDataTransferArray* array = BuildInputPortTransfers(in);
  ASSERT_NE(array, nullptr);
  ASSERT_EQ(array->Count(), 1);
  // The array is finished although it was met again while it was being built.
  EXPECT_EQ(array->State, 2);
  // In -> Out, then behind Out: S.out -> S.in, then behind In: this array.
  const TDataTransferBlock& inner = array->Item(0);
  ASSERT_EQ(inner.EntryCount(tsFollowOn), 1);
  auto* behindOut = static_cast<TDataTransferArray*>(inner.Entry(tsFollowOn, 0)[0]);
  ASSERT_EQ(behindOut->Count(), 1);
  ASSERT_EQ(behindOut->Item(0).EntryCount(tsFollowOn), 1);
  // The same pointer closes the loop; a copy of the array would lead to endless nesting.
  EXPECT_EQ(behindOut->Item(0).Entry(tsFollowOn, 0)[0], array);
  // A plain block has no ports and so no such array.
  EXPECT_EQ(PortTransferArray(new TBlock(&root, "Plain")), nullptr);
}

// The link writes a single element, m[0], but what goes on to the port block is the whole matrix.
// This is done by a struct entry instead of the direct copy used when a link ends at the whole
// variable.
TEST(SubsystemLinks, PartOfAPortVariableCarriesTheWholeVariableOn) {
  TMacroBlock root(nullptr, "", false);
  auto* a = new TBlock(&root, "A");
  a->AddVar(PortsTestVar('D', "y", 'O'));
  auto* s = new TMacroBlock(&root, "S", false);
  // This variable takes index 0, so that m becomes index 1 in the subsystem while it is index 0 in
  // the port block. Mixing up the two indices would show in the entry below.
  s->AddVar(PortsTestVar('D', "first", 'I'));
  auto* in = new TInputBlock(s, "In");
  size_t position = 0;
  TVar* matrix = VarFromTypeString("MD", position);
  matrix->Name.SetUtf8("m");
  in->SetPortVar(matrix);
  TPlainConnection* c = PortsTestLink(&root, "A", "y", "S", "m[0]");
  root.CompileAllLinksDeep();
  ASSERT_EQ(s->GetPortBlockByVarName("m"), in);

  TDataTransferBlock item;
  c->BuildTransfer(item);
  ASSERT_EQ(item.EntryCount(tsPortStruct), 1);
  void* const* entry = item.Entry(tsPortStruct, 0);
  // The entry is two pairs of variable and value address: first the subsystem's side as the
  // source, then the port block's side as the target.
  EXPECT_EQ(entry[0], s->VarStruct->GetField(1));
  EXPECT_EQ(entry[1], s->VarCellAddress(1, nullptr));
  EXPECT_EQ(entry[2], in->PortVar());
  EXPECT_EQ(entry[3], in->VarCellAddress(0, nullptr));
  EXPECT_EQ(item.EntryCount(tsFollowOn), 1);
  EXPECT_EQ(item.EntryCount(tsDirect), 0);
}

}  // namespace
