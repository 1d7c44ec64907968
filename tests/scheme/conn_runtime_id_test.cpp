// The subsystem's index of connection runtime ids follows every way an id
// changes: attaching, detaching, destroying and direct assignment.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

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

// Ids near 0, far beyond the others and below 0, taken, changed, made equal
// and dropped in a mixed order: after every step the index answers as a
// walk over the subsystem's list would.
void CheckIdIndexAgainstWalk(const std::vector<int32_t>& far, uint32_t seed) {
  TMacroBlock root(nullptr, "root", false);
  std::vector<TConnection*> live;
  uint32_t state = seed;
  auto next = [&state](uint32_t range) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % range;
  };
  auto expectLikeWalk = [&](int step) {
    int32_t highest = INT32_MIN;
    for (TConnection* c = root.FirstConn; c; c = c->Next)
      highest = std::max<int32_t>(highest, c->RuntimeId);
    std::vector<int32_t> probes = {0, 1, 2, 63, 64, 65, 200};
    probes.insert(probes.end(), far.begin(), far.end());
    for (TConnection* c = root.FirstConn; c; c = c->Next) probes.push_back(c->RuntimeId);
    for (int32_t id : probes) {
      TConnection* first = nullptr;
      for (TConnection* c = root.FirstConn; c && !first; c = c->Next)
        if (c->RuntimeId == id) first = c;
      ASSERT_EQ(root.FindConnById(id), first) << "step " << step << " id " << id;
      ASSERT_EQ(root.MakeUniqueConnId(id), first ? highest + 1 : id)
          << "step " << step << " id " << id;
    }
  };
  for (int step = 0; step < 800; ++step) {
    const uint32_t what = next(10);
    if (what < 4 || live.empty()) {
      live.push_back(new TRecordingConnection(&root));
    } else if (what < 6) {
      // A far id, or one of the low ones, given directly.
      TConnection* c = live[next(static_cast<uint32_t>(live.size()))];
      c->RuntimeId = next(3) == 0 ? far[next(static_cast<uint32_t>(far.size()))]
                                  : static_cast<int32_t>(next(120));
    } else if (what < 7) {
      // Equal ids on purpose.
      TConnection* a = live[next(static_cast<uint32_t>(live.size()))];
      TConnection* b = live[next(static_cast<uint32_t>(live.size()))];
      a->RuntimeId = b->RuntimeId;
    } else {
      const size_t at = next(static_cast<uint32_t>(live.size()));
      delete live[at];
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
    }
    expectLikeWalk(step);
    if (::testing::Test::HasFatalFailure()) return;
  }
  // Emptied and filled again.
  for (TConnection* c : live) delete c;
  live.clear();
  expectLikeWalk(-1);
  for (int i = 0; i < 3; ++i) live.push_back(new TRecordingConnection(&root));
  EXPECT_EQ(live[2]->RuntimeId, 2);
  expectLikeWalk(-2);
}

TEST(ConnRuntimeIdIndex, AnswersLikeAWalkOverTheListThroughMixedIdRanges) {
  // Far ids the growing list reaches and passes, and ones it never does.
  CheckIdIndexAgainstWalk({-7, -1, 70, 90, 150, 300}, 12345);
  CheckIdIndexAgainstWalk({-7, 90, 5000, 1 << 30}, 777);
}

}  // namespace
