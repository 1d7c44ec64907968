// Connections an undo destroys together: the rest of the subsystem loses
// the same ends, and blocks drop the same cached lists, as when they go one
// by one.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "connections/bus.h"
#include "connections/conn_end_points.h"
#include "connections/plain_connection.h"
#include "editor/undo_record_support.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"

namespace {

// A bus and a plain connection that go, a bus that goes later, a bus that
// stays; `kept` has an end on each of their ids (the one on the plain
// connection's id dangling) and `late`, which goes last, one on the first bus.
struct TGoingScene {
  explicit TGoingScene(bool notices) {
    root.SetNoticesEnabled(notices);
    firstBus = new TBus(&root);
    plain = new TPlainConnection(&root);
    laterBus = new TBus(&root);
    keptBus = new TBus(&root);
    late = new TPlainConnection(&root);
    late->Points.push_back(std::make_unique<TConnBusPoint>(5, 5, firstBus->RuntimeId, "x"));
    kept = new TPlainConnection(&root);
    int32_t x = 0;
    for (TConnection* target : std::vector<TConnection*>{firstBus, plain, laterBus, keptBus})
      kept->Points.push_back(std::make_unique<TConnBusPoint>(x += 10, 7, target->RuntimeId, "x"));
    block = new TBlock(&root, "A");
    block->ConnList.Add(plain, true, nullptr);
    goingIds = {firstBus->RuntimeId, plain->RuntimeId, laterBus->RuntimeId, late->RuntimeId};
  }
  std::vector<int32_t> KeptKinds() const {
    std::vector<int32_t> kinds;
    for (int32_t i = 0; i < kept->PointCount(); ++i) kinds.push_back(kept->Point(i)->GetKind());
    return kinds;
  }
  TMacroBlock root{nullptr, "", false};
  TBus* firstBus;
  TPlainConnection* plain;
  TBus* laterBus;
  TBus* keptBus;
  TPlainConnection* late;
  TPlainConnection* kept;
  TBlock* block;
  std::vector<int32_t> goingIds;
};

TEST(UndoDestroyConnections, TogetherCutTheSameEndsAsOneByOne) {
  for (const bool notices : {true, false}) {
    TGoingScene oneByOne(notices);
    for (int32_t id : oneByOne.goingIds)
      DestroyUndoConnection(&oneByOne.root, oneByOne.root.FindConnById(id));
    TGoingScene together(notices);
    DestroyUndoConnections(&together.root, together.goingIds);

    for (int32_t id : together.goingIds) EXPECT_EQ(together.root.FindConnById(id), nullptr);
    EXPECT_EQ(together.root.FindConnById(together.kept->RuntimeId), together.kept);
    // Ends on gone buses are freed where they stood; the dangling end on
    // the plain connection's id only with notices; the kept bus keeps its.
    const std::vector<int32_t> expected = {cpkInternal, notices ? cpkInternal : cpkBus,
                                           cpkInternal, cpkBus};
    EXPECT_EQ(oneByOne.KeptKinds(), expected) << notices;
    EXPECT_EQ(together.KeptKinds(), expected) << notices;
    EXPECT_EQ(together.kept->Point(0)->GetPosition(false), (TPoint{10, 7}));
    EXPECT_EQ(together.block->ConnList.Count(), oneByOne.block->ConnList.Count()) << notices;
    EXPECT_EQ(together.block->ConnList.Count(), notices ? 0 : 1) << notices;
  }
}

TEST(UndoDestroyConnections, RepeatedAndUnknownIdsAreSkipped) {
  TGoingScene scene(true);
  DestroyUndoConnections(&scene.root, {scene.plain->RuntimeId, 99999, scene.plain->RuntimeId});
  EXPECT_EQ(scene.root.FindConnById(scene.goingIds[1]), nullptr);
  EXPECT_EQ(scene.root.FindConnById(scene.firstBus->RuntimeId), scene.firstBus);
  EXPECT_EQ(scene.KeptKinds(), (std::vector<int32_t>{cpkBus, cpkInternal, cpkBus, cpkBus}));
}

}  // namespace
