// The main-thread action queue under load from other threads: calculation
// and model threads add actions (merged and plain) and report deleted
// blocks while the main thread runs the queue in all three ways. Every
// action runs on the main thread only, at most once, and every action is
// freed exactly once. Built on the queue alone, so that it also runs under
// ThreadSanitizer without the rest of the engine.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "execution/sync_actions.h"

namespace {

struct TThreadedQueueCounters {
  std::atomic<int> Created{0};
  std::atomic<int> Freed{0};
  std::atomic<int> Executed{0};
  std::atomic<int> OffMainThread{0};
  std::thread::id MainThread;
};

// Refers to a "block" by address; equal when it carries the same key.
class TThreadedProbeAction : public TSyncAction {
 public:
  TThreadedProbeAction(TThreadedQueueCounters* counters, const TBlock* block, int key)
      : counters_(counters), block_(block), key_(key) {
    counters_->Created.fetch_add(1);
  }
  ~TThreadedProbeAction() override { counters_->Freed.fetch_add(1); }
  bool Execute(bool) override {
    if (std::this_thread::get_id() != counters_->MainThread) counters_->OffMainThread.fetch_add(1);
    counters_->Executed.fetch_add(1);
    ++runs_;
    return true;
  }
  bool SameAs(const TSyncAction& other) const override {
    return static_cast<const TThreadedProbeAction&>(other).key_ == key_;
  }
  int32_t KindId() const override { return 1000; }
  bool RefersToBlock(const TBlock* block) const override { return block == block_; }

 private:
  TThreadedQueueCounters* counters_;
  const TBlock* block_;
  int key_;
  int runs_ = 0;
};

}  // namespace

TEST(SyncActionsThreads, ModelThreadsAddAndCancelWhileTheMainThreadRuns) {
  TThreadedQueueCounters counters;
  counters.MainThread = std::this_thread::get_id();
  {
    TSyncActionsList queue;
    constexpr int kThreads = 4;
    constexpr int kPerThread = 3000;
    std::atomic<int> finished{0};
    std::vector<char> blocks(kThreads * kPerThread);  // addresses that stand for blocks
    std::vector<std::thread> models;
    for (int t = 0; t < kThreads; ++t) {
      models.emplace_back([&, t] {
        for (int i = 0; i < kPerThread; ++i) {
          auto* block = reinterpret_cast<const TBlock*>(&blocks[size_t(t * kPerThread + i)]);
          // Every third action merges with a queued equal one (few keys).
          const bool merged = i % 3 == 0;
          queue.Add(new TThreadedProbeAction(&counters, block, merged ? i % 7 : -1 - (t * kPerThread + i)),
                    merged);
          if (i % 5 == 0) queue.BlockDeleted(block);
          if (i % 97 == 0) (void)queue.Count();
        }
        finished.fetch_add(1);
      });
    }
    int round = 0;
    while (finished.load() < kThreads) {
      switch (round++ % 3) {
        case 0: queue.Run(); break;
        case 1: queue.RunFor(0.05); break;
        default: queue.RunAtStop(); break;
      }
    }
    for (std::thread& m : models) m.join();
    queue.Run();
    EXPECT_TRUE(queue.Empty());
    EXPECT_EQ(queue.Count(), 0);
  }
  EXPECT_EQ(counters.OffMainThread.load(), 0);
  EXPECT_GT(counters.Executed.load(), 0);
  EXPECT_LE(counters.Executed.load(), counters.Created.load());
  EXPECT_EQ(counters.Freed.load(), counters.Created.load());
}
