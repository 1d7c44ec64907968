/*
 * Runs operations on a real TActionThread and watches what reaches the main thread. The operation
 * logs into the thread's own Logger, which passes lines on to the main log at intervals. When the
 * work ends, Finished runs on the main thread, and the fake host receives the operation and the
 * copier and quits the event loop that Run is waiting in. The operation is deleted before Run
 * returns, so it leaves its results in a TRecord owned by the test. The host has to be set, and a
 * replaced TickSource put in place, before the thread starts.
 */
#include "tests/tools/uninstaller/fake_operation_host.h"
#include "tools/uninstaller/action_thread.h"

#include <QEventLoop>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>

#include "tools/uninstaller/general_thread_operation.h"
#include "tools/uninstaller/global_params.h"
#include "tools/uninstaller/operation_host.h"
#include "tools/uninstaller/zpx_copy_interface.h"

namespace uninstaller {
namespace {

// The main window's log: keeps what it showed after every hand-over and
// may report a cancellation as the window's log does.
class TMainLog : public TStringListLogger {
 public:
  // Shown grows before the callback runs, so the count it gets includes the present hand-over,
  // starting at 1. Once Cancelled is set this returns false, which is how the worker's log calls
  // learn of the stop.
  bool LinesChanged(int32_t) override {
    Shown.append(Lines.join(u'|'));
    if (OnHandOver) OnHandOver(static_cast<int>(Shown.size()));
    if (CancelAfter > 0 && Shown.size() >= CancelAfter) Cancelled = true;
    return !Cancelled;
  }
  QStringList Shown;
  // 0 means no cancellation; with 3, the third hand-over and those after it answer false.
  qsizetype CancelAfter = 0;
  std::function<void(int)> OnHandOver;
};

// An operation whose work is the test's.
class TScriptedOperation : public TGeneralThreadOperation {
 public:
  // The operation holds this by reference and writes to it up to its destructor, so the test must
  // keep it alive until Run returns.
  struct TRecord {
    bool Deleted = false;
    int FinishedCalls = 0;
    bool FinishedOnMainThread = false;
    TLogger* FinishedLog = nullptr;
    bool Stopped = false;
    bool ThreadSetWhileFinishing = false;
  };
  TScriptedOperation(TRecord& record, std::function<void(TScriptedOperation&, TLogger*)> work)
      : record_(record), work_(std::move(work)) {}
  ~TScriptedOperation() override { record_.Deleted = true; }
  void Execute(TLogger* logger) override { work_(*this, logger); }
  void Finished(TLogger* logger) override {
    ++record_.FinishedCalls;
    record_.FinishedOnMainThread = std::this_thread::get_id() == mainThread_;
    record_.FinishedLog = logger;
    record_.Stopped = Stopped;
    record_.ThreadSetWhileFinishing = Thread != nullptr;
  }
  bool HidesNeverShowOption() override { return Hides; }
  bool Hides = false;

 private:
  TRecord& record_;
  std::function<void(TScriptedOperation&, TLogger*)> work_;
  std::thread::id mainThread_ = std::this_thread::get_id();
};

class ActionThread : public ::testing::Test {
 protected:
  void SetUp() override { SetOperationHost(&host_); }
  void TearDown() override {
    SetOperationHost(nullptr);
    // One test switches this global setting off; restoring it keeps later tests independent of the
    // order.
    GlobalSettings.ElevatedCopierStartMessage = true;
  }
  // Starts the thread and runs the main thread's events until the
  // operation has finished.
  void Run(TActionThread* thread) {
    QEventLoop loop;
    // Set before Start so that OperationFinished finds a loop to quit, and cleared afterwards
    // because the loop is a local of this method.
    host_.Loop = &loop;
    thread->Start();
    loop.exec();
    host_.Loop = nullptr;
  }

  TFakeOperationHost host_;
};

TEST_F(ActionThread, LinesReachTheMainLogAtMostOncePerIntervalUnlessForced) {
  TMainLog main;
  main.AddLine(u'@', QStringLiteral("Title"), 0);
  // The worker's clock, starting just below the wrap-around of the counter.
  uint32_t now = 0;
  // Unsigned arithmetic wraps: t0 + 1000 is 488, yet 488 minus t0 is 1000 again, so a difference
  // still measures the interval.
  const uint32_t t0 = 0xFFFFFE00u;
  TScriptedOperation::TRecord record;
  auto* op = new TScriptedOperation(record, [&](TScriptedOperation&, TLogger* log) {
    now = t0;
    log->AddText(QStringLiteral("a"), 0);  // first call: at once
    now = t0 + 400;
    // Held back, as 400 and then 999 ticks are short of the interval; b goes out together with c
    // at 1000.
    log->AddText(QStringLiteral("b"), 0);
    now = t0 + 999;
    log->SetStepPosition(1, 0);
    log->IsCancelled();
    now = t0 + 1000;  // past the wrap-around
    log->AddText(QStringLiteral("c"), 0);
    now = t0 + 1100;
    // Comes 100 ticks after the last hand-over and still goes through, which is why the third
    // expected entry repeats the second.
    log->SetOverallMax(4);  // forced
    now = t0 + 1200;
    log->AddText(QStringLiteral("d"), 0);
    log->SetOverallPosition(1, 0);
    now = t0 + 1300;
    log->StartStatusText(true, nullptr);  // forced
    // e waits for the forced SetStepMax, and f, which no further call follows, is delivered when
    // the thread ends.
    log->AddText(QStringLiteral("e"), 0);
    log->SetStepMax(3);  // forced
    log->AddText(QStringLiteral("f"), 0);
  });
  auto* thread = new TActionThread(op, nullptr, &main);
  thread->Logger.TickSource = [&now] { return now; };
  Run(thread);

  const QStringList expected = {
      QStringLiteral("@Title|.a"),
      QStringLiteral("@Title|.a|.b|.c"),
      QStringLiteral("@Title|.a|.b|.c"),
      QStringLiteral("@Title|.a|.b|.c|.d"),
      QStringLiteral("@Title|.a|.b|.c|.d|.e"),
      QStringLiteral("@Title|.a|.b|.c|.d|.e|.f"),  // the end handler's
  };
  EXPECT_EQ(main.Shown, expected);
  EXPECT_TRUE(main.StatusOn);
  // Both bars end at their maximum.
  EXPECT_TRUE(main.OverallActive);
  EXPECT_EQ(main.OverallPosition, main.OverallMax);
  EXPECT_TRUE(main.StepActive);
  EXPECT_EQ(main.StepPosition, main.StepMax);
  EXPECT_EQ(host_.Finished, 1);
  EXPECT_FALSE(host_.RunningWhenFinished);
  EXPECT_FALSE(OperationRunning);
  EXPECT_EQ(TActionThread::Running(), nullptr);
  EXPECT_TRUE(record.Deleted);
  EXPECT_EQ(record.FinishedLog, &main);
  EXPECT_FALSE(record.Stopped);
}

TEST_F(ActionThread, AnExceptionInTheOperationStillFinishesItAndReturnsTheCopier) {
  TMainLog main;
  auto* copier = new TZpxCopyInterface();
  // Stands for a refusal left from an earlier run, which must be cleared before the operation
  // starts to work.
  copier->ElevationRefused = true;
  copier->RefusalText = QStringLiteral("old refusal");
  bool boundWhileRunning = false;
  bool refusalClearedWhileRunning = false;
  TScriptedOperation::TRecord record;
  auto* op = new TScriptedOperation(record, [&](TScriptedOperation& self, TLogger* log) {
    TZpxCopyInterface* c = self.Thread->GetCopier();
    // The given copier is used and bound to this thread: callback, callback data and cancel source
    // are in place while the operation works.
    boundWhileRunning = c == copier && c->ElevationCallback == ConfirmElevation &&
                        c->CallbackData == self.Thread && static_cast<bool>(c->Writer.CancelSource);
    refusalClearedWhileRunning = !c->ElevationRefused && c->RefusalText.isEmpty();
    log->SetOverallMax(5);
    log->SetStepMax(3);
    log->AddLine(u'.', QStringLiteral("before"), 0);  // within the interval: not yet handed over
    throw std::runtime_error("fails");
  });
  auto* thread = new TActionThread(op, copier, &main);
  // The clock stands still, so no interval runs out after the forced calls, and the line before
  // the throw can reach the main log only when the thread ends.
  uint32_t now = 5000;
  thread->Logger.TickSource = [&now] { return now; };
  Run(thread);

  EXPECT_TRUE(boundWhileRunning);
  EXPECT_TRUE(refusalClearedWhileRunning);
  ASSERT_FALSE(main.Lines.isEmpty());
  EXPECT_EQ(main.Lines.last(), QStringLiteral(".before"));
  EXPECT_EQ(main.OverallPosition, main.OverallMax);
  EXPECT_EQ(main.StepPosition, main.StepMax);
  EXPECT_EQ(record.FinishedCalls, 1);
  EXPECT_TRUE(record.FinishedOnMainThread);
  EXPECT_TRUE(record.ThreadSetWhileFinishing);
  EXPECT_TRUE(record.Deleted);
  EXPECT_EQ(host_.FinishedOperation, static_cast<TGeneralThreadOperation*>(op));
  // The host's unique_ptr owns the copier by now, so the test does not delete it.
  EXPECT_EQ(host_.Copier.get(), copier);
  EXPECT_FALSE(host_.CopierCallbackLeft);
}

TEST_F(ActionThread, WithoutMainLogOrCopierTheThreadMakesItsOwn) {
  TZpxCopyInterface* first = nullptr;
  TZpxCopyInterface* second = nullptr;
  TScriptedOperation::TRecord record;
  auto* op = new TScriptedOperation(record, [&](TScriptedOperation& self, TLogger* log) {
    first = self.Thread->GetCopier();
    second = self.Thread->GetCopier();
    log->AddLine(u'#', QStringLiteral("nobody sees this"), 0);
  });
  Run(new TActionThread(op, nullptr, nullptr));

  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(host_.Copier.get(), first);
  EXPECT_FALSE(host_.CopierCallbackLeft);
  EXPECT_EQ(record.FinishedCalls, 1);
  EXPECT_NE(record.FinishedLog, nullptr);
  EXPECT_FALSE(record.Stopped);
  EXPECT_TRUE(record.Deleted);
}

TEST_F(ActionThread, AThreadWithoutOperationHandsTheCopierBack) {
  auto* copier = new TZpxCopyInterface();
  Run(new TActionThread(nullptr, copier, nullptr));
  EXPECT_EQ(host_.Finished, 1);
  EXPECT_EQ(host_.FinishedOperation, nullptr);
  EXPECT_EQ(host_.Copier.get(), copier);
  EXPECT_FALSE(OperationRunning);
}

TEST_F(ActionThread, ElevationIsAskedOnTheMainThreadWithTheThreadsReason) {
  struct TCase {
    bool messageOn;
    bool hides;
    bool agree;
    int prompts;
    bool result;
    QString text;
  };
  // In the last row the start message is off: nobody is asked, the answer is true although Agree
  // is false, and the text stays as it was.
  const TCase cases[] = {
      {true, false, true, 1, true, QString()},
      {true, true, false, 1, false, QStringLiteral("refused")},
      {false, false, false, 0, true, QStringLiteral("untouched")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.prompts * 10 + c.hides);
    GlobalSettings.ElevatedCopierStartMessage = c.messageOn;
    host_.Agree = c.agree;
    host_.Prompts = 0;
    bool result = !c.result;
    QString text = QStringLiteral("untouched");
    bool nullContext = false;
    TScriptedOperation::TRecord record;
    auto* op = new TScriptedOperation(record, [&](TScriptedOperation& self, TLogger*) {
      self.Thread->ElevationReason = 3;
      // The host must receive the thread's reason 3, not the 7 passed here.
      result = ConfirmElevation(self.Thread, 7, &text);
      // Without a thread as context the answer is true, no prompt is shown and a null text is
      // accepted.
      nullContext = ConfirmElevation(nullptr, 7, nullptr);
    });
    op->Hides = c.hides;
    Run(new TActionThread(op, nullptr, nullptr));
    EXPECT_EQ(host_.Prompts, c.prompts);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(text, c.text);
    EXPECT_TRUE(nullContext);
    if (c.prompts > 0) {
      EXPECT_EQ(host_.PromptReason, 3);
      EXPECT_EQ(host_.PromptOfferedNeverShow, !c.hides);
      // The worker asks, but the prompt runs on the main thread and the worker waits for its
      // answer.
      EXPECT_TRUE(host_.PromptOnMainThread);
    }
  }
}

TEST_F(ActionThread, ARefusedElevationIsNotAskedAgainWithinTheRun) {
  host_.Agree = false;
  QString firstText;
  QString secondText;
  bool first = true;
  bool second = true;
  TScriptedOperation::TRecord record;
  auto* op = new TScriptedOperation(record, [&](TScriptedOperation& self, TLogger*) {
    TZpxCopyInterface* c = self.Thread->GetCopier();
    first = c->EnsureCopier(true, true, 1, &firstText);
    // Answered from the remembered refusal, with the same text and no second prompt.
    second = c->EnsureCopier(true, true, 1, &secondText);
  });
  Run(new TActionThread(op, nullptr, nullptr));
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_EQ(host_.Prompts, 1);
  EXPECT_EQ(firstText, QStringLiteral("refused"));
  EXPECT_EQ(secondText, firstText);
  // Handed back to the window with the refusal forgotten.
  ASSERT_TRUE(host_.Copier);
  EXPECT_FALSE(host_.Copier->ElevationRefused);
}

// The window can stop a running operation: through the thread (the close
// request) or through its log (a stop control); a copier wait ends too.
TEST_F(ActionThread, ACancelledOperationStopsAtItsNextLogCall) {
  for (const bool throughThread : {true, false}) {
    SCOPED_TRACE(throughThread);
    TMainLog main;
    bool runningSeen = false;
    if (throughThread) {
      main.OnHandOver = [&](int count) {
        runningSeen = OperationRunning && TActionThread::Running() != nullptr;
        // Asks for the stop from inside the third hand-over; in the other round CancelAfter makes
        // LinesChanged answer false at the same point.
        if (count == 3) CancelRunningOperation();
      };
    } else {
      main.CancelAfter = 3;
    }
    uint32_t now = 0;
    int written = 0;
    bool copierCancelledBefore = true;
    bool copierCancelledAfter = false;
    TScriptedOperation::TRecord record;
    auto* op = new TScriptedOperation(record, [&](TScriptedOperation& self, TLogger* log) {
      TZpxCopyInterface* c = self.Thread->GetCopier();
      copierCancelledBefore = c->Writer.CancelSource();
      // Every line a second later: every line is handed over.
      while (written < 1000) {
        now += 1000;
        ++written;
        // The answer false ends the loop. The bound of 1000 ends a run in which the stop does not
        // arrive, and the check of the written count then fails.
        if (!log->AddText(QStringLiteral("line"), 0)) break;
      }
      copierCancelledAfter = c->Writer.CancelSource();
      // Logged after the stop, yet it must still reach the main log as its last line.
      log->AddLine(u'!', QStringLiteral("stopped"), 0);
    });
    auto* thread = new TActionThread(op, nullptr, &main);
    thread->Logger.TickSource = [&now] { return now; };
    Run(thread);

    if (throughThread) {
      EXPECT_TRUE(runningSeen);
    }
    // The cancellation came back with the third hand-over's answer or at
    // the next call.
    EXPECT_LE(written, 4);
    EXPECT_FALSE(copierCancelledBefore);
    EXPECT_TRUE(copierCancelledAfter);
    EXPECT_TRUE(record.Stopped);
    EXPECT_EQ(main.Lines.last(), QStringLiteral("!stopped"));
    EXPECT_TRUE(main.HasWarnings);
    EXPECT_FALSE(OperationRunning);
  }
}

}  // namespace
}  // namespace uninstaller
