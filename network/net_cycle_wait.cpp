#include "network/net_cycle_wait.h"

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
  // One action waits in the main thread's queue at a time; armed again
  // while it runs, it stays for the queue's next run (never the same run,
  // which would reach an action queued anew during it).
  std::atomic<bool> ActionQueued{false};
  bool InAction = false;
  bool WantedAgain = false;

  void Fire() {
    if (OnCycle) OnCycle();
  }
};

namespace {

// Run by the main thread between two cycles of its own loop (or once the
// calculation stopped): the wait's call is made from here, where a timer's
// call could be made too.
class TNetCycleAction : public TSyncAction {
 public:
  explicit TNetCycleAction(std::weak_ptr<TNetCycleWait::TState> state) : State_(std::move(state)) {}
  ~TNetCycleAction() override {
    if (auto state = State_.lock()) state->ActionQueued.store(false);
  }
  bool Execute(bool) override {
    auto state = State_.lock();
    if (!state) return true;
    state->InAction = true;
    state->WantedAgain = false;
    state->Fire();
    state->InAction = false;
    return !state->WantedAgain;
  }

 private:
  std::weak_ptr<TNetCycleWait::TState> State_;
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

void TNetCycleWait::Arm() {
  if (!State_->Context || !Timer_) return;
  if (!Timer_->isActive()) Timer_->start();
  // A calculation thread runs its cycles without the queue: the timer
  // alone looks then.
  if (!CalcIsRunning() || RunThreadActive()) return;
  if (State_->InAction) {
    State_->WantedAgain = true;
    return;
  }
  if (State_->ActionQueued.exchange(true)) return;
  SyncActions().Add(new TNetCycleAction(State_), false);
}
