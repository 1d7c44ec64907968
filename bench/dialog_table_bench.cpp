// Opening a dialog's table of 10,000 lines: the table frame (a view over the
// table's own cells) built, laid out and painted once, next to a plain
// item table filled with the same texts, in the same run.

#include <benchmark/benchmark.h>

#include <QTableWidget>
#include <QWidget>

#include <string>

#include "bench_application.h"
#include "helper_objects/helper_grid.h"
#include "helper_objects/ui/helper_form_grid_frame.h"

namespace {

constexpr int kDialogTableLines = 10000;

THelperGrid& DialogBenchTable() {
  static THelperGrid grid = [] {
    THelperGrid g;
    g.AddHeader().Id = 1;
    g.AddHeader().Id = 2;
    g.Headers[0]->Width = 0;  // fitted: every text is measured
    for (int i = 0; i < kDialogTableLines; ++i) {
      g.SetCellTextUtf8(i, 0, "line " + std::to_string(i));
      g.SetCellTextUtf8(i, 1, std::to_string(i * 3));
    }
    return g;
  }();
  return grid;
}

void BM_DialogTableFrameOpen(benchmark::State& state) {
  EnsureBenchApplication();
  THelperGrid& grid = DialogBenchTable();
  for (auto _ : state) {
    QWidget parent;
    auto* frame = new THelperFormGridFrame(nullptr, &parent, nullptr, nullptr, &grid);
    frame->setGeometry(0, 0, 400, 300);
    parent.resize(400, 300);
    benchmark::DoNotOptimize(parent.grab());
  }
}
BENCHMARK(BM_DialogTableFrameOpen)->Unit(benchmark::kMillisecond);

void BM_DialogTableItemWidgetBaseline(benchmark::State& state) {
  EnsureBenchApplication();
  THelperGrid& grid = DialogBenchTable();
  for (auto _ : state) {
    QWidget parent;
    auto* table = new QTableWidget(kDialogTableLines, 2, &parent);
    for (int i = 0; i < kDialogTableLines; ++i)
      for (int c = 0; c < 2; ++c)
        table->setItem(i, c, new QTableWidgetItem(grid.Lines[size_t(i)]->Cells[size_t(c)].GetUnicode()));
    table->resizeColumnToContents(0);
    table->setGeometry(0, 0, 400, 300);
    parent.resize(400, 300);
    benchmark::DoNotOptimize(parent.grab());
  }
}
BENCHMARK(BM_DialogTableItemWidgetBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
