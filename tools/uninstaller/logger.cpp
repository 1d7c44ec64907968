/*
 * Turns progress given as doubles into 32-bit bar positions and keeps the status numbers and
 * flags. Overall and step calls share two helpers, where a flag picks the set of fields. A maximum
 * above 0 has to come first: it switches the bar on and fixes the scale that later positions are
 * multiplied by.
 */
#include "tools/uninstaller/logger.h"

#include <cmath>

namespace uninstaller {

namespace {

// A bar position from a scaled value: truncated toward zero, kept inside
// the unsigned 32-bit range (a NaN gives 0).
uint32_t BarUnits(double value) {
  // Converting a double outside the target range is undefined in C++, so both ends are cut off
  // before the cast.
  if (!(value > 0.0)) return 0;
  if (value >= 4294967295.0) return 4294967295u;
  return static_cast<uint32_t>(value);
}

}  // namespace

TLogger::TLogger() : StepProgress(this, true), OverallProgress(this, false) {}

bool TLogger::IsCancelled() { return Cancelled; }

void TLogger::SetBarMax(bool overall, double total) {
  bool& active = overall ? OverallActive : StepActive;
  double& scale = overall ? OverallScale : StepScale;
  uint32_t& position = overall ? OverallPosition : StepPosition;
  uint32_t& max = overall ? OverallMax : StepMax;
  // Not above 0 (a NaN included): the bar is off and nothing else changes.
  if (!(total > 0.0)) {
    active = false;
    return;
  }
  active = true;
  position = 0;
  if (total <= static_cast<double>(kLoggerBarLimit)) {
    max = static_cast<uint32_t>(total);
    scale = 1.0;
  } else {
    max = kLoggerBarLimit;
    // A total of 4294967294 gives scale 0.5, so position 1000 is shown as 500.
    scale = static_cast<double>(kLoggerBarLimit) / total;
    if (!std::isfinite(scale)) active = false;
  }
}

void TLogger::SetBarPosition(bool overall, double position, double newMax) {
  if (!(overall ? OverallActive : StepActive)) return;
  // Must run before the scaling below because it replaces the scale; a bar that is off has already
  // returned, so a new maximum cannot switch it on here.
  if (newMax > 0.0) SetBarMax(overall, newMax);
  if (overall) OverallPosition = BarUnits(position * OverallScale);
  else StepPosition = BarUnits(position * StepScale);
}

void TLogger::SetOverallMax(double total) { SetBarMax(true, total); }
void TLogger::SetOverallPosition(double position, double newMax) { SetBarPosition(true, position, newMax); }
void TLogger::CompleteOverall() { OverallPosition = OverallMax; }
void TLogger::SetStepMax(double total) { SetBarMax(false, total); }
void TLogger::SetStepPosition(double position, double newMax) { SetBarPosition(false, position, newMax); }
void TLogger::CompleteStep() { StepPosition = StepMax; }

void TLogger::StartStatusText(bool on, TStatusTextFunc func) {
  StatusOn = on;
  StatusArg1 = 0;
  StatusArg2 = 0;
  StatusTextFunc = func;
}

// Leaves StatusTextFunc alone, so it stays null unless StartStatusText has set it.
void TLogger::SetStatusValues(int32_t arg1, int32_t arg2) {
  StatusOn = true;
  StatusArg1 = arg1;
  StatusArg2 = arg2;
}

void TLogger::EndStatusText() {
  StatusOn = false;
  StatusTextFunc = nullptr;
}

bool TLogger::AddLine(char16_t, const QString&, int32_t) { return !IsCancelled(); }

bool TLogger::AddText(const QString& text, int32_t indent) {
  if (indent <= 0) return AddLine(u'.', text, 0);
  return AddLine(u'.', QString(indent, u' ') + text, 0);
}

void TLogger::Reset(bool) {
  HasErrors = false;
  HasWarnings = false;
  Cancelled = false;
}

}  // namespace uninstaller
