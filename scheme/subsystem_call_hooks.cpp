// The hooks through which subsystem-wide calls reach the engine's lock and
// mouse calls, the editor's windows and remote control's view ports.

#include "foundation/installed_slot.h"
#include "scheme/block_mouse_hook.h"
#include "scheme/model_call_gate.h"
#include "scheme/scheme_lock_hook.h"
#include "scheme/subsystem_refresh_hooks.h"
#include "scheme/viewport_set.h"

namespace {

TInstalledSlot<TSchemeLockHook*> gSchemeLockHook;
TInstalledSlot<TBlockMouseHook*> gBlockMouseHook;
TInstalledSlot<TSubsystemRefreshHooks*> gSubsystemRefreshHooks;
TInstalledSlot<TViewportSet*> gViewportSet;

}  // namespace

TSchemeLockHook::~TSchemeLockHook() = default;
// A hook that does not override this never makes a TSchemeLockWhileRunning report a missed lock.
bool TSchemeLockHook::CallerHolds() { return true; }
TSchemeLockHook* InstallSchemeLockHook(TSchemeLockHook* hook) {
  return gSchemeLockHook.Install(hook);
}
TSchemeLockHook* SchemeLockHook() { return gSchemeLockHook; }

TSchemeLockWhileRunning::TSchemeLockWhileRunning(int32_t site) {
  TModelCallGate* gate = ModelCallGate();
  // Without a hook, a gate or a running calculation no lock is taken, and the destructor then has
  // nothing to release.
  if (!gSchemeLockHook || !gate || !gate->CalcIsRunning()) return;
  // The hook is kept rather than looked up again, so Release reaches the one that was acquired
  // even if another is installed or the calculation stops in between.
  held_ = gSchemeLockHook;
  held_->Acquire(site);
  // Asked only after Acquire, because the answer depends on how that call ended.
  missed_ = !held_->CallerHolds();
}

TSchemeLockWhileRunning::~TSchemeLockWhileRunning() {
  if (held_) held_->Release();
}

TBlockMouseHook::~TBlockMouseHook() = default;
TBlockMouseHook* InstallBlockMouseHook(TBlockMouseHook* hook) {
  return gBlockMouseHook.Install(hook);
}
TBlockMouseHook* BlockMouseHook() { return gBlockMouseHook; }

TSubsystemRefreshHooks::~TSubsystemRefreshHooks() = default;
TSubsystemRefreshHooks* InstallSubsystemRefreshHooks(TSubsystemRefreshHooks* hooks) {
  return gSubsystemRefreshHooks.Install(hooks);
}
TSubsystemRefreshHooks* SubsystemRefreshHooks() { return gSubsystemRefreshHooks; }

// A running average in which a new time weighs one hundredth: average 20 and elapsed 120 give
// (1980 + 120) * 0.01 = 21. A negative average is dropped and elapsed taken whole, so starting
// from -1 does not pull the result down.
double NextRefreshAverage(double average, double elapsed) {
  return average < 0.0 ? elapsed : (average * 99.0 + elapsed) * 0.01;
}

TViewportSet::~TViewportSet() = default;
TViewportSet* InstallViewportSet(TViewportSet* set) { return gViewportSet.Install(set); }
TViewportSet* ViewportSet() { return gViewportSet; }
