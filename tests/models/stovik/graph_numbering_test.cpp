// The numbering of a state graph's positions and its intensity matrix.

#include <gtest/gtest.h>

#include <vector>

#include "graph_numbering.h"

using namespace stovik;

namespace {

// The value 0.5 is there to be lost: a node whose number is dropped ends with 0.
TGraphNumberItem Fixed(int32_t number) {
  TGraphNumberItem item;
  item.Automatic = false;
  item.Number = number;
  item.Value = 0.5;
  return item;
}
// Relies on a new item being automatic by default.
TGraphNumberItem Automatic(int32_t number) {
  TGraphNumberItem item;
  item.Number = number;
  item.Value = 0.5;
  return item;
}

}  // namespace

TEST(StovikGraphNumbering, FixedNumbersStayAndAutomaticOnesFillTheGaps) {
  struct Case {
    const char* Name;
    std::vector<TGraphNumberItem> Nodes;
    std::vector<int32_t> Numbers;
    std::vector<bool> Automatic;
    int32_t Largest;
  };
  // Valid fixed numbers, 0 to 1000, are kept, the first holder winning. The other nodes share the
  // smallest free numbers: with 0 and 5 fixed, the automatic node gets 1 and the largest stays 5.
  // Array order does not decide alone: of 7 and -1, the unnumbered second node gets 0 and the 7
  // drops to 1. No nodes give -1.
  const std::vector<Case> cases = {
      {"two automatic 3 and a fixed 3",
       {Automatic(3), Automatic(3), Fixed(3)}, {0, 1, 3}, {true, true, false}, 3},
      {"a fixed 1001 becomes automatic", {Fixed(0), Fixed(1001)}, {0, 1}, {false, true}, 1},
      {"fixed 0 and 5 with one automatic",
       {Fixed(0), Fixed(5), Automatic(-1)}, {0, 5, 1}, {false, false, true}, 5},
      {"two fixed 2: the first keeps it", {Fixed(2), Fixed(2)}, {2, 0}, {false, true}, 2},
      {"an automatic number above the free ones moves down",
       {Automatic(7), Automatic(-1)}, {1, 0}, {true, true}, 1},
      {"a fixed 1000 is allowed", {Fixed(1000)}, {1000}, {false}, 1000},
      {"nothing", {}, {}, {}, -1},
  };
  // Copied because the numbering rewrites the nodes in place.
  for (Case c : cases) {
    SCOPED_TRACE(c.Name);
    const int32_t largest = NumberGraphNodes(c.Nodes.data(), static_cast<int32_t>(c.Nodes.size()));
    EXPECT_EQ(largest, c.Largest);
    ASSERT_EQ(c.Nodes.size(), c.Numbers.size());
    for (size_t i = 0; i < c.Nodes.size(); ++i) {
      EXPECT_EQ(c.Nodes[i].Number, c.Numbers[i]) << i;
      EXPECT_EQ(c.Nodes[i].Automatic, c.Automatic[i]) << i;
    }
  }
  // Only the nodes whose number moved are marked to be sent; a dropped one
  // loses its value.
  std::vector<TGraphNumberItem> nodes = {Fixed(0), Automatic(3), Fixed(3)};
  // Fixed 3 beats the automatic 3, and 0 is taken, so the middle node moves to 1.
  NumberGraphNodes(nodes.data(), 3);
  EXPECT_FALSE(nodes[0].Changed);
  EXPECT_TRUE(nodes[1].Changed);
  EXPECT_EQ(nodes[1].Value, 0);
  EXPECT_FALSE(nodes[2].Changed);
  EXPECT_EQ(nodes[1].Number, 1);
}

TEST(StovikGraphNumbering, PasteContexts) {
  for (int32_t context = 0; context <= 16; ++context) {
    // The paste contexts are the odd numbers from 5 to 15; 1 and 3 are not among them.
    const bool paste = context == 5 || context == 7 || context == 9 || context == 11 ||
                       context == 13 || context == 15;
    EXPECT_EQ(IsPasteContext(context), paste) << context;
  }
}

TEST(StovikGraphNumbering, IntensityMatrixKeepsProbability) {
  // The 7s must all be overwritten, including cells no arc touches.
  std::vector<double> a(4, 7.0);
  const TGraphArc one[] = {{0, 1, 0.5}};
  FillIntensityMatrix(2, one, 1, a.data());
  // Columns are the states left and rows the states entered: the arc from 0 to 1 takes 0.5 at row
  // 0, column 0 and adds it at row 1, column 0.
  EXPECT_EQ(a, (std::vector<double>{-0.5, 0, 0.5, 0}));

  // The arcs to 5 and from -1 name no state of the three and are skipped, so b[0] is -2 and not
  // -6. State 1 has two arcs out, 3 and 1.5, giving -4.5.
  const TGraphArc arcs[] = {{0, 1, 2}, {1, 0, 3}, {1, 2, 1.5}, {2, 2, 9}, {0, 5, 4}, {-1, 0, 1}};
  std::vector<double> b(9);
  FillIntensityMatrix(3, arcs, 6, b.data());
  // What leaves a state arrives in another, so each column sums to zero.
  for (int c = 0; c < 3; ++c) EXPECT_DOUBLE_EQ(b[c] + b[3 + c] + b[6 + c], 0) << "column " << c;
  EXPECT_EQ(b[0], -2);
  EXPECT_EQ(b[3], 2);
  EXPECT_EQ(b[4], -4.5);
  EXPECT_EQ(b[8], 0);  // a loop moves nothing
}
