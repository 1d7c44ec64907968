#include "remote/session_progress.h"

#include "remote/session_result_files.h"

QStringList SessionProgressLines(uint32_t current, uint32_t maximum,
                                 const std::vector<TSessionProgressBar>& bars) {
  QStringList lines;
  lines << QStringLiteral("[Main]") << QStringLiteral("Max=%1").arg(maximum)
        << QStringLiteral("Cur=%1").arg(current);
  for (const TSessionProgressBar& bar : bars)
    lines << QStringLiteral("[Id%1]").arg(bar.Id) << QStringLiteral("Max=%1").arg(bar.Max)
          << QStringLiteral("Cur=%1").arg(bar.Position);
  return lines;
}

bool WriteSessionProgressFile(const QString& fileName, uint32_t current, uint32_t maximum,
                              const std::vector<TSessionProgressBar>& bars) {
  if (maximum == 0 || fileName.isEmpty()) return false;
  return WriteSessionTextFile(fileName, SessionProgressLines(current, maximum, bars));
}

bool TSessionProgress::Report(const QString& fileName, int32_t current, int32_t maximum,
                              uint32_t intervalMs, uint32_t nowMs,
                              const std::vector<TSessionProgressBar>& bars) {
  if (!throttle_.Pass(current, maximum, intervalMs, nowMs)) return false;
  return WriteSessionProgressFile(fileName, uint32_t(current), uint32_t(maximum), bars);
}
