// The main-thread action queue: de-duplication, invalidation, budgeted and
// at-stop runs, changes of the queue during a run, and threads that add
// while the main thread runs the queue.

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine_test_support.h"
#include "execution/delayed_calls_runner.h"
#include "execution/scheme_lock.h"
#include "execution/sync_action_kinds.h"
#include "execution/sync_actions_request_run.h"
#include "foundation/installed_slot.h"
#include "interface_texts/message_boxes.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"

namespace {

// An action that records its runs and can act on its queue while running.
class TProbeAction : public TSyncAction {
 public:
  // The trace is borrowed, not owned, so the vector must outlive each queued probe. A probe built
  // without a block answers false for every real block in RefersToBlock, so it is not tied to the
  // life of one.
  explicit TProbeAction(std::vector<int>* trace, int id, TBlock* block = nullptr)
      : trace_(trace), id_(id), block_(block) {}
  bool Execute(bool atStop) override {
    // The sign tells how the action was run: id 3 is recorded as 3 in an ordinary run and as -3 in
    // a run at stop. Ids must therefore not be zero.
    trace_->push_back(atStop ? -id_ : id_);
    // The id goes in before the hook runs, so anything the hook records stands behind it, as in
    // {1, 10}.
    if (OnExecute) OnExecute();
    return true;
  }
  bool RefersToBlock(const TBlock* block) const override { return block == block_; }
  std::function<void()> OnExecute;

 private:
  std::vector<int>* trace_;
  int id_;
  TBlock* block_;
};

struct TShownBox {
  QString Text;
  QString Caption;
  int Flags;
};
// The list is shared by the whole process, so a test has to clear it before it counts boxes.
std::vector<TShownBox>& ShownBoxes() {
  static std::vector<TShownBox> boxes;
  return boxes;
}
int RecordingQueueBox(const QString& text, const QString& caption, int flags) {
  ShownBoxes().push_back({text, caption, flags});
  return 1;
}

// This time moves only when a test changes it, so budget results do not depend on the speed of the
// machine.
double gProbeClockMs = 0;
double ProbeClock() { return gProbeClockMs; }

}  // namespace

TEST(SyncActionsTest, DeduplicationFollowsEachKindsSameAs) {
  TEngineTestScope scope;
  TSyncActionsList queue;
  TMacroBlock root(nullptr, "root", false);
  TBlock* a = new TBlock(&root, "A");
  TBlock* b = new TBlock(&root, "B");
  EXPECT_TRUE(queue.Add(new TSyncDeleteBlock(a), true));
  EXPECT_FALSE(queue.Add(new TSyncDeleteBlock(a), true));
  EXPECT_TRUE(queue.Add(new TSyncDeleteBlock(b), true));
  EXPECT_TRUE(queue.Add(new TSyncBlockMenuCommand(a, 1, 2, false), true));
  // Two menu commands with the same arguments both stay queued, unlike two deletions or two resets
  // of one block.
  EXPECT_TRUE(queue.Add(new TSyncBlockMenuCommand(a, 1, 2, false), true));
  EXPECT_TRUE(queue.Add(new TSyncResetCalc(a), true));
  EXPECT_FALSE(queue.Add(new TSyncResetCalc(a), true));
  EXPECT_TRUE(queue.Add(new TSyncDeleteBlock(a), false)) << "without de-duplication";
  EXPECT_FALSE(queue.Add(nullptr, true));
  // Six stay: the deletions of A and B, two menu commands, the reset, and the second deletion of A
  // that was added without de-duplication. The two refused duplicates and the null do not count.
  EXPECT_EQ(queue.Count(), 6);
  // The root is declared after the queue and so is destroyed first. Clearing here leaves no queued
  // action pointing to its blocks by then.
  queue.Clear();
}

TEST(SyncActionsTest, ADeletedBlocksActionsAreDroppedUnrun) {
  TEngineTestScope scope;
  std::vector<int> trace;
  TMacroBlock root(nullptr, "root", false);
  TBlock* doomed = new TBlock(&root, "A");
  TBlock* kept = new TBlock(&root, "B");
  SyncActions().Add(new TProbeAction(&trace, 1, doomed), false);
  SyncActions().Add(new TProbeAction(&trace, 2, kept), false);
  SyncActions().Add(new TSyncDeleteBlock(doomed), true);
  // Destroying the block must take two of the three actions out of the queue: probe 1, which names
  // the block through RefersToBlock, and the pending deletion, which would otherwise delete it a
  // second time.
  delete doomed;
  SyncActions().Run();
  EXPECT_EQ(trace, std::vector<int>{2});
  EXPECT_TRUE(SyncActions().Empty());
  EXPECT_EQ(root.FirstChild, kept);
  // An executed deletion asks the host for a rebuild, so zero shows that the dropped one never
  // ran.
  EXPECT_EQ(scope.Host.Rebuilds, 0);
}

TEST(SyncActionsTest, DeleteActionsDeleteAndMarkTheSubsystem) {
  TEngineTestScope scope;
  TMacroBlock root(nullptr, "root", false);
  TBlock* block = new TBlock(&root, "A");
  TConnection* connection = new TConnection(&root);
  SyncActions().Add(new TSyncDeleteBlock(block), true);
  SyncActions().Add(new TSyncDeleteConn(connection), true);
  SyncActions().Run();
  EXPECT_EQ(root.FirstChild, nullptr);
  EXPECT_EQ(root.FirstConn, nullptr);
  EXPECT_TRUE(root.RefreshMark);
  // Each deletion asks for its own rebuild; two in one run are not merged into one request.
  EXPECT_EQ(scope.Host.Rebuilds, 2);
}

TEST(SyncActionsTest, ABlockWhoseModelRunsIsDeletedOnlyAfterTheCall) {
  TEngineTestScope scope;
  TMacroBlock root(nullptr, "root", false);
  TMacroBlock* sub = new TMacroBlock(&root, "S", false);
  TBlock* block = new TBlock(sub, "B");
  AttachTestModel(*block);
  // The queue runs while the model is in a call (as inside a dialog the
  // call opened).
  TestModelBehaviour() = [&](int32_t, ZPX_BLOCKDATA*, void*) {
    // The target is the parent of the block whose model is running, so it is not enough to check
    // the target itself for a running call: the blocks inside it count too.
    SyncActions().Add(new TSyncDeleteBlock(sub), true);
    SyncActions().Run();
    EXPECT_EQ(root.FirstChild, sub);
    return 0;
  };
  block->CallModeWithData(1000, nullptr, nullptr, false);
  // The run inside the call postponed the deletion and kept it queued, so the next run can carry
  // it out.
  EXPECT_EQ(SyncActions().Count(), 1);
  SyncActions().Run();
  EXPECT_EQ(root.FirstChild, nullptr);
  EXPECT_TRUE(SyncActions().Empty());
}

TEST(SyncActionsTest, LayerConfigurationSwitchByNameOrIndex) {
  TEngineTestScope scope;
  TMacroBlock root(nullptr, "root", false);
  root.AddLayerConfig("first", -1);
  root.AddLayerConfig("second", -1);
  int32_t first = -1;
  int32_t second = -1;
  root.FindLayerConfigByName("first", &first);
  root.FindLayerConfigByName("second", &second);
  root.CurrentConfig = first;
  // One past the last entry is the smallest index that is too large, which catches a bound check
  // that is off by one.
  const int32_t past = int32_t(root.LayerConfigs.size());
  const std::pair<std::string, int32_t> misses[] = {{"third", -1}, {"", past}, {"", -5}};
  for (const auto& [name, index] : misses) {
    SyncActions().Add(new TSetLayerConfig(&root, name, index), false);
  }
  SyncActions().Run();
  EXPECT_EQ(root.CurrentConfig, first);
  // A request that finds no configuration is used up silently: the current one stays and the host
  // hears nothing.
  EXPECT_TRUE(scope.Host.Switched.empty());

  EXPECT_TRUE(SyncActions().Add(new TSetLayerConfig(&root, "second", -1), true));
  EXPECT_FALSE(SyncActions().Add(new TSetLayerConfig(&root, "second", -1), true));
  SyncActions().Run();
  EXPECT_EQ(root.CurrentConfig, second);
  SyncActions().Add(new TSetLayerConfig(&root, "", first), false);
  SyncActions().Run();
  EXPECT_EQ(root.CurrentConfig, first);
  // Only the two successful switches are reported, one entry each; the three misses add none.
  EXPECT_EQ(scope.Host.Switched, (std::vector<TMacroBlock*>{&root, &root}));
}

TEST(SyncActionsTest, RunForStopsAfterTheActionThatUsesUpTheBudget) {
  TSyncActionsList queue;
  queue.NowMs = &ProbeClock;
  gProbeClockMs = 1000;
  // The clock stands at 1000 here, so a result of 0 shows that RunFor returns the time spent and
  // not a clock reading.
  EXPECT_EQ(queue.RunFor(500), 0);
  std::vector<int> trace;
  for (int id = 1; id <= 3; ++id) {
    auto* action = new TProbeAction(&trace, id);
    action->OnExecute = [] { gProbeClockMs += 600; };
    queue.Add(action, false);
  }
  // The budget is compared only between actions. The first one takes the clock from 1000 to 1600,
  // and 600 is over 500, so the run ends there. An action is never cut short, which is why the
  // result can exceed the budget.
  EXPECT_EQ(queue.RunFor(500), 600);
  EXPECT_EQ(trace, std::vector<int>{1});
  EXPECT_EQ(queue.Count(), 2);
  // Run has no budget and drains the other two, although they take 1200 ms on this clock.
  queue.Run();
  EXPECT_EQ(trace, (std::vector<int>{1, 2, 3}));
}

TEST(SyncActionsTest, ActionsAddedDuringARunRunInItAndAClearEmptiesTheQueueAfterIt) {
  TSyncActionsList queue;
  std::vector<int> trace;
  auto* first = new TProbeAction(&trace, 1);
  first->OnExecute = [&] { queue.Add(new TProbeAction(&trace, 2), false); };
  queue.Add(first, false);
  queue.Run();
  EXPECT_EQ(trace, (std::vector<int>{1, 2}));

  trace.clear();
  auto* clearing = new TProbeAction(&trace, 3);
  clearing->OnExecute = [&] {
    // The closure making this call belongs to the action being executed and is still used on the
    // next line, so Clear must not free that action before its Execute returns. Action 4, still
    // waiting, must not run.
    queue.Clear();
    queue.Run();  // a nested run does nothing
  };
  queue.Add(clearing, false);
  queue.Add(new TProbeAction(&trace, 4), false);
  queue.Run();
  EXPECT_EQ(trace, std::vector<int>{3});
  EXPECT_TRUE(queue.Empty());
  EXPECT_FALSE(queue.IsRunning());
}

TEST(SyncActionsTest, ResetWaitsForTheRunAtStop) {
  TEngineTestScope scope;
  TMacroBlock root(nullptr, "root", false);
  TBlock* block = new TBlock(&root, "A");
  AttachTestModel(*block);
  std::vector<int32_t> modes;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) {
    modes.push_back(mode);
    return 0;
  };
  SyncActions().Add(new TSyncResetCalc(block), true);
  SyncActions().Run();
  SyncActions().Run();
  EXPECT_TRUE(modes.empty());
  // Ordinary runs neither execute the reset nor lose it, and they end although the queue is not
  // empty.
  EXPECT_EQ(SyncActions().Count(), 1);
  SyncActions().RunAtStop();
  EXPECT_EQ(modes, std::vector<int32_t>{12});
  EXPECT_TRUE(SyncActions().Empty());
}

TEST(SyncActionsTest, ThreadsAddWhileTheMainThreadRunsTheQueue) {
  TSyncActionsList queue;
  constexpr int kThreads = 4;
  constexpr int kPerThread = 2000;
  std::atomic<int> executed{0};
  std::atomic<int> finished{0};
  class TCountingAction : public TSyncAction {
   public:
    explicit TCountingAction(std::atomic<int>* counter) : counter_(counter) {}
    bool Execute(bool) override {
      counter_->fetch_add(1);
      return true;
    }

   private:
    std::atomic<int>* counter_;
  };
  std::vector<std::thread> adders;
  for (int t = 0; t < kThreads; ++t) {
    adders.emplace_back([&] {
      for (int i = 0; i < kPerThread; ++i) queue.Add(new TCountingAction(&executed), false);
      finished.fetch_add(1);
    });
  }
  while (finished.load() < kThreads) queue.Run();
  // A thread can add its last actions after the final Run in the loop has returned and before the
  // loop sees it as finished. Only the run after the joins is sure to find everything.
  for (std::thread& t : adders) t.join();
  queue.Run();
  // The exact total, 4 * 2000 = 8000, shows that no action was lost and none ran twice.
  EXPECT_EQ(executed.load(), kThreads * kPerThread);
  EXPECT_TRUE(queue.Empty());
}

TEST(SyncActionsTest, TheRequestRunsTheQueueUnderTheLockThenTheDelayedCalls) {
  TEngineTestScope scope;
  // Without a lock the count stays 0, and the probes below would record their negative values.
  SB_Create();
  class TTracingDelayedCalls : public TDelayedCallsRunner {
   public:
    explicit TTracingDelayedCalls(std::vector<int>* trace) : trace_(trace) {}
    bool Pending() const override { return true; }
    bool Running() const override { return false; }
    void SetRunning(bool) override {}
    // 100 means the lock was held exactly once during the delayed calls; -100 stands for any other
    // count.
    void Run() override { trace_->push_back(SB_LockCount() == 1 ? 100 : -100); }

   private:
    std::vector<int>* trace_;
  };
  std::vector<int> trace;
  TTracingDelayedCalls calls(&trace);
  const TInstallScope installedRunner(InstallDelayedCallsRunner, &calls);
  auto* action = new TProbeAction(&trace, 1);
  action->OnExecute = [&trace] {
    trace.push_back(SB_LockCount() == 1 && SB_LockerThreadId() == EngineThreadId() ? 10 : -10);
  };
  SyncActions().Add(action, false);
  RunSyncActionsRequest(false);
  EXPECT_EQ(trace, (std::vector<int>{1, 10, 100}));
  EXPECT_EQ(SB_LockCount(), 0);
  EXPECT_EQ(scope.Host.SyncSignals, 0);
  RunSyncActionsRequest(true);
  // The signal comes even though the queue was empty this time; the argument decides it, not the
  // work done.
  EXPECT_EQ(scope.Host.SyncSignals, 1);
  // An action that throws: the exception passes on, yet the lock is released
  // and the waiting thread woken.
  auto* failing = new TProbeAction(&trace, 2);
  failing->OnExecute = [] { throw std::runtime_error("action failed"); };
  SyncActions().Add(failing, false);
  EXPECT_THROW(RunSyncActionsRequest(true), std::runtime_error);
  EXPECT_EQ(SB_LockCount(), 0);
  EXPECT_EQ(scope.Host.SyncSignals, 2);
  // This queue is shared between tests, so nothing the failed run may have left in it can reach
  // the next test with a pointer to this local trace.
  SyncActions().Clear();
  SB_Destroy();
}

TEST(SyncActionsTest, ADeferredMessageBoxShowsOnlyAnOkButton) {
  TEngineTestScope scope;
  ShownBoxes().clear();
  SetMessageBoxPresenter(&RecordingQueueBox);
  const QString caption = QStringLiteral("Модель");
  EXPECT_TRUE(SyncActions().Add(new TSyncShowMessage(&caption, "x", 0x20 | 4, false), true));
  EXPECT_FALSE(SyncActions().Add(new TSyncShowMessage(&caption, "x", 0x20 | 4, false), true));
  // The caption is part of the comparison: the same text and flags without a caption make a
  // separate message.
  EXPECT_TRUE(SyncActions().Add(new TSyncShowMessage(nullptr, "x", 0x20 | 4, false), true));
  SyncActions().Run();
  SetMessageBoxPresenter(nullptr);
  ASSERT_EQ(ShownBoxes().size(), 2u);
  EXPECT_EQ(ShownBoxes()[0].Text, "x");
  EXPECT_EQ(ShownBoxes()[0].Caption, caption);
  // Queued with 0x24 and shown with 0x20: the 4 is removed and the rest of the flags is kept.
  EXPECT_EQ(ShownBoxes()[0].Flags, 0x20);
  EXPECT_NE(ShownBoxes()[1].Caption, caption) << "no caption: the main window's title";
}

TEST(SyncActionsTest, LinkToMovesAnActionToTheNewestEndOfAnotherQueue) {
  std::vector<int> trace;
  TSyncActionsList first, second;
  auto* moved = new TProbeAction(&trace, 1);
  first.Add(moved, false);
  first.Add(new TProbeAction(&trace, 2), false);
  second.Add(new TProbeAction(&trace, 3), false);

  // The first queue goes from {1, 2} to {2} and the second from {3} to {3, 1}. The action's List
  // must follow, since a later LinkTo has to leave the right queue.
  moved->LinkTo(&second);
  EXPECT_EQ(first.Count(), 1);
  EXPECT_EQ(second.Count(), 2);
  EXPECT_EQ(moved->List, &second);
  second.Run();
  EXPECT_EQ(trace, (std::vector<int>{3, 1}));  // it went behind the one waiting there

  // Without a queue it only leaves the one it is in (and is then the caller's).
  auto* loose = new TProbeAction(&trace, 4);
  first.Add(loose, false);
  loose->LinkTo(nullptr);
  EXPECT_EQ(loose->List, nullptr);
  EXPECT_EQ(first.Count(), 1);
  delete loose;
  trace.clear();
  // The queue has by now lost its oldest entry and then its newest one, and the action between
  // them must still be reachable.
  first.Run();
  EXPECT_EQ(trace, (std::vector<int>{2}));
}
