// Port links of port blocks, the freeing of points that cannot be bound
// after a deep compilation, the filling of a block's transfer array, and
// the index descriptor of a source that is one element of a matrix.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "conn_test_support.h"
#include "connections/conn_end_points.h"
#include "connections/data_transfer.h"
#include "connections/data_transfer_fill.h"
#include "connections/plain_connection.h"
#include "connections/transfer_index.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/output_block.h"
#include "variables/array_var.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// Builds a variable from a type string such as "D" or "MD". The built-in kinds have to be
// registered before the string is parsed. A dir of 0 leaves the direction the variable was created
// with.
TVar* PortLinkVar(const std::string& type, const std::string& name, uint8_t dir) {
  RegisterBuiltInVarKinds();
  size_t position = 0;
  TVar* var = VarFromTypeString(type, position);
  var->Name.SetUtf8(name);
  if (dir) var->SetDirLetter(dir);
  return var;
}

// Makes a connection in parent with point 0 as the sending end and point 1 as the receiving end;
// the tests rely on this order when they call Point(0) and Point(1). The ends are given by name
// and are bound when the links are compiled.
TPlainConnection* PortLinkConn(TMacroBlock* parent, const std::string& fromBlock,
                               const std::string& fromVar, const std::string& toBlock,
                               const std::string& toVar) {
  auto* c = new TPlainConnection(parent);
  c->Points.push_back(BlockEnd(fromBlock, fromVar, false));
  c->Points.push_back(BlockEnd(toBlock, toVar, true));
  return c;
}

// GetPortLink works as a cursor: null asks for the first link, a connection asks for the one after
// it, and the last connection gives null. The port block inside S answers with links that are
// drawn outside S, at its variable "in".
TEST(PortLinks, InputPortAnswersItsOutsideLinksInIdOrder) {
  TMacroBlock root(nullptr, "", false);
  auto* s = new TMacroBlock(&root, "S", false);
  auto* in = new TInputBlock(s, "In");
  in->SetPortVar(PortLinkVar("D", "in", 0));
  for (const char* name : {"A", "B"}) (new TBlock(&root, name))->AddVar(PortLinkVar("D", "y", 'O'));
  TPlainConnection* fromA = PortLinkConn(&root, "A", "y", "S", "in");
  TPlainConnection* fromB = PortLinkConn(&root, "B", "y", "S", "in");
  root.CompileAllLinks();
  // The order checked below is the order of runtime ids, so this precondition is stated before
  // relying on it.
  ASSERT_LT(fromA->RuntimeId, fromB->RuntimeId);

  const TConnectionList::TEntry* first = in->GetPortLink(nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Connection, fromA);
  // Point 1 is the receiving end, the one attached to S.
  EXPECT_EQ(first->Link(), fromA->Point(1));
  const TConnectionList::TEntry* second = in->GetPortLink(fromA);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Connection, fromB);
  EXPECT_EQ(in->GetPortLink(fromB), nullptr);
  // Through the block interface, as the service functions ask.
  TBlock* asBlock = in;
  EXPECT_EQ(asBlock->GetPortLink(nullptr), first);
  // A block that is no port answers null through the same virtual call, even though A does have a
  // connection.
  EXPECT_EQ(root.FindBlockByName("A")->GetPortLink(nullptr), nullptr);
}

// The same scheme is compiled twice, without and with the fix option. Without it the end at the
// unknown block stays a block point and no error is reported. With it that end becomes a free
// internal point, so the connection keeps two points, and one error names the block.
TEST(PortLinks, DeepCompilationFreesPointsThatCannotBeBound) {
  for (const bool fix : {false, true}) {
    TMacroBlock root(nullptr, "", false);
    auto* s = new TMacroBlock(&root, "S", false);
    auto* a = new TBlock(s, "A");
    a->AddVar(PortLinkVar("D", "y", 'O'));
    auto* b = new TBlock(s, "B");
    b->AddVar(PortLinkVar("D", "u", 'I'));
    TPlainConnection* good = PortLinkConn(s, "A", "y", "B", "u");
    // One end at a block the subsystem does not have.
    TPlainConnection* bad = PortLinkConn(s, "A", "y", "Ghost", "u");
    TTestTextReader errors("");
    root.CompileAllLinksDeep(fix, &errors.reader);

    EXPECT_EQ(good->Point(0)->GetKind(), cpkBlock);
    EXPECT_EQ(good->Point(1)->GetKind(), cpkBlock);
    ASSERT_EQ(bad->PointCount(), 2);
    EXPECT_EQ(bad->Point(0)->GetKind(), cpkBlock);
    EXPECT_EQ(bad->Point(1)->GetKind(), fix ? cpkInternal : cpkBlock) << fix;
    ASSERT_EQ(errors.Errors().size(), fix ? 1 : 0) << errors.Errors().join("|").toStdString();
    if (fix) {
      EXPECT_TRUE(errors.Errors()[0].contains("Ghost"));
    }
    // Every link the blocks hold is a point its connection still has.
    for (TBlock* block : {static_cast<TBlock*>(a), static_cast<TBlock*>(b)}) {
      // Replacing a point destroys the old object, so an entry that still referred to it would
      // dangle. Each entry's link is therefore looked for among the points its connection holds
      // now.
      for (int32_t i = 0; i < block->ConnList.Count(); ++i) {
        const TConnectionList::TEntry& e = block->ConnList.At(i);
        auto* c = static_cast<TPlainConnection*>(e.Connection);
        bool held = false;
        for (int32_t k = 0; k < c->PointCount(); ++k) held = held || c->Point(k) == e.Link();
        EXPECT_TRUE(held) << block->NameUtf8() << i;
      }
    }
    // Both connections start at A, and the bad one keeps its valid end there, so A has two entries
    // with and without the fix.
    EXPECT_EQ(a->ConnList.Count(), 2);
  }
}

// The array gets one item per connection that leaves the block. Both items share the source A.y,
// yet they are not merged: each has one direct entry and one receiving block.
TEST(PortLinks, FillTakesTheConnectionsThatStartAtTheBlock) {
  TMacroBlock root(nullptr, "", false);
  auto* a = new TBlock(&root, "A");
  a->AddVar(PortLinkVar("D", "y", 'O'));
  a->AddVar(PortLinkVar("D", "u", 'I'));
  for (const char* name : {"B", "C"}) {
    auto* b = new TBlock(&root, name);
    b->AddVar(PortLinkVar("D", "u", 'I'));
    b->AddVar(PortLinkVar("D", "y", 'O'));
  }
  PortLinkConn(&root, "A", "y", "B", "u");
  PortLinkConn(&root, "B", "y", "A", "u");  // into A: not A's transfer
  PortLinkConn(&root, "A", "y", "C", "u");
  root.CompileAllLinks();

  TDataTransferArray array;
  FillDataTransferArray(a, array);
  ASSERT_EQ(array.Count(), 2);
  // State 2 marks a finished array and 1 an array still being filled, as the end of this test uses
  // it.
  EXPECT_EQ(array.State, 2);
  TVarConnector y;
  a->BindVarConnector("y", y);
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(array.Item(i).Source.SourceAddress, a->ConnectorValueAddress(y, false)) << i;
    ASSERT_EQ(array.Item(i).EntryCount(tsDirect), 1) << i;
  }
  ASSERT_EQ(array.Item(0).BlockCount(), 1);
  ASSERT_EQ(array.Item(1).BlockCount(), 1);
  // The receivers are compared as a set because the order of the two items is not part of what is
  // checked.
  const std::set<TBlock*> receivers = {array.Item(0).Blocks()[0], array.Item(1).Blocks()[0]};
  EXPECT_EQ(receivers, (std::set<TBlock*>{root.FindBlockByName("B"), root.FindBlockByName("C")}));

  // An array being filled (reached again through a cycle) is left alone.
  array.State = 1;
  // B starts a connection of its own, so a fill that went ahead would change the count: to 3 by
  // appending, or to 1 by starting over.
  FillDataTransferArray(root.FindBlockByName("B"), array);
  EXPECT_EQ(array.Count(), 2);
}

// Checks how a source that is one matrix element is matched with the condition that gates its
// transfer. The descriptor's kind depends on the path, on the type of the condition and on whether
// there is a condition at all.
TEST(PortLinks, IndexDescriptorOfAMatrixElementSource) {
  TMacroBlock root(nullptr, "", false);
  auto* a = new TBlock(&root, "A");
  TVar* vector = PortLinkVar("MD", "x", 'O');
  // The mark lets this matrix be addressed with a single index, as in "x[2]", while "m" takes a
  // row and a column.
  vector->SetOneIndexMark();
  a->AddVar(vector);
  a->AddVar(PortLinkVar("MD", "m", 'O'));
  a->AddVar(PortLinkVar("ML", "flags", 0));
  // The two-index matrix has 3 rows of 4 columns when links are compiled.
  TVarConnector whole;
  a->BindVarConnector("m", whole);
  // The size must be set before the cases run, because the selector of m[1,2] depends on the
  // number of columns: 1 * 4 + 2 = 6.
  static_cast<TArrayVar*>(whole.Target)->ResizeValue(a->ConnectorValueAddress(whole, true), 3, 4);
  // Its address stands for the condition value. A source without a flag address counts as
  // unconditional, as the last block of the test shows.
  uint8_t condition = 0;

  struct Case {
    const char* path;
    char conditionType;
    int32_t kind;
    int32_t selector;
  } const cases[] = {
      {"x[2]", 'I', tikSelected, 2},  {"x[2]", 'C', tikSelected, 2},
      {"m[1,2]", 'H', tikSelected, 6},  // counted row by row
      {"x[2]", 'L', tikElement, 0},   // a logical opens or closes every element alike
      {"x", 'I', tikNone, 0},         // the whole matrix
      {"x[2]", 'M', tikSelected, 0},
  };
  for (const Case& c : cases) {
    TVarConnector connector;
    a->BindVarConnector(c.path, connector);
    ASSERT_NE(connector.Target, nullptr) << c.path;
    TTransferSource source;
    source.FlagAddress = &condition;
    source.FlagType = c.conditionType;
    // A matrix condition is passed as a variable, since the descriptor has to keep the matrix
    // itself; the other types pass null.
    TVar* conditionVar = c.conditionType == 'M' ? a->FindVarByName("flags") : nullptr;
    DescribeTransferIndex(source, a, connector, c.path, conditionVar);
    EXPECT_EQ(source.Index.Kind, c.kind) << c.path << c.conditionType;
    EXPECT_EQ(source.Index.Gates(), c.kind == tikSelected) << c.path << c.conditionType;
    // The selector is not compared for a matrix condition, so the 0 in that table row has no
    // meaning. The matrix and the column, 2 for x[2], are checked instead.
    if (c.kind == tikSelected && c.conditionType != 'M') {
      EXPECT_EQ(source.Index.Selector, c.selector) << c.path << c.conditionType;
    }
    if (c.conditionType == 'M') {
      EXPECT_EQ(source.Index.ConditionMatrix, conditionVar);
      EXPECT_EQ(source.Index.Column, 2);
    }
  }
  // Without a condition there is nothing to select by.
  TVarConnector connector;
  a->BindVarConnector("x[2]", connector);
  TTransferSource free;
  DescribeTransferIndex(free, a, connector, "x[2]", nullptr);
  EXPECT_EQ(free.Index.Kind, tikNone);
}

}  // namespace
