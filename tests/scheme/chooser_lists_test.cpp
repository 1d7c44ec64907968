/*
 * Checks how variables are offered for choosing, as a flat list of names from ListToStrings and as
 * a tree from FillTree. ChooserVar builds the variables from type strings, and Listed runs the
 * flat listing into a fresh list. A bit mask and a wanted type steer both outputs, but a mismatch
 * ends differently: the list leaves the variable out, while the tree keeps its node and shows the
 * mismatch by the image. The built-in kinds are registered before a variable is created.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scheme/chooser_lists.h"
#include "variables/array_var.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/type_letters.h"
#include "variables/var_factory.h"

namespace {

// The parsed variable gets an owner at once, so callers pass it on with get() or release(). An
// empty remark is not set at all. With bits 0x082 a list shows the remark in quotes when showRem
// is 1 and bare when it is 2.
std::unique_ptr<TVar> ChooserVar(const char* type, const char* name, uint8_t dir,
                                 const char* remark = "", uint8_t showRem = 2) {
  RegisterBuiltInVarKinds();
  size_t position = 0;
  std::unique_ptr<TVar> var(VarFromTypeString(type, position));
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  if (*remark) var->SetRem(remark);
  var->ShowRemMark = showRem;
  return var;
}

std::vector<std::string> Listed(TVar* var, int32_t bits, int32_t depth,
                                const std::string& wantedType = std::string()) {
  TVarChooserList list;
  ListToStrings(var, list, "", "", wantedType, "", bits, depth, "");
  return list.Items;
}

using Items = std::vector<std::string>;

// An empty side yields the other side unchanged. Otherwise the enclosing marks are taken off both
// texts, the insides are trimmed and joined with a comma, and one pair of marks goes around the
// result: the parent's if it has one, else the own text's. So "a" and "[ b ]" give "[a, b]".
TEST(ChooserListsTest, JoinRemarkTexts) {
  const struct {
    const char* parent;
    const char* own;
    const char* joined;
  } cases[] = {
      {"", "b", "b"},          {"a", "", "a"},           {"a", "b", "a, b"},
      {"(a)", "[b]", "(a, b)"}, {"a", "[ b ]", "[a, b]"}, {"\"a\"", "/b/", "\"a, b\""},
      {"()", "b", "(), b"},  // two characters are not an enclosed text
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.parent) + " + " + c.own);
    EXPECT_EQ(JoinRemarkTexts(c.parent, c.own), c.joined);
  }
}

// Bit 0x001 lets inputs through and 0x002 outputs. Depth counts levels: 0 lists nothing, 1 the
// variable alone, 2 its element too, unless 0x040 holds the element back, as in 0x043 = 0x003 +
// 0x040.
TEST(ChooserListsTest, ListItemsFollowTheFilter) {
  auto matrix = ChooserVar("MD", "m", 'O');
  auto output = ChooserVar("D", "x", 'O');
  auto input = ChooserVar("D", "u", 'i');
  auto shown = ChooserVar("D", "v", 'O', "(speed)", 1);
  auto remarked = ChooserVar("D", "v", 'O', "(speed)", 2);
  auto integer = ChooserVar("I", "n", 'O');
  const struct {
    TVar* var;
    int32_t bits;
    int32_t depth;
    const char* wanted;
    Items items;
  } cases[] = {
      {matrix.get(), 0x003, 2, "", {"m", "m[ ]"}},
      {matrix.get(), 0x043, 2, "", {"m"}},
      {matrix.get(), 0x003, 1, "", {"m"}},
      {matrix.get(), 0x003, 0, "", {}},
      {output.get(), 0x482, 1, "", {"x=x "}},
      {output.get(), 0x002, 1, "", {"x"}},
      {input.get(), 0x002, 1, "", {}},
      {input.get(), 0x001, 1, "", {"u"}},
      {input.get(), 0x009, 1, "", {}},  // no menu mark
      {shown.get(), 0x082, 1, "", {"v \"(speed)\""}},
      {remarked.get(), 0x082, 1, "", {"v (speed)"}},
      {shown.get(), 0x482, 1, "", {"v=(speed)"}},
      {remarked.get(), 0x002, 1, "", {"v"}},
      {integer.get(), 0x022, 1, "I", {"n"}},
      {output.get(), 0x022, 1, "I", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.var->NameUtf8() + " bits " + std::to_string(c.bits));
    EXPECT_EQ(Listed(c.var, c.bits, c.depth, c.wanted), c.items);
  }
}

TEST(ChooserListsTest, MatrixElementTakesTheRemarkWhenTheMatrixIsLeftOut) {
  // The matrix itself is not wanted (its type does not match), so its
  // element carries the matrix remark as its parent remark.
  auto matrix = ChooserVar("MD", "m", 'O', "gain");
  EXPECT_EQ(Listed(matrix.get(), 0x0A2, 2, "D"), (Items{"m[ ] gain"}));
  // Without 0x020 the matrix is listed and uses up its remark, so the element has none to show.
  EXPECT_EQ(Listed(matrix.get(), 0x082, 2), (Items{"m gain", "m[ ]"}));
}

// Members are listed under the structure's name and pass the direction filter one by one: bits
// 0x002 admit the output a but not the input b. At depth 1 the members are not reached.
TEST(ChooserListsTest, StructureMembersFollowTheirStructure) {
  RegisterBuiltInVarKinds();
  auto structure = std::make_unique<TStructVar>("s", "", 0);
  structure->SetDirLetter('O');
  // release() hands the field over to the structure.
  structure->AppendField(ChooserVar("D", "a", 'O').release());
  structure->AppendField(ChooserVar("I", "b", 'i').release());
  EXPECT_EQ(Listed(structure.get(), 0x002, 2), (Items{"s", "s.a"}));
  EXPECT_EQ(Listed(structure.get(), 0x002, 1), (Items{"s"}));
}

// The state follows the direction and whether the bits ask for it: a wanted input is 3 and a
// wanted output 4, an unwanted one is 2 higher (5 and 6), and a variable with no direction is -1.
// The type and bit 0x008 change only the image.
TEST(ChooserListsTest, TreeNodesCarryStatesAndImages) {
  auto input = ChooserVar("D", "u", 'i');
  auto output = ChooserVar("D", "x", 'O', "speed");
  auto single = ChooserVar("F", "f", 'o');
  auto internal = ChooserVar("D", "k", 0);
  // Image 0 marks a variable that fits and 2 one that does not. Bit 0x008 turns down the lowercase
  // direction letter 'o' but not 'O'. With 0x010 an F fits a wanted D, and adding 0x100 shows such
  // a fit as image 1.
  const struct {
    TVar* var;
    int32_t bits;
    const char* wanted;
    int32_t state;
    int32_t image;
  } cases[] = {
      {input.get(), 0x002, "", 5, 2},      {input.get(), 0x001, "", 3, 0},
      {output.get(), 0x001, "", 6, 2},     {output.get(), 0x002, "", 4, 0},
      {output.get(), 0x00A, "", 4, 0},     {single.get(), 0x00A, "", 4, 2},
      {internal.get(), 0x003, "", -1, 2},  {internal.get(), 0x004, "", -1, 0},
      {output.get(), 0x022, "I", 4, 2},    {output.get(), 0x022, "D", 4, 0},
      {single.get(), 0x012, "D", 4, 0},    {single.get(), 0x112, "D", 4, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.var->NameUtf8() + " bits " + std::to_string(c.bits) + " " + c.wanted);
    TVarTree tree;
    // The tree is new and -1 means no parent, so the node must be number 0 even where the variable
    // does not fit. The assertion stops the test before Nodes[0] is read from an empty tree.
    const int32_t node = FillTree(c.var, tree, -1, c.wanted, c.bits, nullptr);
    ASSERT_EQ(node, 0);
    EXPECT_EQ(tree.Nodes[0].State, c.state);
    EXPECT_EQ(tree.Nodes[0].Image, c.image);
    EXPECT_EQ(tree.Nodes[0].Var, c.var);
  }
  TVarTree tree;
  // Bit 0x080 appends the remark to the node text, after the type name.
  FillTree(output.get(), tree, -1, "", 0x082, nullptr);
  EXPECT_EQ(tree.Nodes[0].Text,
            "x (" + VarTypeDisplayName('D', true).toStdString() + ") - speed");
}

// A structure shows its own type name in the parentheses. Its member is named "x" and not "p.x",
// since the parent node already gives the path.
TEST(ChooserListsTest, StructureTreeNodeShowsItsTypeName) {
  RegisterBuiltInVarKinds();
  auto structure = std::make_unique<TStructVar>("p", "Pt", 0);
  structure->SetDirLetter('O');
  structure->AppendField(ChooserVar("D", "x", 'O').release());
  TVarTree tree;
  EXPECT_EQ(FillTree(structure.get(), tree, -1, "", 0x002, nullptr), 0);
  ASSERT_EQ(tree.Nodes.size(), 2u);
  EXPECT_EQ(tree.Nodes[0].Text, "p (Pt)");
  EXPECT_EQ(tree.Nodes[1].Text, "x (" + VarTypeDisplayName('D', true).toStdString() + ")");
  EXPECT_EQ(tree.Nodes[1].Parent, 0);
}

TEST(ChooserListsTest, MatrixTreeNodeHoldsItsElement) {
  auto matrix = ChooserVar("MD", "m", 'O');
  auto array = ChooserVar("MD", "v", 'O');
  // A nonzero OneIndex makes the same "MD" variable an array instead of a matrix, which changes
  // the type shown in the node text.
  static_cast<TArrayVar*>(array.get())->OneIndex = 1;
  TVarTree tree;
  std::vector<std::pair<std::string, int32_t>> index;
  EXPECT_EQ(FillTree(matrix.get(), tree, -1, "", 0x002, &index), 0);
  // The matrix and its element took nodes 0 and 1, so the next root is node 2.
  EXPECT_EQ(FillTree(array.get(), tree, -1, "", 0x002, &index), 2);
  ASSERT_EQ(tree.Nodes.size(), 4u);
  const std::string element = " (" + VarTypeDisplayName('D', true).toStdString() + ")";
  EXPECT_EQ(tree.Nodes[0].Text, "m (" + VarTypeDisplayName('M', true).toStdString() + ")");
  EXPECT_EQ(tree.Nodes[1].Text, "[...]" + element);
  EXPECT_EQ(tree.Nodes[1].Parent, 0);
  EXPECT_EQ(tree.Nodes[2].Text, "v (массив)");
  EXPECT_EQ(tree.Nodes[3].Parent, 2);
  ASSERT_EQ(index.size(), 4u);
  // The index gathers one entry for each node over both calls and holds the full name "m[ ]",
  // where the node text has only "[...]".
  EXPECT_EQ(index[1], (std::pair<std::string, int32_t>{"m[ ]", 1}));
}

}  // namespace
