// Window work asked for off the main thread: it waits for the main thread,
// keeps its order, needs one waiting refresh per owner, and goes with its
// owner.

#include "execution/main_thread_window_work.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "execution/engine_host.h"
#include "run_test_support.h"

namespace {

struct TWorkLog {
  std::vector<std::string> Runs;
  bool OffMain = false;
  std::function<void()> Note(const std::string& name) {
    return [this, name] {
      Runs.push_back(name);
      if (!OnEngineMainThread()) OffMain = true;
    };
  }
};

TEST(MainThreadWindowWork, OnTheMainThreadItRunsAtOnce) {
  TRunScope s;
  TWorkLog log;
  int owner = 0;
  RunWindowWorkOnMainThread(&owner, log.Note("now"));
  RunWindowWorkOnMainThread(&owner, log.Note("refresh"), true);
  RunWindowWorkOnMainThread(&owner, log.Note("refresh"), true);
  EXPECT_EQ(log.Runs, (std::vector<std::string>{"now", "refresh", "refresh"}));
  EXPECT_TRUE(SyncActions().Empty());
}

TEST(MainThreadWindowWork, FromAnotherThreadItWaitsForTheMainThreadInOrder) {
  TRunScope s;
  TWorkLog log;
  int panel = 0, bar = 0, gone = 0;
  std::thread model([&] {
    RunWindowWorkOnMainThread(&panel, log.Note("open panel"));
    // The model moves its panel every step: one placement waits.
    RunWindowWorkOnMainThread(&panel, log.Note("place panel"), true);
    RunWindowWorkOnMainThread(&panel, log.Note("place panel"), true);
    RunWindowWorkOnMainThread(&bar, log.Note("show bar"));
    // A bar's refresh is not the panel's.
    RunWindowWorkOnMainThread(&bar, log.Note("refresh bar"), true);
    RunWindowWorkOnMainThread(&panel, log.Note("place panel"), true);
    // Hidden after the waiting placement: a placement after that is new.
    RunWindowWorkOnMainThread(&panel, log.Note("close panel"));
    RunWindowWorkOnMainThread(&panel, log.Note("place panel"), true);
    RunWindowWorkOnMainThread(&gone, log.Note("deleted object's work"));
    ForgetWindowWorkOf(&gone);
  });
  model.join();
  EXPECT_TRUE(log.Runs.empty());
  ASSERT_TRUE(WaitUntil([&] { return SyncActions().Empty(); }));
  EXPECT_EQ(log.Runs, (std::vector<std::string>{"open panel", "place panel", "show bar",
                                                "refresh bar", "close panel", "place panel"}));
  EXPECT_FALSE(log.OffMain);
}

}  // namespace
