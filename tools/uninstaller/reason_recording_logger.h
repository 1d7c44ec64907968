#pragma once
// A log in front of another one: every call goes on to that log, and the
// error and warning lines are kept besides, each with the plain line that
// follows it (the path it names), so that the end of a run can tell why it
// did not do its whole job.

#include <QStringList>

#include "tools/uninstaller/logger.h"

namespace uninstaller {

class TReasonRecordingLogger : public TLogger {
 public:
  explicit TReasonRecordingLogger(TLogger* target) : target_(target) {}

  bool IsCancelled() override { return target_->IsCancelled(); }
  void SetOverallMax(double total) override { target_->SetOverallMax(total); }
  void SetOverallPosition(double position, double newMax) override {
    target_->SetOverallPosition(position, newMax);
  }
  void CompleteOverall() override { target_->CompleteOverall(); }
  void SetStepMax(double total) override { target_->SetStepMax(total); }
  void SetStepPosition(double position, double newMax) override {
    target_->SetStepPosition(position, newMax);
  }
  void CompleteStep() override { target_->CompleteStep(); }
  void StartStatusText(bool on, TStatusTextFunc func) override { target_->StartStatusText(on, func); }
  void SetStatusValues(int32_t arg1, int32_t arg2) override { target_->SetStatusValues(arg1, arg2); }
  void EndStatusText() override { target_->EndStatusText(); }
  void Reset(bool clearLines) override { target_->Reset(clearLines); }
  bool AddLine(char16_t kind, const QString& text, int32_t mode) override;
  bool AddText(const QString& text, int32_t indent) override;

  // The error and warning lines so far, each joined by a blank with the
  // plain line that followed it.
  const QStringList& Reasons() const { return reasons_; }

 private:
  TLogger* target_;
  QStringList reasons_;
  bool following_ = false;  // the next plain line goes with the last reason
};

}  // namespace uninstaller
