#pragma once
// Whether the main window may close: the steps of the close query, with
// the questions, the stop of a running calculation and the save put behind
// hooks, so the decision runs without windows.

#include <QString>

#include <cstdint>
#include <functional>

// The controlling program's close warning: 0 none, 1 ask, 2 refuse.
inline constexpr int32_t kControllerCloseAsk = 1;
inline constexpr int32_t kControllerCloseRefuse = 2;

struct TCloseQueryInputs {
  bool Running = false;          // the calculation runs
  bool SilentMode = false;
  bool ControllerAttached = false;
  int32_t ControllerCloseWarning = 0;
  bool Modified = false;
  bool Root = false;             // a scheme is loaded
  bool EnableEdit = true;
  bool SilentSave = false;
  bool CalcMode = false;
};

struct TCloseQueryHooks {
  // Stops the calculation so that the window closes after the run.
  std::function<void()> StopRunThenClose;
  // The refusal of a controlling program (a warning box).
  std::function<void()> ShowControllerRefusal;
  // The controlling program's question; true for Yes.
  std::function<bool()> AskControllerClose;
  // "Save the scheme?": 6 Yes, 7 No, 2 Cancel.
  std::function<int32_t()> AskSave;
  std::function<void()> LeaveCalcMode;
  // Saves; true when the scheme is saved (no longer modified) afterwards.
  std::function<bool()> Save;
};

// True when the window may close.
bool RunCloseQuery(const TCloseQueryInputs& in, const TCloseQueryHooks& hooks);
