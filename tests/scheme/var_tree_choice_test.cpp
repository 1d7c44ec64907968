// The variable tree dialog's rules: pruning, node status, path and out flag.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "scheme/block.h"
#include "scheme/var_tree_choice.h"
#include "scheme_test_support.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

TVar* TreeChoiceVar(const char* type, const char* name, uint8_t dir) {
  RegisterBuiltInVarKinds();
  size_t position = 0;
  TVar* var = VarFromTypeString(type, position);
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  return var;
}

// An input structure of two double fields, f0 and f1, with the given
// directions.
TVar* TreeChoiceStruct(const char* name, uint8_t dir0, uint8_t dir1) {
  auto* s = static_cast<TStructVar*>(TreeChoiceVar("{DD}", name, 'I'));
  s->GetField(0)->Name.SetUtf8("f0");
  s->GetField(0)->SetDirLetter(dir0);
  s->GetField(1)->Name.SetUtf8("f1");
  s->GetField(1)->SetDirLetter(dir1);
  return s;
}

// A block with an input, an output, an internal double, a matrix input, a
// structure of outputs only and a structure with one input and one output
// field; a connection end that takes an input of type double sees the
// outputs as unusable.
class VarTreeChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    block.AddVar(TreeChoiceVar("D", "in", 'I'));
    block.AddVar(TreeChoiceVar("D", "out", 'O'));
    block.AddVar(TreeChoiceVar("D", "k", 0));
    block.AddVar(TreeChoiceVar("MD", "m", 'I'));
    block.AddVar(TreeChoiceStruct("outs", 'O', 'O'));
    block.AddVar(TreeChoiceStruct("mix", 'I', 'O'));
  }
  static int32_t NodeByPath(const TVarTreeChoice& choice, const std::string& path) {
    const auto& nodes = choice.Tree().Nodes;
    for (size_t n = 0; n < nodes.size(); ++n)
      if (choice.NodePath(static_cast<int32_t>(n)) == path) return static_cast<int32_t>(n);
    return -1;
  }
  TFakeSchemeProgramServices program;
  TBlock block{nullptr, "B"};
};

TEST_F(VarTreeChoiceTest, WithoutShowAllUnusableBranchesDisappear) {
  TVarTreeChoice choice(&block, true, false, "D", "");
  choice.Fill(false);
  EXPECT_EQ(NodeByPath(choice, "outs"), -1);  // every field unusable
  EXPECT_EQ(NodeByPath(choice, "outs.f0"), -1);
  EXPECT_EQ(NodeByPath(choice, "out"), -1);
  EXPECT_EQ(NodeByPath(choice, "k"), -1);      // internal, no children
  EXPECT_GE(NodeByPath(choice, "in"), 0);
  EXPECT_GE(NodeByPath(choice, "m[0,0]"), 0);
  // A structure stays for its usable field; its unusable field goes.
  const int32_t mix = NodeByPath(choice, "mix");
  ASSERT_GE(mix, 0);
  int32_t children = 0;
  for (const auto& node : choice.Tree().Nodes) {
    if (node.Parent == mix) ++children;
    if (node.Parent >= 0) {
      EXPECT_LT(node.Parent, static_cast<int32_t>(choice.Tree().Nodes.size()));
    }
  }
  EXPECT_EQ(children, 1);

  choice.Fill(true);
  EXPECT_GE(NodeByPath(choice, "outs"), 0);
  EXPECT_GE(NodeByPath(choice, "outs.f1"), 0);
  EXPECT_GE(NodeByPath(choice, "k"), 0);
}

TEST_F(VarTreeChoiceTest, SelectingANodeSetsPathAndStatus) {
  const struct {
    bool inputs, outputs;
    const char* path;
    const char* status;
    int32_t icon;
  } cases[] = {
      {true, true, "in", "OK", -1},
      {false, true, "in", "Следует указать выход", TVarTreeChoice::WarningIcon},
      {true, false, "out", "Связь уже подсоединена к другому выходу", TVarTreeChoice::WarningIcon},
      {true, true, "k", "Внутренняя переменная", TVarTreeChoice::WarningIcon},
      {true, true, "mix", "Несовместимый тип", TVarTreeChoice::WarningIcon},
      {true, true, "m[0,0]", "OK", -1},
  };
  for (const auto& c : cases) {
    TVarTreeChoice choice(&block, c.inputs, c.outputs, "D", "");
    choice.Fill(true);
    const int32_t node = NodeByPath(choice, c.path);
    ASSERT_GE(node, 0) << c.path;
    choice.SelectNode(node);
    EXPECT_EQ(choice.Path(), c.path);
    EXPECT_EQ(choice.StatusText(), c.status) << c.path;
    EXPECT_EQ(choice.StatusIcon(), c.icon) << c.path;
    EXPECT_TRUE(choice.CanAccept());
  }
}

TEST_F(VarTreeChoiceTest, LossOfDataIsShownWithoutIcon) {
  block.AddVar(TreeChoiceVar("A", "txt", 'I'));
  TVarTreeChoice choice(&block, true, true, "D", "");
  choice.Fill(false);
  const int32_t node = NodeByPath(choice, "txt");  // a string read as a number
  ASSERT_GE(node, 0);
  choice.SelectNode(node);
  ASSERT_EQ(choice.Tree().Nodes[node].Image, 1);
  EXPECT_EQ(choice.StatusText(), "Возможна потеря данных");
  EXPECT_EQ(choice.StatusIcon(), -1);
}

TEST_F(VarTreeChoiceTest, AcceptResolvesThePathAndTheOutFlag) {
  const struct {
    const char* path;
    bool notInput;
  } cases[] = {
      {"in", false},
      {"out", true},
      {"k", true},
      {"nothing", true},  // names no variable
      {"mix.f0", false},
      {"mix.f1", true},
  };
  for (const auto& c : cases) {
    TVarTreeChoice choice(&block, true, true, "D", "old");
    choice.Fill(false);
    EXPECT_EQ(choice.Path(), "old");
    choice.SetPath(c.path);
    std::string path;
    bool notInput = !c.notInput;
    choice.Accept(path, notInput);
    EXPECT_EQ(path, c.path);
    EXPECT_EQ(notInput, c.notInput) << c.path;
  }
}

TEST_F(VarTreeChoiceTest, EmptyPathCannotBeAccepted) {
  TVarTreeChoice choice(&block, true, true, "D", "");
  choice.Fill(false);
  EXPECT_FALSE(choice.CanAccept());
  choice.SetPath("in");
  EXPECT_TRUE(choice.CanAccept());
  choice.SetPath("");
  EXPECT_FALSE(choice.CanAccept());
  EXPECT_EQ(choice.Caption(), "Подключение связи: B");
}

}  // namespace

// The shared pruning keeps an unusable node that still leads to a usable
// one and renumbers the parents of what is kept behind removed nodes.
TEST(VarTreePruning, KeepsPathsToUsableNodesAndRenumbersParents) {
  TVarTree tree;
  auto add = [&](const char* text, int32_t parent, int32_t image) {
    TVarTreeNode node;
    node.Text = text;
    node.Parent = parent;
    node.Image = image;
    tree.Nodes.push_back(node);
  };
  add("dead", -1, 2);      // 0: unusable, no children
  add("outer", -1, 2);     // 1: unusable, but leads to "leaf"
  add("deadInner", 1, 2);  // 2: unusable leaf under "outer"
  add("inner", 1, 2);      // 3: unusable, leads to "leaf"
  add("leaf", 3, 0);       // 4: usable
  add("lossy", -1, 1);     // 5: usable with loss
  PruneUnusableVarTreeNodes(tree);
  ASSERT_EQ(tree.Nodes.size(), 4u);
  const std::vector<std::pair<std::string, int32_t>> expected = {
      {"outer", -1}, {"inner", 0}, {"leaf", 1}, {"lossy", -1}};
  for (size_t n = 0; n < expected.size(); ++n) {
    EXPECT_EQ(tree.Nodes[n].Text, expected[n].first) << n;
    EXPECT_EQ(tree.Nodes[n].Parent, expected[n].second) << n;
  }
}
