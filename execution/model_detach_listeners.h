#pragma once
// Parts of the engine that keep something for a block's model (snapshots,
// hooks, calculation timers, dynamic variables) are told when the model is
// detached, so that nothing outlives it. Main thread only.

class TBlock;

class TModelDetachListener {
 public:
  virtual ~TModelDetachListener();
  // Before the model's cleanup call (the model still works).
  virtual void BeforeModelCleanup(TBlock* block);
  // After the cleanup call, before the library is released.
  virtual void AfterModelCleanup(TBlock* block);
};

// Listeners are not owned; each is told in the order it was added.
void AddModelDetachListener(TModelDetachListener* listener);
void RemoveModelDetachListener(TModelDetachListener* listener);
