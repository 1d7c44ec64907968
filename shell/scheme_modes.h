#pragma once
// The switch between editing and calculation mode and the run commands as
// the main window drives them. The run control of the calculation reaches
// the same object as its host: the calculation-mode mark, the
// never-started mark (the first run's initial transfers) and the action
// carried out once a running calculation has stopped live in the base.
// What the switches need of the rest of the program (model calls, the
// calculation arrays, cursor, messages, windows) goes through
// TSchemeModesHost, so the rules run against a fake in tests.

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "execution/run_control_host.h"

class TMacroBlock;

class TSchemeModesHost {
 public:
  virtual ~TSchemeModesHost();
  virtual TMacroBlock* Root() = 0;
  // A calculation runs (either run mode).
  virtual bool Running() = 0;
  // Asks the running calculation to stop after the current cycle.
  virtual void RequestStop() = 0;
  virtual void BuildCalcArrays() = 0;
  // Frees the calculation arrays with the transfer and bus-link lists.
  virtual void FreeCalcArrays() = 0;
  // Every model of the tree in mode `mode` (edit mode 16, calculation 17).
  virtual void CallModels(int32_t mode) = 0;
  // Every model asked to leave editing mode: the largest answer; the full
  // names of the blocks that answered 1 are added to `repeating`.
  virtual int32_t CallLeavingEditMode(std::vector<std::string>& repeating) = 0;
  // Every block's reset (the variables back to their defaults).
  virtual void ResetBlocks() = 0;
  // The initial-calculation wave of the blocks that ask for it.
  virtual void RunInitialWave() = 0;
  // The data transfers of every block of the calculation arrays.
  virtual void RunDataTransfers() = 0;
  // The subsystem windows whose blocks took values from a transfer are
  // redrawn.
  virtual void RefreshChangedWindows() {}
  virtual void StartRun(bool continuous, bool notify) = 0;
  virtual void SetBusyCursor(bool busy) = 0;
  // A message box by key; the placeholder "%s" gets `value`.
  virtual int32_t Message(int32_t flags, const char* key, const char16_t* defaultText,
                          const std::string& value) = 0;
  // The controls and scheme windows follow the mode; with `repaint` every
  // registered window is drawn anew.
  virtual void ModeChanged(bool repaint) = 0;
  // A remote event for a controlling program (10 run started, 11 run
  // stopped, 14 editing, 15 calculation).
  virtual void NotifyController(int32_t event) = 0;
  virtual void UpdateAutoSaveTimer() = 0;
  virtual void ProcessHelperDeletions() = 0;
  // A block chosen on the block panel is let go (a run starts).
  virtual void ResetPanelChoice() {}
  // The run's end asks for the main window to close.
  virtual void CloseMainWindow() = 0;
  // The main window's caption becomes the text (the adaptive refresh's
  // figures; any thread).
  virtual void SetCaptionText(const std::string& text) = 0;
};

// Remote events reported at the switches and at the run's start and stop.
inline constexpr int32_t kRemoteEventRunStarted = 10;
inline constexpr int32_t kRemoteEventRunStopped = 11;
inline constexpr int32_t kRemoteEventEditMode = 14;
inline constexpr int32_t kRemoteEventCalcMode = 15;
// Refusals to leave editing mode one block may give before the switch ends.
inline constexpr int32_t kMaxLeaveEditRepeats = 500;

class TSchemeModes : public TRunControlHost {
 public:
  explicit TSchemeModes(TSchemeModesHost* host) : host_(host) {}

  // --- What the main window calls ---
  void EnterEditMode(bool updateWindows);
  // EnterCalcMode with its outcome: true when calculation mode is on.
  bool EnterCalcModeChecked();
  void StartCalc(bool continuous, bool notify);
  void StepCalc() { StartCalc(false, false); }
  void StopCalc();
  void Reset();
  // A new or loaded scheme: never started, parity and marks back.
  void SchemeReplaced();
  // After a scheme was loaded: the blocks that ask for it compute their
  // initial values and carry them along their connections, so the scheme
  // shows them before any run. The models see the scheme in calculation
  // mode while the wave runs; a failure of the wave is not reported. The
  // calculation arrays and the transfer and bus-link lists go afterwards.
  void RunLoadTransfers();

  bool NeverStarted() const { return InitialTransfer; }
  bool ResetBeforeStartAllowed = false;
  uint32_t ModeSwitchMs = 0;
  // Blocks that asked to repeat the leave from editing mode, with counts.
  struct TRepeat {
    std::string FullName;
    int32_t Count = 0;
  };
  const std::vector<TRepeat>& Repeats() const { return repeats_; }

  // --- The run control's host ---
  TMacroBlock* RootSubsystem() override;
  bool CalcMode() override { return CalcModeOn || loadWave_ || preparing_; }
  void EnterCalcMode() override { EnterCalcModeChecked(); }
  void LeaveCalcMode() override { EnterEditMode(true); }
  void ResetCalc() override { Reset(); }
  void ShowRunning(bool running) override;
  void InvalidateWindows() override;
  void ProcessHelperDeletions() override;
  void PostCloseMainWindow() override;
  // The run's start and stop reach a controlling program (events 10, 11).
  void NotifyCalcStart() override;
  void NotifyCalcStop() override;
  void SetDebugCaption(const std::string& text) override { host_->SetCaptionText(text); }
  // The compiler modules' and the tool modules' mode-change notices.
  void BroadcastCompilerModules() override;
  void NotifyToolModules() override;
  void RepaintSubsystemWindow(TMacroBlock* subsystem, bool recursive) override;

 private:
  // Counts the blocks that asked to repeat; true when one went over the limit.
  bool CountRepeats(const std::vector<std::string>& names, std::string* over);

  TSchemeModesHost* host_;
  std::vector<TRepeat> repeats_;
  bool loadWave_ = false;  // the wave after a load runs
  bool preparing_ = false;  // the switch to calculation prepares the models
};
