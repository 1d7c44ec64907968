#pragma once
// Progress sinks: a unit of work publishes its position and total through
// one, and asks it whether the user cancelled. TLoggerProgress hands them
// to a log's step or overall bar.

#include "tools/common/two_dwords_size.h"

namespace uninstaller {

class TLogger;

class TGeneralProgress {
 public:
  virtual ~TGeneralProgress() = default;

  // Publish Total / Position after storing them.
  virtual void SetTotal() {}
  virtual void SetPosition() = 0;
  virtual void Complete() {}
  // The parent's answer; false without a parent.
  virtual bool IsCancelled();

  TTwoDWordsSize Position;
  TTwoDWordsSize Total;
  TGeneralProgress* Parent = nullptr;
};

class TLoggerProgress : public TGeneralProgress {
 public:
  TLoggerProgress(TLogger* logger, bool drivesStepBar) : DrivesStepBar(drivesStepBar), Logger(logger) {}

  void SetTotal() override;
  void SetPosition() override;
  void Complete() override;
  bool IsCancelled() override;

  bool DrivesStepBar;
  TLogger* Logger;
};

}  // namespace uninstaller
