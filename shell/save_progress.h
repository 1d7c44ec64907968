#pragma once
// The progress of a scheme save shown in the main window's caption: the
// writers count their steps and the caption moves in steps of 5 percent.

#include <cstdint>

struct TSaveProgress {
  int32_t Total = 0;     // steps of the save; 0: no progress is shown
  int32_t Count = 0;     // steps done
  int32_t LastStep = 0;  // the last shown progress, in twentieths

  void Start(int32_t total);
  // One step done. Gives the percent the caption shows now, or -1 when it
  // stays as it is (no steps expected, or the same 5-percent step).
  int32_t Step();
};
