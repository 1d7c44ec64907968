#include "execution/calc_run_state.h"

#include <climits>

#include "execution/calc_timers.h"
#include "execution/run_control_host.h"

void TCalcRunState::AddRefreshTime(double ms) {
  TotalRefreshTime.fetch_add(ms);
  RefreshSinceCheck.fetch_add(ms);
}

TCalcRunState& CalcRun() {
  static TCalcRunState state;
  return state;
}

TRunSettings& RunSettings() {
  static TRunSettings settings;
  return settings;
}

TAdaptiveRefreshSettings& AdaptiveRefreshSettings() {
  static TAdaptiveRefreshSettings settings;
  return settings;
}

void CheckAdaptiveRefresh(uint32_t now, uint32_t& lastCheck, bool& nominal) {
  const TAdaptiveRefreshSettings& settings = AdaptiveRefreshSettings();
  const uint32_t elapsed = now - lastCheck;
  if (!settings.Enable || elapsed <= settings.CheckInterval) return;
  TCalcRunState& run = CalcRun();
  const double refresh = run.RefreshSinceCheck.load();
  const int64_t load = static_cast<int64_t>(refresh * 100.0 / elapsed);
  const double target = elapsed * run.TargetRefreshFraction;
  std::string caption;
  double excess = 0, estimate = 0;
  bool adjusted = false;
  if (load > settings.UpperLimit) {
    nominal = false;
    CalcTimers().AdjustRefresh(target, elapsed, refresh, &excess, &estimate);
    caption = "slower ";
    adjusted = true;
  } else if (load < settings.LowerLimit && !nominal) {
    CalcTimers().AdjustRefresh(target, elapsed, refresh, &excess, &estimate);
    nominal = CalcTimers().AllNominal();
    caption = "faster ";
    adjusted = true;
  }
  if (settings.DebugRefreshInd) {
    if (adjusted) {
      caption += "DT=" + std::to_string(static_cast<int64_t>(excess)) + " TN=" +
                 std::to_string(static_cast<int64_t>(estimate)) + " ";
    }
    caption += std::to_string(load) + (nominal ? " %" : " %*");
    RunControlHost()->SetDebugCaption(caption);
  }
  run.RefreshSinceCheck.store(0);
  lastCheck = now;
}
