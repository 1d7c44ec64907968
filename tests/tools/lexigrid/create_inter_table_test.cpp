/*
 * Runs the worker thread against a fake dialog and checks what reaches the dialog and in which
 * order. Each test fills a three-record source, hands a new worker to RunToEnd and then reads what
 * the dialog noted. The dialog's event loop blocks the test until an end report quits it, so a
 * worker that never reports would hang the test. Source, tables and dialog live on the test's
 * stack and must outlast the worker, which is why RunToEnd also waits for its deletion.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>

#include <vector>

#include "tools/lexigrid/create_inter_table.h"
#include "tools/lexigrid/multi_table.h"
#include "tools/lexigrid/multi_table_source.h"

namespace lexigrid {
namespace {

// The progress dialog's side: it notes where and in which order the worker
// reaches it and ends the wait at the end report.
class TFakeDialog : public TCreateInterTableDialog {
 public:
  bool Refuse = false;
  std::vector<int32_t> Stages;
  bool AllOnMainThread = true;
  bool ProgressAfterEnd = false;
  bool Ended = false;
  int32_t Code = -100, Restored = -100;
  bool Found = false, Cancelled = false;
  QEventLoop Loop;

  bool ShowProgress(int32_t stage, int32_t, int32_t) override {
    Note();
    if (Ended) ProgressAfterEnd = true;
    Stages.push_back(stage);
    // The stage is noted before the answer is given, so a refused report is counted too and a
    // cancelled job leaves exactly one entry.
    return !Refuse;
  }
  void CreationFinished(int32_t code, int32_t restored) override {
    Note();
    Code = code;
    Restored = restored;
    End();
  }
  void SearchFinished(bool found, bool cancelled) override {
    Note();
    Found = found;
    Cancelled = cancelled;
    End();
  }

 private:
  void Note() {
    // A report called straight from the worker's own thread clears the flag for good. The
    // application object must exist before the first report.
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) AllOnMainThread = false;
  }
  void End() {
    Ended = true;
    // Quitting a loop that does not run yet has no effect, so the end report must arrive while
    // RunToEnd is inside exec().
    Loop.quit();
  }
};

void FillThreeRecords(TMultiTableSource& source) {
  source.AddArgumentColumn("x");
  source.AddArgumentColumn("y");
  source.AddValueColumn("z");
  const double records[3][3] = {{0, 0, 2}, {1, 2, 8}, {2, 1, 4}};
  for (int r = 0; r < 3; ++r) {
    source.AddRecord();
    for (int c = 0; c < 3; ++c) source.SetCell(r, c, records[r][c]);
  }
}

// Starts the worker, runs the event loop until its end report and lets it
// delete itself; true when it did.
bool RunToEnd(TCreateInterTable* worker, TFakeDialog& dialog) {
  // QPointer turns null when its QObject is destroyed. The worker must come from new, because it
  // deletes itself.
  QPointer<TCreateInterTable> watch(worker);
  worker->start();
  dialog.Loop.exec();
  // The loop may quit before a posted deletion was handled, so such events are delivered here by
  // hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return watch.isNull();
}

TEST(CreateInterTable, GenerationReportsOnTheMainThreadAndEndsWithItsResult) {
  TMultiTableSource source;
  FillThreeRecords(source);
  TMultiTable table, map;
  TFakeDialog dialog;
  EXPECT_TRUE(RunToEnd(new TCreateInterTable(&dialog, &source, &table, &map, nullptr), dialog));
  EXPECT_EQ(dialog.Code, grDone);
  // The x values 0, 1, 2 and the y values 0, 1, 2 span 9 nodes; three come from records, which
  // leaves 6 to restore.
  EXPECT_EQ(dialog.Restored, 6);
  EXPECT_TRUE(dialog.AllOnMainThread);
  EXPECT_FALSE(dialog.ProgressAfterEnd);
  ASSERT_FALSE(dialog.Stages.empty());
  EXPECT_EQ(dialog.Stages.front(), csSearchEqualArgs);
  EXPECT_EQ(dialog.Stages.back(), csRestore);
  EXPECT_TRUE(table.HoldsData());
  EXPECT_TRUE(map.HoldsData());
}

TEST(CreateInterTable, ARefusedReportCancelsTheJob) {
  TMultiTableSource source;
  FillThreeRecords(source);
  TMultiTable table;
  TFakeDialog dialog;
  dialog.Refuse = true;
  EXPECT_TRUE(RunToEnd(new TCreateInterTable(&dialog, &source, &table, nullptr, nullptr), dialog));
  EXPECT_EQ(dialog.Code, grCancelled);
  EXPECT_EQ(dialog.Stages.size(), 1u) << "no report after the refusal";
}

TEST(CreateInterTable, SearchModeReportsFoundAndCancelled) {
  TMultiTableSource source;
  FillThreeRecords(source);
  // Moves record 2 from (2, 1) to (1.01, 2), only 0.01 in x from record 1 at (1, 2), so the search
  // has a close pair to find.
  source.SetCell(2, 0, 1.01);
  source.SetCell(2, 1, 2.0);
  {
    TFakeDialog dialog;
    EXPECT_TRUE(RunToEnd(new TCreateInterTable(&dialog, &source), dialog));
    EXPECT_TRUE(dialog.Found);
    EXPECT_FALSE(dialog.Cancelled);
    EXPECT_TRUE(source.IsRecordMarked(1));
  }
  {
    TFakeDialog dialog;
    dialog.Refuse = true;
    EXPECT_TRUE(RunToEnd(new TCreateInterTable(&dialog, &source), dialog));
    // The close pair is still in the source, but the refusal ends the search before it is
    // reported.
    EXPECT_FALSE(dialog.Found);
    EXPECT_TRUE(dialog.Cancelled);
  }
  {
    TFakeDialog dialog;
    // Without a source the job still ends with a report, so the waiting dialog is released, but no
    // progress comes first.
    EXPECT_TRUE(RunToEnd(new TCreateInterTable(&dialog, nullptr, nullptr, nullptr, nullptr), dialog));
    EXPECT_EQ(dialog.Code, grNotRun);
    EXPECT_TRUE(dialog.Stages.empty());
  }
}

}  // namespace
}  // namespace lexigrid
