/*
 * Checks the text form of connection ids and the lines that describe how a block's variable is
 * linked. DescribeVarLinks takes a block and a variable path, appends its lines to the caller's
 * list and returns a count that can be smaller than the number of lines added. Index-free names
 * let one path such as "arr[]" stand for several array elements.
 */
#include <gtest/gtest.h>

#include "conn_test_support.h"
#include "connections/conn_id_text.h"
#include "connections/conn_var_links.h"
#include "scheme/macro_block.h"

namespace {

// Adds a block end bound to `block` (the point is given up to `c`).
void AddBoundEnd(TPlainConnection& c, TBlock* block, const std::string& var, bool input) {
  auto p = BlockEnd(block->NameUtf8(), var, input);
  // BlockEnd records just the block's name; without this pointer the end counts as unbound and is
  // left out of the lines.
  p->Block = block;
  c.AddPoint(std::move(p));
}

}  // namespace

TEST(ConnIdText, BytesInMemoryOrder) {
  // The lowest byte comes first: 0x00000A1B is 1B, 0A, 00, 00.
  EXPECT_EQ(Int32BytesToHex(0x00000A1Bu), "1B0A0000");
  EXPECT_EQ(Int32BytesToHex(0xFFFFFFFEu), "FEFFFFFF");
  TMacroBlock s(nullptr, "S", false);
  auto* c = new TPlainConnection(&s);
  ASSERT_EQ(c->Id, 0u);
  const std::string text = ConnectionIdText(*c);  // gives the id first
  EXPECT_NE(c->Id, 0u);
  EXPECT_EQ(text, Int32BytesToHex(c->Id));
}

TEST(ConnVarLinks, PathMatchesNamesWithIndicesRemoved) {
  EXPECT_EQ(VarNameWithoutIndices("a[3].b[1]"), "a[].b[]");
  EXPECT_EQ(VarNameWithoutIndices("a[3"), "a[]");
  struct Case {
    const char* name;
    const char* path;
    bool in;
  };
  // A path matches the whole name or a beginning that is followed by '.', '[', '(' or a space. So
  // "s[2]", reduced to "s[]", is in "s", but "st" is not.
  const Case cases[] = {
      {"arr[0]", "arr[]", true}, {"arr[7]", "arr[]", true}, {"arr", "arr[]", false},
      {"s", "s", true},          {"s.x", "s", true},        {"s[2]", "s", true},
      {"st", "s", false},        {"s(1)", "s", true},       {"s b", "s", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VarNameInPath(VarNameWithoutIndices(c.name), c.path), c.in)
        << c.name << " in " << c.path;
}

TEST(ConnVarLinks, LinesByDirection) {
  TMacroBlock s(nullptr, "S", false);
  TBlock* a = new TBlock(&s, "A");
  TBlock* b = new TBlock(&s, "B");
  TBlock* d = new TBlock(&s, "D");
  // A.y feeds B.u and D.in; D's end is left unbound and is not listed.
  auto* c = new TPlainConnection(&s);
  AddBoundEnd(*c, a, "y", false);
  AddBoundEnd(*c, b, "u", true);
  c->AddPoint(BlockEnd("Gone", "w", true));
  AddBoundEnd(*c, d, "in", true);

  std::vector<std::string> lines, ids;
  EXPECT_EQ(DescribeVarLinks(*c, &lines, "A", "y", &ids), 2);
  EXPECT_EQ(lines, (std::vector<std::string>{"y -> B:u", "y -> D:in"}));
  ASSERT_EQ(ids.size(), 2u);
  // Each id entry pairs the connection with the block at the far end, here B for the first line.
  EXPECT_EQ(ids[0], ConnectionIdText(*c) + "," + b->IdText());

  // Lines are appended, so the list is emptied before the next query.
  lines.clear();
  // Seen from an input, the source line counts and the "... ->" line naming the other receiver
  // does not: two lines, result 1.
  EXPECT_EQ(DescribeVarLinks(*c, &lines, "B", "u", nullptr), 1);
  EXPECT_EQ(lines, (std::vector<std::string>{"A:y -> u", "... ->D:in"}));
  EXPECT_EQ(DescribeVarLinks(*c, nullptr, "B", "v", nullptr), 0);
}

TEST(ConnVarLinks, TwoSourcesGiveAnErrorLineEach) {
  TMacroBlock s(nullptr, "S", false);
  TBlock* a = new TBlock(&s, "A");
  TBlock* b = new TBlock(&s, "B");
  auto* c = new TPlainConnection(&s);
  AddBoundEnd(*c, a, "y", false);
  AddBoundEnd(*c, b, "y", false);
  std::vector<std::string> lines;
  // An output facing another output yields an error line but adds nothing to the result. The list
  // is not cleared between the calls, so it ends with one line from each.
  EXPECT_EQ(DescribeVarLinks(*c, &lines, "A", "y", nullptr), 0);
  EXPECT_EQ(DescribeVarLinks(*c, &lines, "B", "y", nullptr), 0);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "ОШИБКА: B:y -> y");
  EXPECT_EQ(lines[1], "ОШИБКА: A:y -> y");
}

TEST(ConnVarLinks, ArrayPathListsEveryElementButNoLookalike) {
  TMacroBlock s(nullptr, "S", false);
  TBlock* r = new TBlock(&s, "R");
  TBlock* g = new TBlock(&s, "G");
  auto* c = new TPlainConnection(&s);
  AddBoundEnd(*c, g, "y", false);
  AddBoundEnd(*c, r, "arr[0]", true);
  AddBoundEnd(*c, r, "arr[7]", true);
  AddBoundEnd(*c, r, "arrow", true);
  std::vector<std::string> lines;
  // Both elements match and count, and each brings its source line plus two "... ->" lines, six in
  // all. "arrow" does not match "arr[]", so it appears just as a fellow receiver.
  EXPECT_EQ(DescribeVarLinks(*c, &lines, "R", "arr[]", nullptr), 2);
  EXPECT_EQ(lines, (std::vector<std::string>{"G:y -> arr[0]", "... ->R:arr[7]", "... ->R:arrow",
                                             "G:y -> arr[7]", "... ->R:arr[0]",
                                             "... ->R:arrow"}));
}
