// Actions the service functions leave for the main thread: equal requests
// merge (the oldest stays), different ones run oldest first, a deleted
// block cancels its actions, layer configuration switches queue one action
// each, window operations off the main thread keep default bounds, and a
// model switch to "0" stores no names.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "../execution/engine_test_support.h"
#include "execution/sync_action_kinds.h"
#include "execution/sync_actions.h"
#include "foundation/block_alt_name.h"
#include "scheme/macro_block.h"
#include "service_api/block_model_change.h"
#include "service_api/service_handles.h"
#include "service_api/sys_window_action.h"
#include "service_api/zpx_model_api.h"
#include "service_test_blocks.h"

namespace {

std::vector<int32_t> QueuedKinds() {
  std::vector<int32_t> kinds;
  for (TSyncAction* a = SyncActions().Oldest.load(); a; a = a->Newer) kinds.push_back(a->KindId());
  return kinds;
}

QString AltNameText(TBlock* block) {
  if (!block->AltName) return QString();
  QStringList lines;
  for (int32_t i = 0; i < block->AltName->LineCount(); ++i) lines << block->AltName->Line(i);
  return lines.join('\n');
}

}  // namespace

TEST(DeferredServiceActions, EqualAltNameRequestsMergeAndDifferentOnesRunInOrder) {
  TEngineTestScope engine;
  TMacroBlock root(nullptr, "", false);
  TBlock* block = NewServiceTestBlock(&root, "A", {});
  engine.Host.Running = true;
  zpxSetBlockAltNameTextA(block, "first", 0x101);
  zpxSetBlockAltNameTextA(block, "first", 0x101);
  EXPECT_EQ(QueuedKinds(), std::vector<int32_t>{skSetBlockAltNameText});
  zpxSetBlockAltNameTextA(block, "second", 0x101);
  EXPECT_EQ(QueuedKinds(), (std::vector<int32_t>{skSetBlockAltNameText, skSetBlockAltNameText}));
  EXPECT_EQ(block->AltName, nullptr);  // nothing changes during the calculation
  engine.Host.Running = false;
  SyncActions().Run();
  EXPECT_TRUE(SyncActions().Empty());
  EXPECT_EQ(AltNameText(block), "second");
  EXPECT_EQ(block->AltNameAlignment, 1);  // the low byte of the alignment

  // Outside the calculation the name changes at once; null removes it.
  zpxSetBlockAltNameTextA(block, nullptr, 0);
  EXPECT_EQ(block->AltName, nullptr);
  EXPECT_TRUE(SyncActions().Empty());
}

TEST(DeferredServiceActions, DeletingTheBlockCancelsItsQueuedActions) {
  TEngineTestScope engine;
  TMacroBlock root(nullptr, "", false);
  TBlock* block = NewServiceTestBlock(&root, "A", {});
  TBlock* other = NewServiceTestBlock(&root, "B", {});
  engine.Host.Running = true;
  zpxSetBlockAltNameTextA(block, "x", 0);
  zpxSetBlockAltNameTextA(block, "y", 0);
  zpxSetBlockAltNameTextA(other, "z", 0);
  ASSERT_EQ(SyncActions().Count(), 3);
  delete block;
  engine.Host.Running = false;
  SyncActions().Run();  // the two cancelled actions go unrun, without touching the block
  EXPECT_TRUE(SyncActions().Empty());
  EXPECT_EQ(AltNameText(other), "z");
}

TEST(DeferredServiceActions, TwoLayerConfigurationSwitchesQueueTwoActionsAndTheLastWins) {
  TEngineTestScope engine;
  TMacroBlock root(nullptr, "", true);
  root.AddLayer("a", true, 1);
  for (const char* name : {"Zero", "One", "Two"}) root.AddLayerConfig(name, -1);
  root.SwitchLayerConfig(0);
  SetServiceRootSystem(&root);
  engine.Host.Running = true;
  EXPECT_EQ(zpxSetCurLayerConfig(&root, 1), 1);
  EXPECT_EQ(zpxSetCurLayerConfig(&root, 2), 1);
  EXPECT_EQ(QueuedKinds(), (std::vector<int32_t>{skSetLayerConfig, skSetLayerConfig}));
  engine.Host.Running = false;
  SyncActions().Run();
  EXPECT_TRUE(SyncActions().Empty());
  EXPECT_EQ(root.CurrentConfig, 2);
  SetServiceRootSystem(nullptr);
}

TEST(DeferredServiceActions, WindowOperationsOffTheMainThreadKeepDefaultBoundsAndMerge) {
  TEngineTestScope engine;
  TMacroBlock root(nullptr, "", false);
  auto* s = new TMacroBlock(&root, "S", false);
  // Built without bounds: a normal 300 by 300 window at (0, 0).
  for (int32_t kind : {owkOpen, owkClose}) {
    TSyncOpenSysWindow action(s, kind, 1, 10, 20, 30, 40);
    EXPECT_EQ(action.Maximized, 0);
    EXPECT_EQ(action.Left, 0);
    EXPECT_EQ(action.Top, 0);
    EXPECT_EQ(action.Width, 300);
    EXPECT_EQ(action.Height, 300);
  }
  TSyncOpenSysWindow placed(s, owkBounds, 1, 10, 20, 30, 40);
  EXPECT_EQ(placed.Left, 10);
  EXPECT_EQ(placed.Height, 40);
  // The same subsystem and operation is the same request, whatever the bounds.
  EXPECT_TRUE(placed.SameAs(TSyncOpenSysWindow(s, owkBounds, 0, 1, 2, 3, 4)));
  EXPECT_FALSE(placed.SameAs(TSyncOpenSysWindow(s, owkOpenAt, 1, 10, 20, 30, 40)));

  std::thread model([&] {
    zpxOpenSystemWindowEx(s, 0, 1, 2, 3, 4);
    zpxOpenSystemWindowEx(s, 0, 5, 6, 7, 8);
    zpxCloseSystemWindow(s);
  });
  model.join();
  EXPECT_EQ(QueuedKinds(), (std::vector<int32_t>{skOpenSysWindow, skOpenSysWindow}));
  auto* first = static_cast<TSyncOpenSysWindow*>(SyncActions().Oldest.load());
  EXPECT_EQ(first->Left, 1);  // the oldest request stays
}

TEST(DeferredServiceActions, AModelSwitchToZeroStoresNoNamesAndDetachesWhenItRuns) {
  TEngineTestScope engine;
  TMacroBlock root(nullptr, "", false);
  TBlock* block = NewServiceTestBlock(&root, "A", {});
  AttachTestModel(*block);
  for (const auto& [file, function] :
       std::vector<std::pair<QString, std::string>>{{"0", "Gain"}, {"Gain.so", "0"}}) {
    TSyncBlkChangeModel action(block, file, function, true);
    EXPECT_TRUE(action.File.isEmpty());
    EXPECT_TRUE(action.Function.empty());
  }
  TSyncBlkChangeModel upper(block, "LIB.SO", "f", false);
  EXPECT_TRUE(upper.SameAs(TSyncBlkChangeModel(block, "lib.so", "f", true)));
  EXPECT_FALSE(upper.SameAs(TSyncBlkChangeModel(block, "lib.so", "F", false)));

  SyncActions().Add(new TSyncBlkChangeModel(block, "0", "0", false), true);
  SyncActions().Run();
  EXPECT_EQ(block->ModelFunc, nullptr);
}

TEST(DeferredServiceActions, AModelSwitchWaitsWhileTheBlockIsStillBeingCalled) {
  TEngineTestScope engine;
  TMacroBlock root(nullptr, "", false);
  TBlock* block = NewServiceTestBlock(&root, "A", {});
  AttachTestModel(*block);
  {
    TServiceCallerScope caller(block);
    EXPECT_EQ(zpxSetBlockModelA(block, "", ""), 1);
    SyncActions().Run();  // a run inside the block's own call leaves it queued
    EXPECT_EQ(SyncActions().Count(), 1);
    EXPECT_NE(block->ModelFunc, nullptr);
  }
  SyncActions().Run();
  EXPECT_TRUE(SyncActions().Empty());
  EXPECT_EQ(block->ModelFunc, nullptr);
}

// An equal request merges only while it is still the latest one for its
// object: once another request for the object is queued, asking for the
// first thing again is a new request that runs last.
TEST(DeferredServiceActions, ARequestRepeatedAfterAnotherOneForTheSameObjectRunsLast) {
  TEngineTestScope engine;
  TMacroBlock root(nullptr, "", true);
  root.AddLayer("a", true, 1);
  for (const char* name : {"Zero", "One", "Two"}) root.AddLayerConfig(name, -1);
  root.SwitchLayerConfig(0);
  SetServiceRootSystem(&root);
  TBlock* block = NewServiceTestBlock(&root, "A", {});
  TBlock* other = NewServiceTestBlock(&root, "B", {});
  auto* s = new TMacroBlock(&root, "S", false);
  engine.Host.Running = true;

  zpxSetBlockAltNameTextA(block, "first", 0);
  zpxSetBlockAltNameTextA(other, "first", 0);  // another block's name replaces nothing
  zpxSetBlockAltNameTextA(block, "first", 0);
  EXPECT_EQ(SyncActions().Count(), 2);
  zpxSetBlockAltNameTextA(block, "second", 0);
  zpxSetBlockAltNameTextA(block, "first", 0);
  EXPECT_EQ(SyncActions().Count(), 4);

  EXPECT_EQ(zpxSetCurLayerConfig(&root, 1), 1);
  EXPECT_EQ(zpxSetCurLayerConfig(&root, 1), 1);
  EXPECT_EQ(SyncActions().Count(), 5);
  EXPECT_EQ(zpxSetCurLayerConfig(&root, 2), 1);
  EXPECT_EQ(zpxSetCurLayerConfig(&root, 1), 1);
  EXPECT_EQ(SyncActions().Count(), 7);

  // The model changes of one block: none, a library, none again.
  for (const char* file : {"", "lib.so", "", ""})
    SyncActions().Add(new TSyncBlkChangeModel(block, file, *file ? "f" : "", false), true);
  EXPECT_EQ(SyncActions().Count(), 10);

  // Open, close and open again from a model's thread: the window ends open.
  std::thread model([&] {
    zpxOpenSystemWindow(s);
    zpxCloseSystemWindow(s);
    zpxOpenSystemWindow(s);
    zpxOpenSystemWindow(s);
  });
  model.join();
  std::vector<int32_t> windowOps;
  for (TSyncAction* a = SyncActions().Oldest.load(); a; a = a->Newer)
    if (a->KindId() == skOpenSysWindow) windowOps.push_back(static_cast<TSyncOpenSysWindow*>(a)->Kind);
  EXPECT_EQ(windowOps, (std::vector<int32_t>{owkOpen, owkClose, owkOpen}));

  // Leave out what would need a model library or a window; run the rest.
  for (TSyncAction* a = SyncActions().Oldest.load(); a;) {
    TSyncAction* next = a->Newer;
    if (a->KindId() == skBlkChangeModel || a->KindId() == skOpenSysWindow) delete a;
    a = next;
  }
  engine.Host.Running = false;
  SyncActions().Run();
  EXPECT_TRUE(SyncActions().Empty());
  EXPECT_EQ(AltNameText(block), "first");
  EXPECT_EQ(AltNameText(other), "first");
  EXPECT_EQ(root.CurrentConfig, 1);
  SetServiceRootSystem(nullptr);
}
