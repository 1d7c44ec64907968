#pragma once
// A count of steps shown while a long operation runs: the main window's
// caption shows the percentage done (the loading progress text, in steps of
// 5 %) and a controlling program hears of each step while that is active.
// The caption comes back when the count ends.

#include <QString>

#include <cstdint>

class TProgressCount {
 public:
  // `total` steps; 0 or less shows nothing.
  explicit TProgressCount(int64_t total);
  ~TProgressCount();
  TProgressCount(const TProgressCount&) = delete;
  TProgressCount& operator=(const TProgressCount&) = delete;

  void Step();
  int64_t Done() const { return done_; }

 private:
  int64_t total_;
  int64_t done_ = 0;
  int32_t shownStep_ = -1;
};

// The caption text for `percent` (the loading progress text with "%d"
// replaced).
QString ProgressCaptionText(int32_t percent);
