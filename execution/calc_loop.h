#pragma once
// The calculation loop and run control. One cycle runs, in this order: the
// connection watchers' before-cycle step, the poll of the calculation
// timers (only while timers run), the pre-model pass and the model pass
// over the calculation arrays (narrowed under exclusive calculation), the
// transfer of ready outputs (skipped when a model failed), the watchers'
// after-cycle step and the inversion of the cycle parity.
//
// Run mode 0 runs the loop on the main thread (cycles without the scheme
// lock), letting the event loop turn between cycles; an auxiliary thread
// calculates (under the lock) while the main thread is held inside one
// event for longer than 500 ms. Run mode 1 runs it on the calculation
// thread (see run_thread.h). A single step always runs on the main thread.

#include <cstdint>

class TMacroBlock;

// The connection watchers as the cycle sees them; installed only while
// watchers exist, so a cycle without them asks nothing.
class TCalcCycleWatchers {
 public:
  virtual ~TCalcCycleWatchers();
  virtual void BeforeCycle() = 0;
  // May clear `mayWait` (the calculation thread's sleep for this cycle).
  virtual void AfterCycle(bool& mayWait) = 0;
  // The calculation arrays were built; the transfers are built next, so
  // watched ends found now take part in them.
  virtual void ArraysBuilt(TMacroBlock* root) {}
  // True for watchers whose cycle steps only count and may ask for a stop,
  // computing nothing in floating point: the cycle calls them in whatever
  // floating-point words the thread is in, so a run's loop keeps the
  // models' words around them. Others are called in the engine's words.
  // Asked once, when the watchers are installed: it is their kind.
  virtual bool CountsOnly() const { return false; }
};
// Puts `watchers` alone in the cycle's slot (whatever was there is no
// longer called); answers what was there.
TCalcCycleWatchers* InstallCalcCycleWatchers(TCalcCycleWatchers* watchers);
TCalcCycleWatchers* InstalledCalcCycleWatchers();
// Watchers that take part in every cycle beside the others added so (the
// connection watchers, a run's cycle limit): each is called in the order
// added, and none displaces another whenever they come and go. At most
// kMaxCalcCycleWatchers at once; one more is refused (false).
constexpr int kMaxCalcCycleWatchers = 8;
bool AddCalcCycleWatchers(TCalcCycleWatchers* watchers);
void RemoveCalcCycleWatchers(TCalcCycleWatchers* watchers);

struct TCycleOutcome {
  bool ModelCalled = false;
  bool HasNextDue = false;
  uint32_t NextDue = 0;  // a tick
};

// One cycle. `mainThread`: window refresh timers refresh at once;
// `stopAtBreak`: a failed model ends the cycle right after the model pass.
// The calculation arrays are brought up to date first when marked.
// `keepModelWords`: the cycle may end in the models' floating-point words
// (see TModelPassRunScope); for a run's loop that calls LeaveModelWords
// before anything but the next cycle.
TCycleOutcome RunCalcCycle(bool mainThread, bool stopAtBreak, bool* mayWait,
                           bool keepModelWords = false);

bool CalcIsRunning();
// The main-thread loop: continuous (Start in run mode 0) or one step.
void RunCalcLoop(bool continuous, bool notify);
// The main window's Start: nothing while running; else calculation mode is
// entered and the loop or the calculation thread started by the run mode.
void StartCalculation(bool notify);
// Step: one cycle on the main thread.
void StepCalculation();
// Stop by the user (both run modes): the running cycle is the last.
void StopCalculation();

void PrepareCalcArrays(bool force);
void FreeCalcArrays();

// The steps every run goes through (both modes).
void BeforeRunStep(bool continuous, bool notify);
void AfterRunStep();
void EndOfRunStep();

// Calls `mode` with `record` on every block of the tree, depth first.
void CallModeOnTree(TMacroBlock* root, int32_t mode, void* record);
