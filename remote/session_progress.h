#pragma once
// The progress file of a session: long operations report their progress
// there instead of as events, and the controller polls the file. It is
// UTF-8 with a byte-order mark: "[Main]" with "Max=" and "Cur=" (unsigned),
// then per progress bar of the models, in the order they were made,
// "[Id<n>]" with "Max=" and "Cur=", each line ended by CR LF. The file is
// replaced whole (written under a temporary name and renamed), so the
// controller never reads half of it.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "remote/progress_throttle.h"

struct TSessionProgressBar {
  int32_t Id = 0;
  int32_t Max = 0;
  int32_t Position = 0;
};

QStringList SessionProgressLines(uint32_t current, uint32_t maximum,
                                 const std::vector<TSessionProgressBar>& bars);
// Writes the file; a maximum of 0 writes nothing. False when not written.
bool WriteSessionProgressFile(const QString& fileName, uint32_t current, uint32_t maximum,
                              const std::vector<TSessionProgressBar>& bars);

// The reports of one session: at most one per interval passes, except
// those at position 0.
class TSessionProgress {
 public:
  // True when the report was written.
  bool Report(const QString& fileName, int32_t current, int32_t maximum, uint32_t intervalMs,
              uint32_t nowMs, const std::vector<TSessionProgressBar>& bars);

 private:
  TProgressThrottle throttle_;
};
