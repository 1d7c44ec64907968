#include "tools/lexigrid/create_inter_table.h"

#include <exception>

namespace lexigrid {

namespace {

// The progress sink a job reports to while it runs on the worker.
class TMultiTableCreateProgressThread : public TMultiTableCreateProgress {
 public:
  explicit TMultiTableCreateProgressThread(TCreateInterTable* thread) : thread_(thread) {}
  bool Report(int32_t stage, int32_t position, int32_t total) override {
    return thread_ && thread_->ReportProgress(stage, position, total);
  }

 private:
  TCreateInterTable* thread_;
};

}  // namespace

TCreateInterTable::TCreateInterTable(TCreateInterTableDialog* dialog, TMultiTableSource* source, TMultiTable* table,
                                     TMultiTable* defectMap, const TMultiTableCreateSettings* settings)
    : dialog_(dialog), source_(source), table_(table), defectMap_(defectMap), settings_(settings), searchMode_(false) {
  connect(this, &QThread::finished, this, &TCreateInterTable::ThreadTerminated);
}

TCreateInterTable::TCreateInterTable(TCreateInterTableDialog* dialog, TMultiTableSource* source)
    : dialog_(dialog), source_(source), searchMode_(true) {
  connect(this, &QThread::finished, this, &TCreateInterTable::ThreadTerminated);
}

void TCreateInterTable::run() {
  restoredCount_ = 0;
  resultCode_ = grNotRun;
  found_ = false;
  cancelled_ = false;
  TMultiTableCreateProgressThread progress(this);
  try {
    if (searchMode_) {
      if (source_) found_ = SearchEqualArgs(source_, &progress, &cancelled_);
    } else if (source_ && table_) {
      resultCode_ = GenerateTable(source_, table_, settings_, &progress, defectMap_, &restoredCount_);
    }
  } catch (const std::exception&) {
    // Memory ran out while the table was built: the dialog still gets its
    // end report, with the job's results as they stand.
  }
}

bool TCreateInterTable::ReportProgress(int32_t stage, int32_t position, int32_t total) {
  if (cancelRequested_) return false;
  reportStage_ = stage;
  reportPosition_ = position;
  reportTotal_ = total;
  QMetaObject::invokeMethod(this, [this] { SyncReport(); }, Qt::BlockingQueuedConnection);
  return !cancelRequested_;
}

void TCreateInterTable::SyncReport() {
  if (dialog_ && !dialog_->ShowProgress(reportStage_, reportPosition_, reportTotal_)) cancelRequested_ = true;
}

void TCreateInterTable::ThreadTerminated() {
  // The thread has left run(); wait for its last steps before the object
  // goes.
  wait();
  if (dialog_) {
    if (searchMode_)
      dialog_->SearchFinished(found_, cancelled_);
    else
      dialog_->CreationFinished(resultCode_, restoredCount_);
  }
  deleteLater();
}

}  // namespace lexigrid
