/*
 * Reduces counted save steps to twentieths and reports only changes.
 */
#include "shell/save_progress.h"

void TSaveProgress::Start(int32_t total) {
  Total = total;
  Count = 0;
  LastStep = 0;
}

int32_t TSaveProgress::Step() {
  if (Total <= 0) return -1;
  ++Count;
  // With Total 50, the third step gives 60 / 50 = 1, so 5 percent.
  const int32_t step = Count > Total ? 20 : static_cast<int32_t>(int64_t{Count} * 20 / Total);
  if (step == LastStep) return -1;
  LastStep = step;
  return step * 5;
}
