#pragma once
// What the engine needs of the main window and the application shell: the
// calculation's state, stopping it, ending the program and the requests
// posted to the main window. The shell installs its own at start-up; until
// then (and in tests) harmless defaults apply: no calculation, nothing to
// stop, and ending the program really ends the process.

#include <cstdint>
#include <string>

class QString;
class TBlock;
class TMacroBlock;

class TEngineHost {
 public:
  virtual ~TEngineHost();
  // A calculation is running (a run thread or the main-thread loop).
  virtual bool CalcIsRunning() { return false; }
  // The scheme is in calculation mode.
  virtual bool CalcMode() { return false; }
  virtual void StopCalc() {}
  // Depth of the main window's run-without-events sections.
  virtual int32_t RunWithoutEventsDepth() { return 0; }
  // Ends the program at once with `exitCode`, saving nothing.
  virtual void EndProgram(int32_t exitCode);
  // Tells a controlling program or session that a model failed during an
  // unattended run; `report` is the text of the failure.
  virtual void ModelFailureNotice(const std::string& report);
  // On the main thread: another thread kept the scheme lock past the main
  // thread's bound (a model that does not return); the main thread goes on
  // without the hold. By default a line in the debug log.
  virtual void ModelNotResponding();
  // Asks the main window to run the delayed block-function calls from its
  // message loop (private message 11).
  virtual void PostDelayedCallsRequest() {}
  virtual void UpdateControls() {}
  // The calculation arrays are to be rebuilt before the next cycle.
  virtual void MarkCalcArraysForRebuild() {}
  // Rebuilds them now when they are marked (calculation mode, no run).
  virtual void RebuildCalcArraysIfMarked() {}
  // Releases a calculation thread that waits for the main thread to have
  // run the queued actions.
  virtual void SignalCalcSync() {}
  // Leaves calculation mode (before a block's setup dialog).
  virtual void LeaveCalcMode() {}
  // A subsystem switched to another layer configuration: its window and
  // the layer window show it, its blocks' models and linked subsystems are
  // told.
  virtual void LayerConfigSwitched(TMacroBlock* subsystem) {}
  // The long-text message window (caption null: the main window's title);
  // by default a plain message box.
  virtual void ShowLongText(const QString* caption, const QString& text);
  // The setup dialog of a block's model (mode SETUP with its undo record);
  // true when the block changed.
  virtual bool RunBlockSetup(TBlock* block);
};

// The installed host; never null (a default instance when none is set).
TEngineHost* EngineHost();
// Installs `host` (not owned); null restores the defaults.
TEngineHost* InstallEngineHost(TEngineHost* host);

// Threads. The main thread is the one recorded at start-up (by default the
// process's first thread). Ids are the kernel's thread ids, read once per
// thread.
uint32_t EngineThreadId();
void RecordEngineMainThread();
uint32_t EngineMainThreadId();
bool OnEngineMainThread();

// The program-wide debug text models set to say what they are doing; the
// fatal-error report shows it. Safe on any thread.
std::string ModelDebugText();
void SetModelDebugText(const std::string& text, bool append);
