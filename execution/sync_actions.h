#pragma once
// The main-thread action queue. Work that must not run in the middle of a
// calculation cycle or off the main thread (deleting a block, showing a
// report, refreshing windows ...) is packed into an action and appended to
// the one global queue; the main thread runs the queue at fixed points and
// once more after the calculation has stopped ("at stop").
//
// Threads: actions may be added, and objects reported deleted, from any
// thread (the calculation thread, a model's own thread). Only the main
// thread runs the queue. Linking and unlinking take a small internal lock
// that is never held while an action executes.

#include <atomic>
#include <cstdint>
#include <mutex>

class TBlock;
class TConnection;
class TCalcTimer;
class TSyncActionsList;

class TSyncAction {
 public:
  TSyncAction() = default;
  // Takes the action out of its queue.
  virtual ~TSyncAction();
  TSyncAction(const TSyncAction&) = delete;
  TSyncAction& operator=(const TSyncAction&) = delete;

  // True when done (the queue then deletes it); false keeps it queued for a
  // later run. `atStop`: called after the calculation has stopped.
  virtual bool Execute(bool atStop) = 0;
  // True when `other` (of the same kind) would do the same thing.
  virtual bool SameAs(const TSyncAction& other) const;
  // True when this request, queued after `other` (of the same kind), sets
  // the same thing anew, so that a later request equal to `other` is a new
  // request again and no duplicate (a name set to A, then B, then A again).
  virtual bool Replaces(const TSyncAction& other) const;
  virtual int32_t KindId() const { return 0; }
  virtual bool RefersToBlock(const TBlock* block) const;
  virtual bool RefersToConn(const TConnection* connection) const;
  virtual bool RefersToTimer(const TCalcTimer* timer) const;
  // An object of a higher layer that the action works on (a model's helper
  // object); its deletion makes the action invalid.
  virtual bool RefersToObject(const void* object) const;

  void LinkTo(TSyncActionsList* list);
  void Unlink();

  TSyncAction* Newer = nullptr;
  TSyncAction* Older = nullptr;
  TSyncActionsList* List = nullptr;
  // Set when the object the action refers to was deleted: the action is
  // then deleted without being executed.
  std::atomic<uint8_t> Invalid{0};
};

class TSyncActionsList {
 public:
  TSyncActionsList() = default;
  ~TSyncActionsList();
  TSyncActionsList(const TSyncActionsList&) = delete;
  TSyncActionsList& operator=(const TSyncActionsList&) = delete;

  // Takes ownership in every case. With `deduplicate`, an action equal to a
  // queued one of its kind is deleted at once (false) instead of queued,
  // unless a newer queued action replaces that equal one.
  // A null action is ignored.
  bool Add(TSyncAction* action, bool deduplicate);
  void Run() { RunQueue(false, -1); }
  // Stops after the action at which the time used reaches `budgetMs`;
  // returns the time used (0 for an empty queue or a run in progress).
  double RunFor(double budgetMs) { return RunQueue(false, budgetMs); }
  void RunAtStop() { RunQueue(true, -1); }
  // Deletes every action; during a run the queue is cleared when the run
  // ends.
  void Clear();
  void BlockDeleted(const TBlock* block);
  void ConnectionDeleted(const TConnection* connection);
  void TimerDeleted(const TCalcTimer* timer);
  void ObjectDeleted(const void* object);

  bool Empty() const { return Oldest.load(std::memory_order_acquire) == nullptr; }
  int32_t Count() const;
  bool IsRunning() const { return Running.load(); }

  std::atomic<uint8_t> Running{0};
  std::atomic<uint8_t> ClearRequested{0};
  std::atomic<TSyncAction*> Oldest{nullptr};
  TSyncAction* Newest = nullptr;

  // The clock of RunFor in milliseconds (tests replace it).
  double (*NowMs)() = nullptr;

 private:
  friend class TSyncAction;
  double RunQueue(bool atStop, double budgetMs);
  void LinkLocked(TSyncAction* action);
  void UnlinkLocked(TSyncAction* action);
  template <class TTest>
  void InvalidateWhere(TTest test);
  mutable std::mutex mutex_;
};

// The program's one queue (listens for deleted blocks and connections).
TSyncActionsList& SyncActions();
