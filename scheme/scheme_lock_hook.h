#pragma once
// The scheme lock belongs to the engine, a higher layer. Subsystem notices
// that models may answer from other threads take it at a named site; the
// engine installs the hook. With none installed nothing is locked.

#include <cstdint>

class TSchemeLockHook {
 public:
  virtual ~TSchemeLockHook();
  virtual void Acquire(int32_t site) = 0;
  virtual void Release() = 0;
  // After Acquire: whether the calling thread holds the lock now. The main
  // thread goes on without it when another thread keeps it past the main
  // thread's bound; what would call models then is better left undone.
  virtual bool CallerHolds();
};

TSchemeLockHook* InstallSchemeLockHook(TSchemeLockHook* hook);
TSchemeLockHook* SchemeLockHook();

// Holds the lock at `site` for its life, but only while the calculation
// runs (and a hook is installed). Missed() tells that the lock was asked
// for but not obtained (the main thread's wait ended at its bound).
class TSchemeLockWhileRunning {
 public:
  explicit TSchemeLockWhileRunning(int32_t site);
  ~TSchemeLockWhileRunning();
  bool Missed() const { return missed_; }
  TSchemeLockWhileRunning(const TSchemeLockWhileRunning&) = delete;
  TSchemeLockWhileRunning& operator=(const TSchemeLockWhileRunning&) = delete;

 private:
  TSchemeLockHook* held_ = nullptr;
  bool missed_ = false;
};
