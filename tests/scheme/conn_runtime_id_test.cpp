// The subsystem's index of connection runtime ids follows every way an id
// changes: attaching, detaching, destroying and direct assignment.

#include <gtest/gtest.h>

#include "scheme/macro_block.h"
#include "scheme_test_support.h"

namespace {

TEST(ConnRuntimeIdIndex, FollowsAssignmentsDuplicatesAndDetaching) {
  TMacroBlock root(nullptr, "root", false);
  auto* a = new TRecordingConnection(&root);
  auto* b = new TRecordingConnection(&root);
  auto* c = new TRecordingConnection(&root);
  // A direct assignment moves the id in the index.
  c->RuntimeId = 40;
  EXPECT_EQ(root.FindConnById(2), nullptr);
  EXPECT_EQ(root.FindConnById(40), c);
  EXPECT_EQ(root.MakeUniqueConnId(1), 41);
  EXPECT_EQ(root.MakeUniqueConnId(2), 2);
  // Equal ids on purpose: the first in the list answers; once one leaves,
  // the other is still found.
  b->RuntimeId = a->RuntimeId;
  EXPECT_EQ(root.FindConnById(0), a);
  delete a;
  EXPECT_EQ(root.FindConnById(0), b);
  EXPECT_EQ(root.MakeUniqueConnId(1), 1);
  // The highest id leaving lowers the next one handed out.
  delete c;
  EXPECT_EQ(root.MakeUniqueConnId(0), 1);
  EXPECT_EQ(root.FindConnById(40), nullptr);
  // Moving to another subsystem takes the id along and out of the old one.
  TMacroBlock other(nullptr, "other", false);
  b->AttachToParent(&other);
  EXPECT_EQ(root.FindConnById(0), nullptr);
  EXPECT_EQ(other.FindConnById(0), b);
  // Assignments outside any subsystem touch no index.
  auto* loose = new TRecordingConnection(nullptr);
  loose->RuntimeId = 0;
  loose->AttachToParent(&other);
  EXPECT_EQ(loose->RuntimeId, 1);
  EXPECT_EQ(other.FindConnById(1), loose);
}

}  // namespace
