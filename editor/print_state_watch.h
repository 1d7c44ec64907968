#pragma once
// What a scheme's file keeps of a subsystem's printing: its print layout,
// its print zone and whether its window shows the zone. A command that may
// change any of it (the print preview's settings, the print zone's menu
// and drags) holds a watch while it runs; when the watch ends with the
// state changed, the scheme is marked modified, so that closing the
// program asks before the change is lost.

#include <QByteArray>

class TMacroBlock;

// The state as the file keeps it; empty for a null subsystem.
QByteArray PrintStateBytes(TMacroBlock* subsystem);

class TPrintStateWatch {
 public:
  explicit TPrintStateWatch(TMacroBlock* subsystem);
  ~TPrintStateWatch();
  TPrintStateWatch(const TPrintStateWatch&) = delete;
  TPrintStateWatch& operator=(const TPrintStateWatch&) = delete;

  bool Changed() const;

 private:
  TMacroBlock* subsystem_;
  QByteArray before_;
};
