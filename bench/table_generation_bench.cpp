// Table generation of the table editor: a table of 10^6 nodes (1000 × 1000)
// from 10^4 scattered records, restored by weighting all records, generated
// on the worker thread with progress reports to the main thread, next to a
// plain loop that evaluates the same weighting over the same records.

#include <benchmark/benchmark.h>

#include <QEventLoop>

#include <vector>

#include "bench_application.h"
#include "tools/lexigrid/create_inter_table.h"
#include "tools/lexigrid/multi_table.h"
#include "tools/lexigrid/multi_table_source.h"

namespace {

constexpr int kAxisPoints = 1000;
constexpr int kRecords = 10000;

struct TBenchRecord {
  double x, y, z;
};

// Every x and every y of 0 … 999 occurs, each (x, y) at most once.
const std::vector<TBenchRecord>& Records() {
  static const std::vector<TBenchRecord> records = [] {
    std::vector<TBenchRecord> r;
    for (int k = 0; k < kRecords; ++k) {
      const int x = k % kAxisPoints;
      const int y = (7 * x + 101 * (k / kAxisPoints)) % kAxisPoints;
      r.push_back({double(x), double(y), double((x * 31 + y * 17) % 97)});
    }
    return r;
  }();
  return records;
}

class TCountingDialog : public lexigrid::TCreateInterTableDialog {
 public:
  QEventLoop Loop;
  int Reports = 0;
  int32_t Code = -1;
  bool ShowProgress(int32_t, int32_t, int32_t) override {
    ++Reports;
    return true;
  }
  void CreationFinished(int32_t code, int32_t) override {
    Code = code;
    Loop.quit();
  }
  void SearchFinished(bool, bool) override { Loop.quit(); }
};

void BM_TableGeneration_Worker(benchmark::State& state) {
  EnsureBenchApplication();
  lexigrid::TMultiTableSource source;
  source.AddArgumentColumn("x", 0);
  source.AddArgumentColumn("y", 0);
  source.AddValueColumn("z", 0);
  int32_t r = 0;
  for (const TBenchRecord& record : Records()) {
    source.AddRecord();
    source.SetCell(r, 0, record.x);
    source.SetCell(r, 1, record.y);
    source.SetCell(r, 2, record.z);
    ++r;
  }
  int reports = 0;
  for (auto _ : state) {
    lexigrid::TMultiTable table, map;
    TCountingDialog dialog;
    (new lexigrid::TCreateInterTable(&dialog, &source, &table, &map, nullptr))->start();
    dialog.Loop.exec();
    if (dialog.Code != 0 || table.ValueTotal != kAxisPoints * kAxisPoints) state.SkipWithError("generation failed");
    benchmark::DoNotOptimize(table.Values[0]);
    reports = dialog.Reports;
  }
  state.counters["progress_reports"] = reports;
}
// The CPU column counts the worker thread too.
BENCHMARK(BM_TableGeneration_Worker)->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();

// The same weighting as a plain loop over a flat array of records.
void BM_TableGeneration_PlainLoop(benchmark::State& state) {
  const std::vector<TBenchRecord>& records = Records();
  for (auto _ : state) {
    std::vector<double> nodes(size_t(kAxisPoints) * kAxisPoints, -1.0);
    for (const TBenchRecord& record : records) nodes[size_t(record.x) * kAxisPoints + size_t(record.y)] = record.z;
    for (int i = 0; i < kAxisPoints; ++i) {
      for (int j = 0; j < kAxisPoints; ++j) {
        double& node = nodes[size_t(i) * kAxisPoints + size_t(j)];
        if (node >= 0) continue;
        double sum = 0, weights = 0;
        for (const TBenchRecord& record : records) {
          const double dx = i - record.x, dy = j - record.y;
          const double d2 = dx * dx + dy * dy;
          sum += record.z / d2;
          weights += 1.0 / d2;
        }
        node = sum / weights;
      }
    }
    benchmark::DoNotOptimize(nodes.data());
  }
}
BENCHMARK(BM_TableGeneration_PlainLoop)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
