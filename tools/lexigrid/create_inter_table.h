#pragma once
// Runs table generation or the equal-argument search on a worker thread.
// Progress reaches the dialog on the thread that made the worker (it waits
// meanwhile), a refused report stops the job at its next report, and the end
// report comes after the last progress report, on that same thread. The
// worker deletes itself after its end report.
//
// The thread that made the worker must run its event loop while the job
// runs (a modal dialog does).

#include <QThread>

#include <atomic>
#include <cstdint>

#include "tools/lexigrid/table_generation.h"

namespace lexigrid {

class TMultiTable;
class TMultiTableSource;

// What the progress dialog offers the worker.
class TCreateInterTableDialog {
 public:
  virtual ~TCreateInterTableDialog() = default;
  // False when the user asked to stop.
  virtual bool ShowProgress(int32_t stage, int32_t position, int32_t total) = 0;
  virtual void CreationFinished(int32_t resultCode, int32_t restoredCount) = 0;
  virtual void SearchFinished(bool found, bool cancelled) = 0;
};

class TCreateInterTable : public QThread {
 public:
  // Generation of `table` (and `defectMap` when given) from `source`.
  TCreateInterTable(TCreateInterTableDialog* dialog, TMultiTableSource* source, TMultiTable* table,
                    TMultiTable* defectMap, const TMultiTableCreateSettings* settings);
  // The equal-argument search.
  TCreateInterTable(TCreateInterTableDialog* dialog, TMultiTableSource* source);

  // Worker thread: forwards a report to the dialog and waits for its
  // answer; false from the first refusal on.
  bool ReportProgress(int32_t stage, int32_t position, int32_t total);

  int32_t ResultCode() const { return resultCode_; }
  int32_t RestoredCount() const { return restoredCount_; }
  bool Found() const { return found_; }
  bool Cancelled() const { return cancelled_; }

 protected:
  void run() override;

 private:
  void SyncReport();
  void ThreadTerminated();

  TCreateInterTableDialog* dialog_;
  TMultiTableSource* source_;
  TMultiTable* table_ = nullptr;
  TMultiTable* defectMap_ = nullptr;
  const TMultiTableCreateSettings* settings_ = nullptr;
  bool searchMode_;
  int32_t resultCode_ = grNotRun;
  int32_t restoredCount_ = 0;
  bool found_ = false;
  bool cancelled_ = false;
  int32_t reportStage_ = 0, reportPosition_ = 0, reportTotal_ = 0;
  std::atomic<bool> cancelRequested_{false};
};

}  // namespace lexigrid
