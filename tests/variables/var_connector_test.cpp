// Paths that name a value inside a block's variables, and the connectors
// that keep them resolved.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "struct_test_support.h"
#include "variables/var_connector.h"
#include "variables/var_paths.h"

namespace {

TEST(VarPaths, ElementCounts) {
  // A bracket counts as two elements however many indices it holds, so "v(4)" gives 3, which
  // leaves room for the row that a one-index matrix adds. "s.m[1,1].f" gives s, m, two indices and
  // f: 5.
  const struct {
    const char* path;
    int32_t count;
  } cases[] = {{"", 0},         {"x", 1},        {"s.a", 2},     {"m[2,3]", 3},
               {"v(4)", 3},     {"s.m[1,1].f", 5}, {"[1,2]", 2}, {"(3).x", 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(PathElementCount(std::string(c.path)), c.count) << c.path;
    EXPECT_EQ(PathElementCount(c.path), c.count) << c.path;
  }
  // The cast picks the pointer overload, which takes null as an empty path.
  EXPECT_EQ(PathElementCount(static_cast<const char*>(nullptr)), 0);
}

TEST(VarPaths, HeadsIndexPartsAndNumbers) {
  // A dot is dropped at the split, but a bracket stays at the front of the rest, since its kind
  // and its numbers are still to be read.
  const struct {
    const char* path;
    const char* head;
    const char* rest;
  } heads[] = {{"a.b.c", "a", "b.c"}, {"m[1,2].x", "m", "[1,2].x"}, {"f(x)", "f", "(x)"},
               {"abc", "abc", ""},    {".x", "", "x"}};
  for (const auto& h : heads) {
    std::string head, rest;
    SplitPathHead(h.path, head, rest);
    EXPECT_EQ(head, h.head) << h.path;
    EXPECT_EQ(rest, h.rest) << h.path;
  }

  std::string name, after, part;
  char bracket = 0;
  int32_t number = 0;
  // Blanks around the number are passed over, and what follows starts at the closing bracket, not
  // behind it.
  ASSERT_TRUE(SplitIndexedName("v[ 12 ].x", name, bracket, number, after));
  EXPECT_EQ(name, "v");
  EXPECT_EQ(bracket, '[');
  EXPECT_EQ(number, 12);
  EXPECT_EQ(after, "].x");
  EXPECT_FALSE(SplitIndexedName("plain", name, bracket, number, after));
  ASSERT_TRUE(IndexPartOf("m(1,2).y", part));
  EXPECT_EQ(part, "(1,2)");
  // Without a closing bracket the index part runs to the end of the path.
  ASSERT_TRUE(IndexPartOf("m[7", part));
  EXPECT_EQ(part, "[7");
  EXPECT_FALSE(IndexPartOf("m.y", part));

  const char* end = nullptr;
  // The value is the first number alone, but the end pointer also passes over later blanks and
  // digits, so it stops at "]" and not at "7".
  EXPECT_EQ(ParseIntSkipBlanks(" 42 7]", &end), 42);
  EXPECT_STREQ(end, "]");
  // The sign counts for the value but the end pointer does not move, so a caller that expects a
  // bracket there finds the minus instead.
  EXPECT_EQ(ParseIntSkipBlanks("-3]", &end), -3);
  EXPECT_STREQ(end, "-3]");  // a sign is not passed over
}

class VarConnector : public StructKinds {
 protected:
  // root: n (I), s (struct: a D, m matrix of {f D, g I}), v (one-index MI)
  void SetUp() override {
    StructKinds::SetUp();
    root = MakeStruct({{"I", "n"}});
    auto s = MakeStruct({{"D", "a"}, {"MD", "m"}});
    auto element = MakeStruct({{"D", "f"}, {"I", "g"}});
    // The matrix is first made with D elements, then gets the structure as its element type;
    // release hands over ownership.
    static_cast<TArrayVar*>(s->GetField(1))->SetElement(element.release());
    s->Name.SetUtf8("s");
    root->AppendField(s.release());
    root->AppendField(NewField("MI", "v"));
    // With OneIndex set, a single number in brackets names an element of v, as in "v[4]".
    static_cast<TArrayVar*>(root->GetField(2))->OneIndex = 1;
  }
  std::unique_ptr<TStructVar> root;
};

TEST_F(VarConnector, PathsResolveToIndicesAndModes) {
  // Indices are field positions from zero, with row and column put in after a matrix. "s.m(1,2).g"
  // is s (1), m (1), row 1, column 2, g (1). A one-index matrix gets row 0 added, so "v[4]" is 2,
  // 0, 4. Mode is 1 while the path runs through fields alone and 2 once it enters a matrix. No
  // value is involved, so indices are not checked against a size.
  const struct {
    const char* path;
    std::vector<int32_t> indices;
    uint8_t mode;
    const char* target;
  } cases[] = {
      {"n", {0}, 1, "n"},
      {"s.a", {1, 0}, 1, "a"},
      {"s.m[1,2]", {1, 1, 1, 2}, 2, ""},
      {"s.m(1,2).g", {1, 1, 1, 2, 1}, 2, "g"},
      {"v[4]", {2, 0, 4}, 2, ""},
      {"s.", {1}, 1, "s"},  // what the path does not use is not kept
  };
  for (const auto& c : cases) {
    TVarConnector connector;
    root->ResolvePath(c.path, connector);
    ASSERT_NE(connector.Target, nullptr) << c.path;
    EXPECT_EQ(connector.Target->NameUtf8(), c.target) << c.path;
    EXPECT_EQ(std::vector<int32_t>(connector.Path(), connector.Path() + connector.PathLength),
              c.indices)
        << c.path;
    EXPECT_EQ(connector.Mode, c.mode) << c.path;
  }
}

TEST_F(VarConnector, UnknownNamesGiveNoTarget) {
  for (const char* path : {"x", "s.b", "s.a.b", "n[1]", "v[-1]", "s..a", "[1]", "s.m[1,2].h"}) {
    TVarConnector connector;
    // A good path is resolved first, so the checks below also prove that a failed one clears the
    // old target and indices.
    root->ResolvePath("s.a", connector);
    root->ResolvePath(path, connector);
    EXPECT_EQ(connector.Target, nullptr) << path;
    EXPECT_EQ(connector.PathLength, 0) << path;
    EXPECT_EQ(connector.Path(), nullptr) << path;
  }
  TVarConnector connector;
  root->ResolvePath("n", connector);
  root->ResolvePath("", connector);
  EXPECT_EQ(connector.Target, nullptr);
  EXPECT_EQ(connector.PathLength, 0);
}

TEST_F(VarConnector, AddressesReachTheCells) {
  TStructValue value(*root);
  // Field m becomes a 2 x 2 matrix of {f, g} pairs, so row 1, column 0 is {5, 6} and its g is 6.
  // Field v holds the two elements 9 and 10.
  root->ParseValueFull(value.cell, "{5, {1.5, {{{1, 2}, {3, 4}}, {{5, 6}, {7, 8}}}}, {9, 10}}",
                       true);
  TVarConnector connector;
  root->ResolvePath("s.m[1,0].g", connector);
  auto* cell = static_cast<unsigned char*>(root->ValuePtrByConnector(connector, value.cell));
  ASSERT_NE(cell, nullptr);
  int32_t g = 0;
  // Copying the bytes reads the number without assuming that the cell is aligned.
  std::memcpy(&g, cell, 4);
  EXPECT_EQ(g, 6);

  // Outside the matrix there is no address unless the matrix may grow.
  root->ResolvePath("v[3]", connector);
  EXPECT_EQ(root->ValuePtrByConnector(connector, value.cell), nullptr);
  // Passing true lets the matrix grow to reach the index: v had 2 elements, and index 3 needs 4,
  // hence the "[4]" below.
  ASSERT_NE(root->ValuePtrByConnector(connector, value.cell, true), nullptr);
  EXPECT_EQ(root->GetField(2)->FormatValuePrec(root->FieldCellAddress(2, value.cell), -1), "[4]");
  // For an element path this gives the matrix field that holds the element.
  EXPECT_EQ(root->FieldByConnector(connector), root->GetField(2));
}

TEST_F(VarConnector, FixedPlacesAreCachedPerRootCell) {
  TStructValue one(*root);
  TStructValue two(*root);
  TVarConnector connector;
  root->ResolvePath("s.a", connector);
  ASSERT_EQ(connector.Mode, 1);
  void* first = root->ValuePtrByConnector(connector, one.cell);
  // The uncached calculation serves as the reference for the remembered address.
  ASSERT_EQ(first, root->CellAddress(connector.Path(), false, one.cell, connector.PathLength));
  EXPECT_EQ(connector.CachedRootCell, one.cell);

  // While the same root cell is asked, the address is not computed again:
  // even a cell whose block was swapped under it gives the remembered one.
  unsigned char saved[8];
  std::memcpy(saved, one.cell, 8);
  std::memcpy(one.cell, two.cell, 8);
  EXPECT_EQ(root->ValuePtrByConnector(connector, one.cell), first);
  // The own block must be put back before the values are released, otherwise both cells would
  // release the same one.
  std::memcpy(one.cell, saved, 8);

  // The connector remembers one root cell at a time, so asking for another replaces both the cell
  // and the address.
  void* second = root->ValuePtrByConnector(connector, two.cell);
  EXPECT_NE(second, first);
  EXPECT_EQ(second, root->CellAddress(connector.Path(), false, two.cell, connector.PathLength));
  EXPECT_EQ(connector.CachedRootCell, two.cell);

  // Resolving again forgets the cache.
  root->ResolvePath("n", connector);
  EXPECT_EQ(connector.CachedRootCell, nullptr);
  EXPECT_EQ(connector.CachedAddress, nullptr);
}

TEST_F(VarConnector, MatrixElementsAreComputedEveryTime) {
  TStructValue value(*root);
  TVarConnector connector;
  root->ResolvePath("v[1]", connector);
  ASSERT_EQ(connector.Mode, 2);
  root->ParseValueFull(value.cell, "{0, {0, {}}, {1, 2}}", true);
  // Kept without being compared: a larger block may or may not land at a new address.
  void* before = root->ValuePtrByConnector(connector, value.cell);
  // Growing v from 2 to 8 elements may move its block, so an address remembered from before could
  // point into freed memory. This is why Mode 2 paths are worked out on each call.
  root->ParseValueFull(value.cell, "{0, {0, {}}, {1, 2, 3, 4, 5, 6, 7, 8}}", true);
  void* after = root->ValuePtrByConnector(connector, value.cell);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after, root->CellAddress(connector.Path(), false, value.cell, connector.PathLength));
  int32_t v = 0;
  std::memcpy(&v, after, 4);
  EXPECT_EQ(v, 2);
  (void)before;
}

TEST_F(VarConnector, DisplayTexts) {
  TVarConnector connector;
  root->ResolvePath("s.m[1,2].g", connector);
  EXPECT_EQ(VarConnectorText(root.get(), &connector, true), "s.m[1,2].g");
  // With false the text keeps a leading dot, ready to be put behind the name of a root.
  EXPECT_EQ(VarConnectorText(root.get(), &connector, false), ".s.m[1,2].g");
  root->GetField(1)->SetRem("state");
  // With this mark set, the remark "state" replaces the name s in the text; v has no mark and
  // keeps its own name.
  root->GetField(1)->ShowRemMark = 1;
  root->ResolvePath("v[4]", connector);
  EXPECT_EQ(VarConnectorText(root.get(), &connector, true), "v[4]");
  root->ResolvePath("s.a", connector);
  EXPECT_EQ(VarConnectorText(root.get(), &connector, true), "state.a");
  EXPECT_EQ(VarConnectorText(root.get(), nullptr, true), "");
  EXPECT_EQ(VarConnectorText(nullptr, &connector, true), "");
}

// Short paths live in the connector itself, long ones on the heap: one
// connector resolved again and again across both keeps the right indices
// and addresses each time.
TEST_F(VarConnector, OneConnectorAcrossShortAndLongPaths) {
  TStructValue value(*root);
  root->ParseValueFull(value.cell, "{5, {1.5, {{{1, 2}, {3, 4}}, {{5, 6}, {7, 8}}}}, {9, 10}}",
                       true);
  // The lengths run 5, 1, 2, 3, 2, 1, so the path shrinks and grows again within one connector,
  // and indices left over from a longer path would show.
  const struct {
    const char* path;
    std::vector<int32_t> indices;
  } steps[] = {
      {"s.m(1,0).g", {1, 1, 1, 0, 1}}, {"n", {0}},   {"s.a", {1, 0}},
      {"v[1]", {2, 0, 1}},             {"s.a", {1, 0}}, {"n", {0}},
  };
  TVarConnector connector;
  for (const auto& step : steps) {
    root->ResolvePath(step.path, connector);
    ASSERT_NE(connector.Target, nullptr) << step.path;
    EXPECT_EQ(std::vector<int32_t>(connector.Path(), connector.Path() + connector.PathLength),
              step.indices)
        << step.path;
    EXPECT_NE(root->ValuePtrByConnector(connector, value.cell), nullptr) << step.path;
  }
  // The last step left the connector on n, so it is read without resolving again.
  int32_t n = 0;
  std::memcpy(&n, root->ValuePtrByConnector(connector, value.cell), sizeof n);
  EXPECT_EQ(n, 5);
  // Round brackets select an element just as square ones do, so this is the same g, 6, as in
  // "s.m[1,0].g".
  root->ResolvePath("s.m(1,0).g", connector);
  int32_t g = 0;
  std::memcpy(&g, root->ValuePtrByConnector(connector, value.cell), sizeof g);
  EXPECT_EQ(g, 6);
}

TEST(VarConnectorObject, PathLengthAndReset) {
  TVarConnector c;
  EXPECT_EQ(c.Mode, 2);
  c.SetPathLength(3);
  ASSERT_NE(c.Path(), nullptr);
  EXPECT_EQ(c.PathLength, 3);
  c.Mode = 1;
  // Freeing the path clears the length but leaves Mode as it was set.
  c.FreePath();
  EXPECT_EQ(c.PathLength, 0);
  EXPECT_EQ(c.Mode, 1);
  // A length of zero yields a null path, so a caller must check the length before reading any
  // index.
  c.SetPathLength(0);
  EXPECT_EQ(c.Path(), nullptr);
  c.Reset();
  EXPECT_EQ(c.Target, nullptr);
}

}  // namespace
