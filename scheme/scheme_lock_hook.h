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
};

void InstallSchemeLockHook(TSchemeLockHook* hook);
TSchemeLockHook* SchemeLockHook();

// Holds the lock at `site` for its life, but only while the calculation
// runs (and a hook is installed).
class TSchemeLockWhileRunning {
 public:
  explicit TSchemeLockWhileRunning(int32_t site);
  ~TSchemeLockWhileRunning();
  TSchemeLockWhileRunning(const TSchemeLockWhileRunning&) = delete;
  TSchemeLockWhileRunning& operator=(const TSchemeLockWhileRunning&) = delete;

 private:
  TSchemeLockHook* held_ = nullptr;
};
