// Opening a chain of model blocks (a counter and unit gains of the chain
// test library, each fed by the one before, 100 to a row), written once as
// text and once as binary:
// - BM_SchemeOpenLoad/<form>/N: the plain load of the file by the scheme
//   file reader, the models attached (the binary reader attaches them as
//   it reads; the text load attaches them afterwards, as the program does);
// - BM_SchemeOpenFromMainWindow/<form>/N: the same file opened through the
//   main window's open path until the scheme window's first finished paint
//   (offscreen): the previous scheme closed, the file read, the models
//   attached and the links compiled, the window made, shown and painted.
// - BM_SchemeOpenFromMainWindowCold/<form>/N: the same open, each one the
//   first in a fresh state (see the case).
// - BM_SchemeWindowMemoryPerBlock/N: the heap the text chain holds per
//   block once opened through the main window and painted (the window
//   open on it), beyond what the window holds for a small chain; failed
//   above its bound (memory_per_block.h).
// Times are wall-clock. The counter per_block shows whether the time per block stays flat as the
// chain grows, and text next to binary whether the two forms cost the
// same. In the first two cases the library stays loaded between the loads
// (warm), as it is while the program runs.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmapCache>
#include <QEvent>
#include <QWidget>

#include <map>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_application.h"
#include "chain_scheme_file.h"
#include "editing_options.h"
#include "memory_per_block.h"
#include "scheme_paint_counter.h"
#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/plain_connection.h"
#include "execution/dll_manager.h"
#include "execution/model_block.h"
#include "execution/scheme_run_preparation.h"
#include "foundation/program_folders.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme/macro_block.h"
#include "shell/program_options.h"
#include "shell/ui/main_form.h"
#include "shell/ui/program_hosts_ui.h"
#include "variables/var.h"
#include "variables/var_factory.h"

#ifdef ZPX_CHAIN_MODELS_DIR

namespace {

void SchemeOpenBenchCounters(benchmark::State& state) {
  state.counters["per_block"] = benchmark::Counter(
      double(state.range(1)), benchmark::Counter::kIsIterationInvariantRate |
                                  benchmark::Counter::kInvert);
}

// Args: binary (0 text, 1 binary) and the number of blocks.
void BM_SchemeOpenLoad(benchmark::State& state) {
  const bool binary = state.range(0) != 0;
  const int32_t blocks = int32_t(state.range(1));
  // The program's hosts, as while it runs (the main window's among them:
  // a binary file holds what they wrote).
  EnsureBenchApplication();
  TMainForm form;
  const QString& path = ChainSchemeFile(blocks, binary);
  if (path.isEmpty()) state.SkipWithError("no scheme file");
  ChainSchemeSetUp();
  HoldChainLibrary(true);
  for (auto _ : state) {
    TFileLoadParameters params;
    params.FileName = path;
    params.ShowMessages = false;
    params.WholeScheme = true;
    std::unique_ptr<TBlock> root(LoadSchemeFile(nullptr, params));
    if (!root || params.Failed || root->GetKind() != bkSubsystem) {
      state.SkipWithError("load failed");
      break;
    }
    const int32_t attached = AttachStoredModels(static_cast<TMacroBlock*>(root.get()), nullptr);
    if (attached != blocks) {
      state.SkipWithError("models not attached");
      break;
    }
    benchmark::DoNotOptimize(root.get());
    // Closing the scheme is not part of the load.
    state.PauseTiming();
    root.reset();
    state.ResumeTiming();
  }
  SchemeOpenBenchCounters(state);
}

// Opens the scheme in the main window and waits until its window has
// painted, which happens when the event loop comes to it, as on a screen.
bool OpenUntilPainted(benchmark::State& state, TMainForm& form, const QString& path,
                      TSchemePaintCounter& paints) {
  if (!form.FileCommands().OpenSchemeFile(path)) {
    state.SkipWithError("open failed");
    return false;
  }
  if (!paints.WaitForPaint()) {
    state.SkipWithError("the scheme window did not paint");
    return false;
  }
  return true;
}

// The chain file of the case's arguments (form, blocks); the case is
// skipped when there is none.
const QString& SchemeOpenBenchFile(benchmark::State& state) {
  const QString& path = ChainSchemeFile(int32_t(state.range(1)), state.range(0) != 0);
  if (path.isEmpty()) state.SkipWithError("no scheme file");
  return path;
}

// The main window with the chain library held, after one open and close
// of the scheme that is not measured: the process's first window, its
// fonts and caches are no part of a figure.
class TWarmMainWindow {
 public:
  explicit TWarmMainWindow(const QString& path) {
    ChainSchemeSetUp();
    HoldChainLibrary(true);
    if (!form_.FileCommands().OpenSchemeFile(path)) return;
    paints_.WaitForPaint();
    Close();
  }
  bool Open(benchmark::State& state, const QString& path) {
    paints_.Paints = 0;
    return OpenUntilPainted(state, form_, path, paints_);
  }
  void Close() {
    form_.FileCommands().NewScheme(false, 0);
    QApplication::processEvents();
  }

 private:
  const TEditingOptions options_;
  TMainForm form_;
  TSchemePaintCounter paints_;
};

void BM_SchemeOpenFromMainWindow(benchmark::State& state) {
  const QString& path = SchemeOpenBenchFile(state);
  TWarmMainWindow window(path);
  for (auto _ : state) {
    if (!window.Open(state, path)) break;
    // Closing the scheme belongs to the next open, not to this one.
    state.PauseTiming();
    window.Close();
    state.ResumeTiming();
  }
  SchemeOpenBenchCounters(state);
}

// The first open of the scheme in a fresh state, each time: a new main
// window, the chain library not loaded (the open loads it, the close of
// the scheme unloads it again), the model substitution list and the
// picture cache dropped. The operating system's page cache stays warm (the
// file was just written and read back), and so do the font and glyph
// caches of the process after its first window.
void BM_SchemeOpenFromMainWindowCold(benchmark::State& state) {
  const QString& path = SchemeOpenBenchFile(state);
  const TEditingOptions options;
  ChainSchemeSetUp();
  HoldChainLibrary(false);
  TSchemePaintCounter paints;
  for (auto _ : state) {
    state.PauseTiming();
    auto form = std::make_unique<TMainForm>();
    DLLManager().ClearSubstitutions();
    QPixmapCache::clear();
    if (DLLManager().FindByFileName(QStringLiteral("$DLL$\\ChainLink.dll"))) {
      state.SkipWithError("the chain library stayed loaded");
      break;
    }
    paints.Paints = 0;
    state.ResumeTiming();
    if (!OpenUntilPainted(state, *form, path, paints)) break;
    state.PauseTiming();
    form->FileCommands().NewScheme(false, 0);
    form.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  SchemeOpenBenchCounters(state);
}

// The heap an open of `path` holds until its close.
int64_t HeapOfOpenWindow(benchmark::State& state, TWarmMainWindow& window, const QString& path) {
  const int64_t before = HeapBytesInUse();
  if (!window.Open(state, path)) return -1;
  const int64_t bytes = HeapBytesInUse() - before;
  window.Close();
  return bytes;
}

// Per block is what the chain of N holds beyond a chain of 100 in the same
// window: the window's own pictures of its client area (the scheme's screen
// image and the window system's backing store, about 3 MB whatever the
// scheme) are no cost of a block; they show as window_bytes, and the whole
// heap of the open per block as bytes_per_block_with_window.
void BM_SchemeWindowMemoryPerBlock(benchmark::State& state) {
  constexpr int32_t kSmall = 100;
  const int32_t blocks = int32_t(state.range(0));
  const QString& path = ChainSchemeFile(blocks, false);
  const QString& small = ChainSchemeFile(kSmall, false);
  if (path.isEmpty() || small.isEmpty()) {
    state.SkipWithError("no scheme file");
    return;
  }
  TWarmMainWindow window(path);
  int64_t bytes = 0;
  int64_t smallBytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The small chain once unmeasured first: what the close of the large
    // one leaves to be freed at the next open is freed in this one.
    (void)HeapOfOpenWindow(state, window, small);
    smallBytes = HeapOfOpenWindow(state, window, small);
    state.ResumeTiming();
    bytes = HeapOfOpenWindow(state, window, path);
    if (bytes < 0 || smallBytes < 0) {
      state.SkipWithError(("the heap shrank over an open: " + std::to_string(bytes) + " and " +
                           std::to_string(smallBytes) + " bytes")
                              .c_str());
      return;
    }
  }
  const double perBlock = double(bytes - smallBytes) / double(blocks - kSmall);
  state.counters["window_bytes"] = double(smallBytes) - perBlock * kSmall;
  state.counters["bytes_per_block_with_window"] = double(bytes) / double(blocks);
  ReportHeapPerBlock(state, bytes - smallBytes, blocks - kSmall);
}

}  // namespace

BENCHMARK(BM_SchemeWindowMemoryPerBlock)
    ->Apply(MemoryPerBlockSizes)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SchemeOpenLoad)
    ->ArgsProduct({{0, 1}, {1000, 10000, 20000, 40000, 100000}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SchemeOpenFromMainWindow)
    ->ArgsProduct({{0, 1}, {1000, 10000, 20000, 40000, 100000}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SchemeOpenFromMainWindowCold)
    ->ArgsProduct({{0, 1}, {10000, 40000}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

#endif
