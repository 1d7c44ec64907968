#pragma once
// The run settings and the process-wide state of the calculation: counters,
// flags, statistics and the adaptive-refresh bookkeeping. Flags that one
// thread writes and another polls are atomic.

#include <atomic>
#include <climits>
#include <cstdint>
#include <string>

#include "model_api/zpx_event_records.h"

// Read from the settings by the main window at start-up.
struct TRunSettings {
  int32_t RunMode = 1;             // 0 main-thread loop, 1 calculation thread
  int32_t RunThreadPriority = 0;   // -3 .. 3
  bool Alow2ndThreadSleep = true;  // the calculation thread may sleep
  // 0 the queue runs on the main thread while the calculation thread waits,
  // 1 the request is posted without waiting, 2 posted and an event awaited.
  // Chosen in the setup dialog only; not stored.
  int32_t SyncType = 0;
};

struct TAdaptiveRefreshSettings {
  bool Enable = true;
  uint32_t CheckInterval = 1000;
  int32_t UpperLimit = 50;
  int32_t LowerLimit = 30;
  bool DebugRefreshInd = false;
};

struct TCalcRunState {
  std::atomic<int32_t> CycleCount{0};
  std::atomic<int32_t> ActiveCycleCount{0};
  std::atomic<int32_t> CycleParity{1};
  bool StatisticsValid = false;
  std::atomic<bool> UserStop{false};
  std::atomic<bool> Running{false};
  uint32_t YieldLimit = 500;
  uint32_t BurstLimit = 500;
  uint32_t AuxPatience = 500;
  std::atomic<int32_t> EventsOffDepth{0};
  std::atomic<bool> StopFlag{false};
  // The start step runs (before Running is set): a stop then is kept.
  std::atomic<bool> Starting{false};
  uint32_t RunStartTick = 0;
  std::atomic<double> TotalRefreshTime{0};
  std::atomic<double> TotalSleepTime{0};
  std::atomic<double> RefreshSinceCheck{0};
  double TargetRefreshFraction = 0.4;
  double ActiveCyclesPerSecond = 0;
  double RefreshShare = 0;
  double SleepShare = 0;
  std::atomic<bool> ThreadUsed{false};
  std::atomic<bool> Slept{false};
  bool SleepSetting = true;
  ZPX_STARTSTOPDATA StartStop{};

  // Adds a window refresh's time to the run's figures.
  void AddRefreshTime(double ms);
};

TCalcRunState& CalcRun();
TRunSettings& RunSettings();
TAdaptiveRefreshSettings& AdaptiveRefreshSettings();

// Advances a counter unless it is negative; at the largest value it
// becomes -1 and stays. Inline: the run loops advance it after every cycle.
inline void AdvanceCycleCounter(std::atomic<int32_t>& counter) {
  const int32_t value = counter.load(std::memory_order_relaxed);
  if (value < 0) return;
  counter.store(value == INT32_MAX ? -1 : value + 1, std::memory_order_relaxed);
}

// The adaptive-refresh check after a cycle; `nominal` starts true for every
// run. Nothing before "CheckInterval" has passed.
void CheckAdaptiveRefresh(uint32_t now, uint32_t& lastCheck, bool& nominal);
