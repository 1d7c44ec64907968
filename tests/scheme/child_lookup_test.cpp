#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme_test_support.h"

namespace {

// Lookups by name answer from the name index's remembered child; every
// change of the children must keep the answers right.
TEST(ChildLookupTest, FindBlockByNameFollowsRenamesMovesAndDeletes) {
  TFakeSchemeProgramServices program;
  TMacroBlock root(nullptr, "root", false);
  TMacroBlock other(nullptr, "other", false);
  TBlock* a = new TBlock(&root, "A");
  TBlock* b = new TBlock(&root, "B");
  TBlock* a2 = new TBlock(&root, "A");  // made unique
  ASSERT_NE(a2->NameUtf8(), "A");
  EXPECT_EQ(root.FindBlockByName("A"), a);
  EXPECT_EQ(root.FindBlockByName("B"), b);
  EXPECT_EQ(root.FindBlockByName(a2->NameUtf8()), a2);

  b->SetName("C");
  EXPECT_EQ(root.FindBlockByName("B"), nullptr);
  EXPECT_EQ(root.FindBlockByName("C"), b);

  a->SetName("B");
  EXPECT_EQ(root.FindBlockByName("A"), nullptr);
  EXPECT_EQ(root.FindBlockByName("B"), a);

  delete b;
  EXPECT_EQ(root.FindBlockByName("C"), nullptr);
  TBlock* c = new TBlock(&root, "C");
  EXPECT_EQ(root.FindBlockByName("C"), c);

  c->LinkToParent(&other, true);
  EXPECT_EQ(root.FindBlockByName("C"), nullptr);
  EXPECT_EQ(other.FindBlockByName("C"), c);
  delete c;
  EXPECT_EQ(other.FindBlockByName("C"), nullptr);
}

// Lookups in the order of the child list are served from the child found
// last; the answers must not depend on that order, must keep the first of
// two children with one name, and must not outlive a deleted child.
TEST(ChildLookupTest, FindBlockByNameInAnyOrder) {
  TFakeSchemeProgramServices program;
  TMacroBlock root(nullptr, "root", false);
  std::vector<TBlock*> blocks;
  for (int i = 0; i < 8; ++i) blocks.push_back(new TBlock(&root, "B" + std::to_string(i)));
  const int orders[][6] = {{0, 1, 1, 2, 2, 3}, {7, 6, 5, 0, 7, 4}, {3, 3, 4, 6, 5, 1}};
  for (const auto& order : orders)
    for (int i : order)
      EXPECT_EQ(root.FindBlockByName("B" + std::to_string(i)), blocks[size_t(i)]) << i;
  EXPECT_EQ(root.FindBlockByName("B8"), nullptr);

  // A later child with the same name (linked without renaming): the first
  // one in the list answers, whichever child was found just before.
  TBlock* twin = new TBlock(nullptr, "B3");
  twin->LinkToParent(&root, false);
  EXPECT_EQ(root.FindBlockByName("B7"), blocks[7]);  // the twin follows B7
  EXPECT_EQ(root.FindBlockByName("B3"), blocks[3]);
  EXPECT_EQ(root.FindBlockByName("B2"), blocks[2]);
  EXPECT_EQ(root.FindBlockByName("B3"), blocks[3]);
  delete blocks[3];
  EXPECT_EQ(root.FindBlockByName("B3"), twin);
  delete twin;

  // The child found last goes; its name and its neighbours' still answer.
  EXPECT_EQ(root.FindBlockByName("B4"), blocks[4]);
  delete blocks[4];
  EXPECT_EQ(root.FindBlockByName("B4"), nullptr);
  EXPECT_EQ(root.FindBlockByName("B5"), blocks[5]);
  blocks[5]->SetName("B4");
  EXPECT_EQ(root.FindBlockByName("B5"), nullptr);
  EXPECT_EQ(root.FindBlockByName("B4"), blocks[5]);
  EXPECT_EQ(root.FindBlockByName("B6"), blocks[6]);
}

}  // namespace
