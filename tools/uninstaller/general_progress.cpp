#include "tools/uninstaller/general_progress.h"

#include "tools/uninstaller/logger.h"

namespace uninstaller {

bool TGeneralProgress::IsCancelled() { return Parent && Parent->IsCancelled(); }

void TLoggerProgress::SetTotal() {
  if (!Logger) return;
  if (DrivesStepBar) Logger->SetStepMax(Total.ToDouble());
  else Logger->SetOverallMax(Total.ToDouble());
}

void TLoggerProgress::SetPosition() {
  if (!Logger) return;
  if (DrivesStepBar) Logger->SetStepPosition(Position.ToDouble(), -1.0);
  else Logger->SetOverallPosition(Position.ToDouble(), -1.0);
}

void TLoggerProgress::Complete() {
  if (!Logger) return;
  if (DrivesStepBar) Logger->CompleteStep();
  else Logger->CompleteOverall();
}

bool TLoggerProgress::IsCancelled() { return Logger && Logger->IsCancelled(); }

}  // namespace uninstaller
