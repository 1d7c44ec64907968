#include "shell/command_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Records what the commands do; the calculation and modal state are set by
// the test.
class TRecordingQueueHost : public TCommandQueueHost {
 public:
  // Posted from any thread that queues a command, as the program's own host
  // posts its window message.
  std::atomic<int> Posts{0};
  std::atomic<intptr_t> LastW{0}, LastL{0};
  bool Running = false;
  bool StopRequested = false;
  bool Calc = false;
  bool ModalWait = false;
  int32_t Modal = 0;
  int ModalOpenPasses = 0;  // CloseActiveModalWindow reports a modal window this often
  std::vector<std::string> Log;
  TCommandQueue* Queue = nullptr;
  // What a load does to the queue (a load that closes the scheme empties
  // it; a model may queue a command while the new scheme loads).
  bool LoadClearsQueue = false;
  bool LoadQueuesCommand = false;

  void PostQueueMessage(intptr_t w, intptr_t l) override {
    ++Posts;
    LastW = w;
    LastL = l;
  }
  bool CalcIsRunning() override { return Running; }
  void RequestCalcStop() override { StopRequested = true; }
  bool EnableEdit() override { return true; }
  bool CalcMode() override { return Calc; }
  bool ModalWaitPending() override { return ModalWait; }
  int32_t ModalCount() override { return Modal; }
  bool CloseActiveModalWindow() override {
    if (ModalOpenPasses <= 0) return true;
    --ModalOpenPasses;
    Log.push_back("close-modal");
    return false;
  }
  void SetModalWaitPending(bool pending) override { ModalWait = pending; }
  void ReorderBlock(int32_t mode, const std::string& a, const std::string& b) override {
    Log.push_back("reorder " + std::to_string(mode) + " " + a + " " + b);
  }
  void StartCalc() override { Log.push_back("start"); }
  void LoadScheme(const std::string& file, bool asTemplate, const std::string& extra,
                  int32_t options) override {
    Log.push_back(std::string(asTemplate ? "template " : "load ") + file);
    if (LoadClearsQueue) Queue->ClearCommandQueue();
    if (LoadQueuesCommand) Queue->QueueCommand(cqMessageBox, 0, "after load");
  }
  void SaveScheme(const std::string& file, int32_t) override { Log.push_back("save " + file); }
  void ShowMessageBox(const std::string& text, const std::string&, int32_t) override {
    Log.push_back("box " + text);
  }
  void EnterEditMode() override { Log.push_back("edit"); }
  void EnterCalcMode() override { Log.push_back("calc"); }
  void ResetCalc() override { Log.push_back("reset"); }
  void RefreshModelWindows(int32_t, const std::string& name) override {
    Log.push_back("refresh " + name);
  }
  void CompileFromQueue(const TCmdQueueItem& item) override {
    Log.push_back("compile " + item.Text2);
  }
  void ExecToolModuleDelayed(int32_t, const std::string& f, const std::string&,
                             const std::string&) override {
    Log.push_back("tool " + f);
  }
  void CloseMainWindow() override { Log.push_back("close"); }
  void CloseModalWindowsThenResume() override { Log.push_back("close-modals"); }
  void DelayedBlockCommand(int32_t n, const std::string& name, const std::string&) override {
    Log.push_back("block " + name);
  }
};

struct TQueueFixture : ::testing::Test {
  TRecordingQueueHost Host;
  TCommandQueue Queue{&Host};
  TQueueFixture() { Host.Queue = &Queue; }
  // Delivers queue messages until nothing more is posted (at most `limit`).
  void Drain(int limit = 100) {
    for (int i = 0; i < limit && Queue.Count() > 0; ++i) {
      const int posts = Host.Posts;
      Queue.ProcessCommandQueue(Host.LastW, Host.LastL);
      if (Host.Posts == posts) break;
    }
  }
};

TEST_F(TQueueFixture, Utf8TextsAreQueuedAsTextsAndNullsAsEmptyTexts) {
  const struct {
    const char* first;
    const char* second;
    const char* logged;
  } cases[] = {{"A", "B", "reorder 2 A B"},
               {nullptr, "B", "reorder 2  B"},
               {"Блок", nullptr, "reorder 2 Блок "},
               {nullptr, nullptr, "reorder 2  "}};
  for (const auto& c : cases) {
    Host.Log.clear();
    const int posts = Host.Posts;
    Queue.QueueCommandUtf8(cqReorderBlock, 2, c.first, c.second, nullptr);
    EXPECT_EQ(Host.Posts, posts + 1);
    Drain();
    EXPECT_EQ(Host.Log, std::vector<std::string>({c.logged}));
  }
}

TEST_F(TQueueFixture, HoldsNestAndOnlyTheLastReleasePostsTheQueueMessage) {
  Queue.EnableCommandQueue(false);
  Queue.EnableCommandQueue(false);
  Queue.QueueCommand(cqMessageBox, 0, "x");
  EXPECT_EQ(Host.Posts, 0);  // held: queueing does not prod
  Queue.EnableCommandQueue(true);
  EXPECT_EQ(Host.Posts, 0);
  Queue.ProcessCommandQueue(0, 0);
  EXPECT_TRUE(Host.Log.empty());  // still held once
  Queue.EnableCommandQueue(true);
  EXPECT_EQ(Host.Posts, 1);
  EXPECT_TRUE(Queue.Enabled());
  Queue.ProcessCommandQueue(0, 0);
  EXPECT_EQ(Host.Log, std::vector<std::string>({"box x"}));
}

TEST_F(TQueueFixture, EnablingAnEnabledQueueResetsTheHoldsAndStillPosts) {
  Queue.EnableCommandQueue(true);
  EXPECT_EQ(Host.Posts, 1);
  EXPECT_EQ(Queue.DisableCount(), 0);
  EXPECT_TRUE(Queue.Enabled());
}

TEST_F(TQueueFixture, CommandsThatNeedTheCalculationStoppedWaitForTheStop) {
  Host.Running = true;
  Queue.QueueCommand(cqResetCalc, 0);
  Queue.ProcessCommandQueue(0, 0);
  EXPECT_TRUE(Host.StopRequested);
  EXPECT_TRUE(Host.Log.empty());
  EXPECT_EQ(Queue.Kinds(), std::deque<int32_t>({cqResetCalc}));
  Host.Running = false;
  Queue.ProcessCommandQueue(0, 0);
  EXPECT_EQ(Host.Log, std::vector<std::string>({"reset"}));
  EXPECT_EQ(Queue.Count(), 0u);
}

TEST_F(TQueueFixture, CommandsThatDoNotWaitAreRemovedWhileRunning) {
  // Start while running does nothing; unknown kinds do nothing; all go.
  Host.Running = true;
  for (int32_t kind : {int32_t(cqStartCalc), 14, -2}) Queue.QueueCommand(kind, 0);
  Drain();
  EXPECT_TRUE(Host.Log.empty());
  EXPECT_FALSE(Host.StopRequested);
  EXPECT_EQ(Queue.Count(), 0u);
}

TEST_F(TQueueFixture, ACompilationQueuedWhileRunningStopsCompilesAndStartsAgain) {
  Host.Running = true;
  Queue.QueueCommand(cqCompile, 0, "lib\nfn", "model");
  Queue.ProcessCommandQueue(0, 0);
  EXPECT_TRUE(Host.StopRequested);
  Host.Running = false;
  Queue.ProcessCommandQueue(0, 0);
  EXPECT_EQ(Host.Log, std::vector<std::string>({"compile model", "start"}));
}

TEST_F(TQueueFixture, EnteringCalculationModeCompilesEveryQueuedCompilationAtOnce) {
  Queue.QueueCommand(cqEditMode, 0);
  Queue.QueueCommand(cqCompile, 0, "m", "first");
  Queue.QueueCommand(cqLoadScheme, 0, "a.zpx");
  Queue.QueueCommand(cqCompile, 0, "m", "second");
  Queue.RunQueuedCompilations();
  EXPECT_EQ(Host.Log, std::vector<std::string>({"compile first", "compile second"}));
  EXPECT_EQ(Queue.Kinds(), std::deque<int32_t>({cqEditMode, cqLoadScheme}));
}

TEST_F(TQueueFixture, ALoadWaitsForModalWindowsAndASettlingDelay) {
  Host.ModalOpenPasses = 2;
  Queue.QueueCommand(cqLoadScheme, 0, "a.zpx");
  Drain();
  // Two passes asked the open window to close, then ten passes settled.
  EXPECT_EQ(std::count(Host.Log.begin(), Host.Log.end(), "close-modal"), 2);
  EXPECT_EQ(Host.Log.back(), "load a.zpx");
  EXPECT_FALSE(Host.ModalWait);
  EXPECT_EQ(Queue.Count(), 0u);
}

TEST_F(TQueueFixture, ALoadWithNoModalWindowLoadsAtOnce) {
  Queue.QueueCommand(cqLoadTemplate, 1, "t.zpx");
  Queue.ProcessCommandQueue(0, 0);
  EXPECT_EQ(Host.Log, std::vector<std::string>({"template t.zpx"}));
}

TEST_F(TQueueFixture, AnotherOperationsModalWaitPausesTheQueue) {
  Host.ModalWait = true;
  Queue.QueueCommand(cqMessageBox, 0, "x");
  Queue.ProcessCommandQueue(0, 0);
  EXPECT_TRUE(Host.Log.empty());
}

// A load that closes the scheme empties the queue, the command it ran
// included; a command a model queued during the load must survive.
TEST_F(TQueueFixture, ACommandQueuedDuringALoadThatEmptiedTheQueueStays) {
  Host.LoadClearsQueue = true;
  Host.LoadQueuesCommand = true;
  Queue.QueueCommand(cqLoadScheme, 0, "a.zpx");
  Queue.ProcessCommandQueue(0, 0);
  EXPECT_EQ(Queue.Kinds(), std::deque<int32_t>({cqMessageBox}));
  Queue.ProcessCommandQueue(0, 0);
  EXPECT_EQ(Host.Log, std::vector<std::string>({"load a.zpx", "box after load"}));
}

TEST_F(TQueueFixture, CommandsFromOtherThreadsAllRunInTheirOrderPerThread) {
  constexpr int kThreads = 4;
  constexpr int kPerThread = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([this, t] {
      for (int i = 0; i < kPerThread; ++i)
        Queue.QueueCommand(cqMessageBox, 0, std::to_string(t) + ":" + std::to_string(i));
    });
  // The main thread runs commands while the others still add.
  while (Queue.Count() < size_t(kThreads * kPerThread) || Queue.Count() > 0) {
    Queue.ProcessCommandQueue(0, 0);
    if (Host.Log.size() == size_t(kThreads * kPerThread)) break;
  }
  for (std::thread& t : threads) t.join();
  Drain(kThreads * kPerThread);
  ASSERT_EQ(Host.Log.size(), size_t(kThreads * kPerThread));
  // Every command queued on an enabled queue posted the queue message.
  EXPECT_GE(Host.Posts, kThreads * kPerThread);
  std::vector<int> next(kThreads, 0);
  for (const std::string& line : Host.Log) {
    const int t = line[4] - '0';
    const int i = std::stoi(line.substr(6));
    EXPECT_EQ(i, next[t]) << line;
    next[t] = i + 1;
  }
}

TEST(ReorderReference, PositionOfTheBlockPlacedAfter) {
  struct Case {
    int32_t mode, self, last, reference, expected;
  } cases[] = {
      {0, 2, 4, 1, -1},  // none: to the front
      {1, 2, 4, 1, 4},   // after the last
      {2, 2, 4, 1, 1},   // after the reference
      {2, 2, 4, -1, 2},  // reference not found: nothing moves
      {3, 2, 4, 3, 2},   // before the reference, which is itself
      {3, 4, 4, 2, 1},   // the block drawn before the reference
      {3, 2, 4, 0, -1},  // the reference is the first: to the front
      {3, 2, 4, -1, 2},
      {7, 2, 4, 1, 2},   // unknown mode: nothing moves
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReorderReferencePosition(c.mode, c.self, c.last, c.reference), c.expected)
        << c.mode << " " << c.reference;
}

}  // namespace
