#pragma once
// A log that keeps its lines in memory (each the kind character followed by
// the text), and hands them over to another log: a worker's log starts with
// a copy of the shown log's last line (AssignFrom) and moves its lines there
// (TransferTo), always keeping its own last line, so modes 1 and 2 edit the
// line the other log shows last across any number of hand-overs.

#include <QStringList>

#include "tools/uninstaller/logger.h"

namespace uninstaller {

class TStringListLogger : public TLogger {
 public:
  // A text holding line feeds is split into lines: the first with the kind
  // and mode, the others plain in mode 0. A separator is not added to an
  // empty log; kinds 0 and above 'z' become '.'.
  bool AddLine(char16_t kind, const QString& text, int32_t mode) override;
  void Reset(bool clearLines) override;

  // Bars, flags, status and the other log's last line; null does nothing.
  virtual void AssignFrom(TStringListLogger* other);
  // Bars, flags (not Cancelled) and status into `target`, own lines replace
  // its last line and follow it, own last line kept; then the target's
  // LinesChanged. False (and Cancelled set) when the target reports
  // cancellation. Null: true.
  virtual bool TransferTo(TStringListLogger* target);
  // `count` lines were handed over; false to stop.
  virtual bool LinesChanged(int32_t count);

  QStringList Lines;

 private:
  bool AddSingleLine(char16_t kind, const QString& text, int32_t mode);
};

}  // namespace uninstaller
