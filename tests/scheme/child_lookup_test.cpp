#include <gtest/gtest.h>

#include <string>

#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme_test_support.h"

namespace {

// Lookups by name answer from the name index's remembered child; every
// change of the children must keep the answers right.
TEST(ChildLookupTest, FindBlockByNameFollowsRenamesMovesAndDeletes) {
  TFixedProgramServices program;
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

}  // namespace
