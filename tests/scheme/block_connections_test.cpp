/*
 * Builds small schemes in memory and checks what a block knows about the connections touching it,
 * along with its full path and its alternative name. The connections are TEndsConnection objects
 * with fixed ends: CompileConnections reads those ends into the block's ConnList, and EnumItems
 * comes back through WalkFromEnd with a point from that list. The list is a snapshot, so a test
 * creates its connections first and compiles before it counts or enumerates.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <string>
#include <vector>

#include "foundation/block_alt_name.h"
#include "scheme/block.h"
#include "scheme/chooser_lists.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme_test_support.h"
#include "variables/struct_var.h"
#include "variables/var_factory.h"

namespace {

// A connection whose block points are given by the test.
class TEndsConnection : public TConnection {
 public:
  TEndsConnection(TMacroBlock* parent, std::vector<TConnBlockEnd> ends, int32_t kind = 1)
      : TConnection(parent), ends_(std::move(ends)), kind_(kind) {}
  int32_t GetKind() const override { return kind_; }
  void ListBlockEnds(std::vector<TConnBlockEnd>& ends) const override { ends = ends_; }
  bool SwitchedOff() const override { return Off; }
  // Reports the variable of the end it starts from, through the callback.
  int32_t WalkFromEnd(void* point, ZPX_POINTDESCRIPTION& record, uint32_t, bool,
                      TEnumItemsCallback callback, void* userData) override {
    // The end is found by the address of its point, so two ends must not share one. The callback's
    // answer goes back unchanged, since a nonzero one has to stop the enumeration.
    for (const TConnBlockEnd& end : ends_)
      if (end.Point == point) {
        // Whatever is passed to EnumItems as user data arrives here, so it must be a vector of
        // strings.
        auto* seen = static_cast<std::vector<std::string>*>(userData);
        seen->push_back(end.VarName);
        return callback(&record, userData);
      }
    // A point of no end here counts as nothing to report, and the enumeration goes on.
    return 0;
  }

  // Read at each SwitchedOff call, so a test can set it after construction.
  bool Off = false;

 private:
  std::vector<TConnBlockEnd> ends_;
  int32_t kind_;
};

TEST(BlockConnectionsTest, FullNames) {
  TFakeSchemeProgramServices program;
  TMacroBlock root(nullptr, "root", false);
  TBlock* b = new TBlock(&root, "B");
  TMacroBlock* s = new TMacroBlock(&root, "S", false);
  TBlock* c = new TBlock(s, "C");
  EXPECT_EQ(root.GetFullName(), "");
  EXPECT_EQ(b->GetFullName(), ":B");
  EXPECT_EQ(c->GetFullName(), ":S:C");
  EXPECT_EQ(c->GetFullNameOrRoot(), ":S:C");
  // The root's path is empty, so only this variant gives it a readable label.
  EXPECT_EQ(root.GetFullNameOrRoot(), "Корневая подсистема");
}

TEST(BlockConnectionsTest, CompileConnectionsListsEveryEndAtTheBlock) {
  TFakeSchemeProgramServices program;
  TMacroBlock root(nullptr, "root", false);
  TBlock* a = new TBlock(&root, "A");
  TBlock* b = new TBlock(&root, "B");
  // Only the addresses matter: they tell the ends apart and come back through Link().
  int p1 = 0, p2 = 0, p3 = 0, p4 = 0;
  // A loop from A back to A, a connection A -> B and a bus touching A.
  auto* loop = new TEndsConnection(&root, {{"A", "y", false, &p1}, {"A", "u", true, &p2}});
  auto* ab = new TEndsConnection(&root, {{"A", "y", false, &p3}, {"B", "u", true, &p4}});
  new TEndsConnection(&root, {{"A", "z", false, nullptr}}, 2);
  a->CompileConnections();
  // Two entries come from the loop and one from ab; the bus adds none.
  ASSERT_EQ(a->ConnList.Count(), 3);
  // The head (the newest entry) is the last one.
  EXPECT_EQ(a->ConnList.At(2).Connection, ab);
  // Direction is 2 for an end at an output (flag false) and 1 for an end at an input (flag true).
  EXPECT_EQ(a->ConnList.At(2).Direction(), 2);
  EXPECT_EQ(a->ConnList.At(2).Link(), &p3);
  EXPECT_EQ(a->ConnList.At(1).Connection, loop);
  EXPECT_EQ(a->ConnList.At(1).Direction(), 1);
  EXPECT_EQ(a->ConnList.At(1).Link(), &p2);
  EXPECT_EQ(a->ConnList.At(0).Connection, loop);
  EXPECT_EQ(a->ConnList.At(0).Direction(), 2);

  // The caller owns the returned list.
  std::unique_ptr<QStringList> names(a->ListConnectedVarNames());
  ASSERT_NE(names, nullptr);
  // From the newest entry down: ab gives y, then the loop gives y and u. The u of ab is at B and
  // is left out.
  EXPECT_EQ(*names, (QStringList{"y", "y", "u"}));  // each connection visited once
  EXPECT_EQ(a->CountVarConnections("y"), 2);
  EXPECT_EQ(a->CountVarConnections("u"), 1);
  EXPECT_EQ(a->CountVarConnections("z"), 0);

  b->CompileConnections();
  ASSERT_EQ(b->ConnList.Count(), 1);
  EXPECT_EQ(b->ConnList.At(0).Direction(), 1);

  TBlock orphan(nullptr, "A");
  // The entry is put in by hand to show that compiling empties the old list even where there is no
  // parent to search.
  orphan.ConnList.Add(loop, true, nullptr);
  orphan.CompileConnections();
  EXPECT_EQ(orphan.ConnList.Count(), 0);
  // With no connections the result is null, not an empty list.
  EXPECT_EQ(orphan.ListConnectedVarNames(), nullptr);
}

int32_t EnumTestContinue(ZPX_POINTDESCRIPTION* record, void*) {
  // A record of another size gives -1, which would end the enumeration and show up as its result.
  return record->servSize == 152 ? 0 : -1;
}
int32_t EnumTestStop(ZPX_POINTDESCRIPTION*, void*) { return 5; }

TEST(BlockConnectionsTest, EnumItemsFiltersEnds) {
  TFakeSchemeProgramServices program;
  TMacroBlock root(nullptr, "root", false);
  TBlock* a = new TBlock(&root, "A");
  // The order of adding fixes the indexes used below: u is 0, y is 1.
  a->AddVar(NewVarOfType('D', "", nullptr, false));
  a->VarStruct->GetField(0)->Name.SetUtf8("u");
  a->AddVar(NewVarOfType('D', "", nullptr, false));
  a->VarStruct->GetField(1)->Name.SetUtf8("y");
  int p1 = 0, p2 = 0, p3 = 0;
  new TEndsConnection(&root, {{"A", "y", false, &p1}, {"A", "u", true, &p2}});
  auto* off = new TEndsConnection(&root, {{"A", "y", false, &p3}});
  off->Off = true;
  a->CompileConnections();
  // Bit 0x1 takes inputs, 0x2 outputs and 0x8 adds switched-off connections; variable -1 means no
  // filter. The entries, newest first, are y of the switched-off connection, then u and y of the
  // other, so 0xB gives y, u, y and 0x3 drops the first.
  const struct {
    uint32_t flags;
    int32_t variable;
    std::vector<std::string> seen;
  } cases[] = {
      {0x0, -1, {"y"}},             // neither bit: outputs only
      {0x1, -1, {"u"}},
      {0x2, -1, {"y"}},
      {0x3, -1, {"u", "y"}},        // list order: the newest entry first
      {0xB, -1, {"y", "u", "y"}},   // with switched-off connections
      {0xB, 0, {"u"}},
      {0xB, 1, {"y", "y"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.flags) + " var " + std::to_string(c.variable));
    std::vector<std::string> seen;
    EXPECT_EQ(a->EnumItems(c.flags, &EnumTestContinue, &seen, c.variable), 0);
    EXPECT_EQ(seen, c.seen);
  }
  TVarTree tree;
  ASSERT_TRUE(a->FillVarTree(tree, "", 0x3));
  ASSERT_EQ(tree.Nodes.size(), 2u);
  EXPECT_NE(tree.Nodes[0].Text.find(") - соединений: 1"), std::string::npos) << tree.Nodes[0].Text;
  // The count for y is 2 although 0x3 leaves switched-off connections out of an enumeration.
  EXPECT_NE(tree.Nodes[1].Text.find(") - соединений: 2"), std::string::npos) << tree.Nodes[1].Text;
  TBlock bare(nullptr, "N");
  EXPECT_FALSE(bare.FillVarTree(tree, "", 0x3));

  std::vector<std::string> seen;
  EXPECT_EQ(a->EnumItems(0x3, &EnumTestStop, &seen, -1), 5);
  EXPECT_EQ(seen.size(), 1u);  // the first nonzero result ends it
  TBlock lonely(nullptr, "L");
  // Nothing is connected, so the callback that would answer 5 is not reached.
  EXPECT_EQ(lonely.EnumItems(0x3, &EnumTestStop, &seen, -1), 0);
}

TEST(BlockConnectionsTest, AltNameIsCreatedChangedAndDeleted) {
  TFakeSchemeProgramServices program;
  TBlock block(nullptr, "B");
  // Empty text on a block without an alternative name creates no object.
  block.SetAltName("", 1);
  EXPECT_EQ(block.AltName, nullptr);
  block.SetAltName("one\ntwo", 0);
  ASSERT_NE(block.AltName, nullptr);
  TBlockAltName* first = block.AltName;
  EXPECT_EQ(first->LineCount(), 2);
  block.SetAltName("три", 1);
  EXPECT_EQ(block.AltName, first);  // the same object, new text and option
  EXPECT_EQ(first->Line(0), QString::fromUtf8("три"));
  // The alignment is held both by the block and by the name object, and the two must agree.
  EXPECT_EQ(block.AltNameAlignment, 1);
  EXPECT_EQ(first->Alignment, 1);
  // Null text removes the name; the pointer in first must not be used from here on.
  block.SetAltName(nullptr, 0);
  EXPECT_EQ(block.AltName, nullptr);
}

}  // namespace
