#include "network/net_cycle_wait.h"

#include <QMetaObject>
#include <QPointer>
#include <QTimer>

#include <atomic>

#include "execution/calc_loop.h"
#include "execution/calc_run_state.h"
#include "execution/run_thread.h"
#include "execution/sync_actions.h"

TNetCycleMark TNetCycleMark::Now() {
  TNetCycleMark mark;
  if (!CalcIsRunning()) return mark;
  const TCalcRunState& run = CalcRun();
  mark.Marked_ = true;
  mark.Count_ = run.CycleCount.load();
  mark.Parity_ = run.CycleParity.load();
  return mark;
}

bool TNetCycleMark::Passed() const {
  if (!Marked_ || !CalcIsRunning()) return true;
  const TCalcRunState& run = CalcRun();
  if (run.CycleParity.load() != Parity_) return true;
  // A thread counts its cycle once it has let the scheme go, so one step of
  // the counter may still be the cycle before the mark. A counter below the
  // mark belongs to a new run; a negative one has stopped counting.
  const int32_t count = run.CycleCount.load();
  if (count < 0 || Count_ < 0) return false;
  return count < Count_ || count - Count_ >= 2;
}

struct TNetCycleWait::TState {
  std::function<void()> OnCycle;
  QPointer<QObject> Context;
  // One action waits in the main thread's queue at a time.
  std::atomic<bool> ActionQueued{false};

  void Fire() {
    if (OnCycle) OnCycle();
  }
};

namespace {

// Run by the main thread right after a cycle of its own loop (or once the
// calculation stopped): the wait's call is posted from here, never made
// inside the queue's run.
class TNetCycleAction : public TSyncAction {
 public:
  TNetCycleAction(std::weak_ptr<std::atomic<bool>> queued, std::function<void()> post)
      : Queued_(std::move(queued)), Post_(std::move(post)) {}
  ~TNetCycleAction() override {
    if (auto queued = Queued_.lock()) queued->store(false);
  }
  bool Execute(bool) override {
    if (auto queued = Queued_.lock()) {
      queued->store(false);
      Post_();
    }
    return true;
  }

 private:
  std::weak_ptr<std::atomic<bool>> Queued_;
  std::function<void()> Post_;
};

}  // namespace

TNetCycleWait::TNetCycleWait(QObject* context, std::function<void()> onCycle)
    : State_(std::make_shared<TState>()) {
  State_->OnCycle = std::move(onCycle);
  State_->Context = context;
  Timer_ = new QTimer(context);
  Timer_->setSingleShot(true);
  Timer_->setTimerType(Qt::PreciseTimer);
  Timer_->setInterval(kFallbackMs);
  const std::weak_ptr<TState> state = State_;
  QObject::connect(Timer_, &QTimer::timeout, context, [state] {
    if (auto s = state.lock()) s->Fire();
  });
}

TNetCycleWait::~TNetCycleWait() {
  State_->OnCycle = nullptr;
  if (Timer_) Timer_->stop();
}

bool TNetCycleWait::Armed() const {
  return (Timer_ && Timer_->isActive()) || State_->ActionQueued.load();
}

void TNetCycleWait::Arm() {
  if (!State_->Context || !Timer_) return;
  if (!Timer_->isActive()) Timer_->start();
  // A calculation thread runs its cycles without the queue: the timer
  // alone looks then.
  if (!CalcIsRunning() || RunThreadActive() || State_->ActionQueued.exchange(true)) return;
  const std::weak_ptr<TState> state = State_;
  const std::shared_ptr<std::atomic<bool>> queued(State_, &State_->ActionQueued);
  SyncActions().Add(new TNetCycleAction(queued,
                                        [state] {
                                          auto s = state.lock();
                                          if (!s || !s->Context) return;
                                          QMetaObject::invokeMethod(
                                              s->Context.data(),
                                              [state] {
                                                if (auto t = state.lock()) t->Fire();
                                              },
                                              Qt::QueuedConnection);
                                        }),
                    false);
}
