// The action queue: a doubly linked list from the oldest to the newest
// action, run from the oldest.

#include "execution/sync_actions.h"

#include <chrono>

#include "scheme/macro_block.h"
#include "scheme/scheme_object_listeners.h"

namespace {

double SyncActionsSteadyNowMs() {
  using namespace std::chrono;
  // The steady clock does not jump when the system time is set, so the differences RunQueue takes
  // between two readings do not go backwards.
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Marks queued actions of deleted objects invalid.
class TSyncActionsDeletionListener : public TSchemeObjectListener {
 public:
  explicit TSyncActionsDeletionListener(TSyncActionsList& list) : list_(list) {
    AddSchemeObjectListener(this);
  }
  ~TSyncActionsDeletionListener() override { RemoveSchemeObjectListener(this); }
  void BlockDestroying(TBlock* block) override { list_.BlockDeleted(block); }
  void SubsystemDestroying(TMacroBlock* subsystem) override {
    // RefersToBlock compares TBlock pointers, so the subsystem is turned into its base pointer
    // before the comparison.
    list_.BlockDeleted(static_cast<TBlock*>(subsystem));
  }
  void ConnectionDestroying(TConnection* connection) override {
    list_.ConnectionDeleted(connection);
  }

 private:
  TSyncActionsList& list_;
};

}  // namespace

TSyncAction::~TSyncAction() { Unlink(); }

bool TSyncAction::SameAs(const TSyncAction&) const { return false; }
bool TSyncAction::Replaces(const TSyncAction&) const { return false; }
bool TSyncAction::RefersToBlock(const TBlock*) const { return false; }
bool TSyncAction::RefersToConn(const TConnection*) const { return false; }
bool TSyncAction::RefersToTimer(const TCalcTimer*) const { return false; }
bool TSyncAction::RefersToObject(const void*) const { return false; }

void TSyncAction::LinkTo(TSyncActionsList* list) {
  // Unlink takes and releases the old list's lock before the new one is taken. The mutex is not
  // recursive, so relinking within the same list would otherwise deadlock.
  Unlink();
  if (!list) return;
  std::lock_guard<std::mutex> lock(list->mutex_);
  list->LinkLocked(this);
}

void TSyncAction::Unlink() {
  TSyncActionsList* list = List;
  if (!list) return;
  std::lock_guard<std::mutex> lock(list->mutex_);
  list->UnlinkLocked(this);
}

void TSyncActionsList::LinkLocked(TSyncAction* action) {
  action->List = this;
  action->Newer = nullptr;
  action->Older = Newest;
  if (Newest) {
    Newest->Newer = action;
  } else {
    // Stored with release because Empty and the start of RunQueue read Oldest without the lock;
    // they then see the action's links already set.
    Oldest.store(action, std::memory_order_release);
  }
  Newest = action;
}

void TSyncActionsList::UnlinkLocked(TSyncAction* action) {
  if (action->List != this) return;
  if (action->Older) {
    action->Older->Newer = action->Newer;
  } else {
    Oldest.store(action->Newer, std::memory_order_release);
  }
  if (action->Newer) {
    action->Newer->Older = action->Older;
  } else {
    Newest = action->Older;
  }
  action->Newer = nullptr;
  action->Older = nullptr;
  action->List = nullptr;
}

TSyncActionsList::~TSyncActionsList() {
  // With Running still set, Clear would just note a request and return, leaving the actions
  // undeleted.
  Running.store(0);
  Clear();
}

bool TSyncActionsList::Add(TSyncAction* action, bool deduplicate) {
  if (!action) return false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    bool duplicate = false;
    if (deduplicate) {
      const int32_t kind = action->KindId();
      for (TSyncAction* a = Oldest.load(std::memory_order_relaxed); a; a = a->Newer) {
        if (a->KindId() != kind) continue;
        if (a->SameAs(*action)) {
          // The walk goes from oldest to newest, so the last word counts. With names A and B
          // queued and A added again, queued A sets the flag, queued B clears it, and the new A is
          // queued.
          duplicate = true;
        } else if (duplicate && a->Replaces(*action)) {
          duplicate = false;
        }
      }
    }
    if (!duplicate) {
      // An action that is already linked moves to the newest end instead of being linked twice.
      if (action->List) UnlinkLocked(action);
      LinkLocked(action);
      return true;
    }
  }
  // Deleted after the lock is released, since the destructor's Unlink may take the same mutex.
  delete action;
  return false;
}

int32_t TSyncActionsList::Count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  int32_t n = 0;
  for (TSyncAction* a = Oldest.load(std::memory_order_relaxed); a; a = a->Newer) ++n;
  return n;
}

void TSyncActionsList::Clear() {
  if (Running.load()) {
    ClearRequested.store(1);
    return;
  }
  TSyncAction* chain;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    chain = Oldest.load(std::memory_order_relaxed);
    // With List null, the destructors below return from Unlink at once and leave the list alone.
    for (TSyncAction* a = chain; a; a = a->Newer) a->List = nullptr;
    Oldest.store(nullptr, std::memory_order_release);
    Newest = nullptr;
  }
  while (chain) {
    TSyncAction* next = chain->Newer;
    chain->Newer = nullptr;
    chain->Older = nullptr;
    delete chain;
    chain = next;
  }
  ClearRequested.store(0);
}

template <class TTest>
void TSyncActionsList::InvalidateWhere(TTest test) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (TSyncAction* a = Oldest.load(std::memory_order_relaxed); a; a = a->Newer) {
    // The action is marked but stays linked and counted; RunQueue later deletes it without calling
    // Execute.
    if (test(a)) a->Invalid.store(1);
  }
}

void TSyncActionsList::BlockDeleted(const TBlock* block) {
  InvalidateWhere([block](TSyncAction* a) { return a->RefersToBlock(block); });
}

void TSyncActionsList::ConnectionDeleted(const TConnection* connection) {
  InvalidateWhere([connection](TSyncAction* a) { return a->RefersToConn(connection); });
}

void TSyncActionsList::TimerDeleted(const TCalcTimer* timer) {
  InvalidateWhere([timer](TSyncAction* a) { return a->RefersToTimer(timer); });
}

void TSyncActionsList::ObjectDeleted(const void* object) {
  if (!object || Empty()) return;
  InvalidateWhere([object](TSyncAction* a) { return a->RefersToObject(object); });
}

double TSyncActionsList::RunQueue(bool atStop, double budgetMs) {
  uint8_t expected = 0;
  // An action that starts a run from inside Execute gets 0 here, so runs never nest.
  if (!Running.compare_exchange_strong(expected, 1)) return 0;
  struct TEndOfRun {
    TSyncActionsList& List;
    ~TEndOfRun() {
      // Running is reset before Clear, which would otherwise just request itself again. As a
      // destructor this also covers the early return and an action that throws.
      List.Running.store(0);
      if (List.ClearRequested.load()) List.Clear();
    }
  } endOfRun{*this};
  double (*now)() = NowMs ? NowMs : SyncActionsSteadyNowMs;
  TSyncAction* action = Oldest.load(std::memory_order_acquire);
  if (!action) return 0;
  const double start = now();
  double used = 0;
  while (action) {
    const bool done = action->Invalid.load() || action->Execute(atStop);
    TSyncAction* next;
    {
      // Read after the action ran: actions it appended are reached too.
      std::lock_guard<std::mutex> lock(mutex_);
      next = action->List == this ? action->Newer : nullptr;
      // Out of the list before its destructors run: other threads walk the
      // list (merging adds, deletion notices) and call its virtuals, which
      // a half-destroyed action no longer answers.
      if (done) UnlinkLocked(action);
    }
    if (done) delete action;
    used = now() - start;
    // The budget is checked after an action, so at least one runs. With a budget of 5 ms and
    // actions of 3 ms each, the run stops after the second, at 6 ms. A negative budget means no
    // limit.
    if (budgetMs >= 0 && used >= budgetMs) break;
    if (ClearRequested.load()) break;
    action = next;
  }
  return used;
}

TSyncActionsList& SyncActions() {
  static TSyncActionsList list;
  // Built after the list and therefore destroyed before it, so no deletion notice reaches a list
  // that is gone.
  static TSyncActionsDeletionListener listener(list);
  return list;
}
