// Opening a text scheme of 10,000 blocks from the main window until its
// window is painted (offscreen), next to the plain load of the same file
// by the scheme file reader. The difference is what the main window adds:
// closing the previous scheme, models attached and links compiled, the
// root window created, shown and painted, the caption and the controls.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <memory>
#include <string>

#include "bench_application.h"
#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/plain_connection.h"
#include "execution/model_block.h"
#include "scheme/files/scheme_file_reader.h"
#include "scheme/files/scheme_file_writer.h"
#include "scheme/macro_block.h"
#include "shell/program_options.h"
#include "shell/ui/main_form.h"
#include "shell/ui/program_hosts_ui.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

TVar* SchemeOpenBenchVar(const char* name, uint8_t dir) {
  TVar* var = NewVarOfType('D', "", nullptr, false);
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  return var;
}

void SchemeOpenBenchEnd(TPlainConnection* c, const std::string& block, const char* var,
                        bool input) {
  auto point = std::make_unique<TConnBlockPoint>(0, 0, block, var);
  if (input) point->Flags |= cpfInput;
  c->Points.push_back(std::move(point));
}

// The file, written once: a chain of blocks in a grid, each joined to the
// next.
const QString& SchemeOpenBenchFile(int32_t blocks) {
  static QString path;
  static int32_t made = -1;
  if (made == blocks) return path;
  EnsureBenchApplication();
  InstallProgramHosts();
  path = QDir::temp().filePath(QStringLiteral("zpx_scheme_open_bench_%1.zpx").arg(blocks));
  TMacroBlock root(nullptr, "Sys1", false);
  root.NoticesEnabled = false;
  for (int32_t i = 0; i < blocks; ++i) {
    auto* block = new TDllBlock(&root, "B" + std::to_string(i));
    block->X = (i % 100) * 60;
    block->Y = (i / 100) * 60;
    block->AddVar(SchemeOpenBenchVar("y", 'o'));
    block->AddVar(SchemeOpenBenchVar("u", 'i'));
  }
  for (int32_t i = 0; i + 1 < blocks; ++i) {
    auto* c = new TPlainConnection(&root);
    SchemeOpenBenchEnd(c, "B" + std::to_string(i), "y", false);
    SchemeOpenBenchEnd(c, "B" + std::to_string(i + 1), "u", true);
    c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  }
  root.NoticesEnabled = true;
  if (!SaveSchemeText(true, &root, 0, nullptr, path, nullptr, false, false)) path.clear();
  made = blocks;
  return path;
}

void BM_SchemeOpenLoadAlone(benchmark::State& state) {
  const QString& path = SchemeOpenBenchFile(int32_t(state.range(0)));
  if (path.isEmpty()) state.SkipWithError("no scheme file");
  for (auto _ : state) {
    TFileLoadParameters params;
    params.FileName = path;
    params.ShowMessages = false;
    params.WholeScheme = true;
    std::unique_ptr<TBlock> root(LoadSchemeFile(nullptr, params));
    if (!root || params.Failed) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(root.get());
    state.PauseTiming();
    root.reset();
    state.ResumeTiming();
  }
}

void BM_SchemeOpenFromMainWindow(benchmark::State& state) {
  const QString& path = SchemeOpenBenchFile(int32_t(state.range(0)));
  if (path.isEmpty()) state.SkipWithError("no scheme file");
  const TProgramOptions saved = ProgramOptions;
  ProgramOptions.SilentMessages = false;
  ProgramOptions.NoSchemeWindows = false;
  ProgramOptions.EnableEdit = true;
  ProgramOptions.ForceCalc = false;
  TMainForm form;
  for (auto _ : state) {
    if (!form.OpenSchemeFile(path)) state.SkipWithError("open failed");
    bool painted = false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window == &form || !window->isVisible()) continue;
      window->repaint();
      painted = true;
    }
    if (!painted) state.SkipWithError("no scheme window");
    // Closing the scheme belongs to the next open, not to this one.
    state.PauseTiming();
    form.NewScheme(false, 0);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  ProgramOptions = saved;
}

BENCHMARK(BM_SchemeOpenLoadAlone)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchemeOpenFromMainWindow)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
