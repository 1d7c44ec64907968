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
// Times are wall-clock. The counter per_block shows whether the time per block stays flat as the
// chain grows, and text next to binary whether the two forms cost the
// same. The library stays loaded between the loads (warm), as it is while
// the program runs.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QEvent>
#include <QWidget>

#include <map>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_application.h"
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

constexpr int32_t kOpenBenchRow = 100;
constexpr int32_t kOpenBenchPitch = 60;

void SchemeOpenBenchSetUp() {
  EnsureBenchApplication();
  InstallProgramHosts();
  ProgramFolders.ModelLibraries.SetUnicode(QStringLiteral(ZPX_CHAIN_MODELS_DIR "/"));
}

TVar* SchemeOpenBenchVar(const char* name, uint8_t dir, const char* defaultText = nullptr) {
  TVar* var = NewVarOfType('D', "", nullptr, false);
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  if (defaultText) var->ParseDefaultText(defaultText);
  return var;
}

void SchemeOpenBenchEnd(TPlainConnection* c, const std::string& block, const char* var,
                        bool input) {
  auto point = std::make_unique<TConnBlockPoint>(0, 0, block, var);
  if (input) point->Flags |= cpfInput;
  c->Points.push_back(std::move(point));
}

std::string SchemeOpenBenchName(int32_t i) { return "B" + std::to_string(i); }

// The chain files written by this run, removed when it ends.
struct TSchemeOpenBenchFiles {
  ~TSchemeOpenBenchFiles() {
    for (const QString& path : Paths) QFile::remove(path);
  }
  std::vector<QString> Paths;
};

// The chain's file of `blocks` blocks in the form asked for, written once.
const QString& SchemeOpenBenchFile(int32_t blocks, bool binary) {
  static std::map<std::pair<int32_t, bool>, QString> made;
  const auto key = std::make_pair(blocks, binary);
  auto it = made.find(key);
  if (it != made.end()) return it->second;
  SchemeOpenBenchSetUp();
  // Named after the process: other runs may write their chains meanwhile.
  QString path = QDir::temp().filePath(QStringLiteral("zpx_scheme_open_bench_%1_%2.%3")
                                           .arg(QCoreApplication::applicationPid())
                                           .arg(blocks)
                                           .arg(binary ? "zpb" : "txt"));
  static TSchemeOpenBenchFiles written;
  written.Paths.push_back(path);
  TMacroBlock root(nullptr, "Sys1", false);
  // Building is not measured: without notices it stays linear.
  root.NoticesEnabled = false;
  for (int32_t i = 0; i < blocks; ++i) {
    auto* block = new TDllBlock(&root, SchemeOpenBenchName(i));
    block->X = 40 + (i % kOpenBenchRow) * kOpenBenchPitch;
    block->Y = 40 + (i / kOpenBenchRow) * kOpenBenchPitch;
    block->Model.SetSlotNames(1, "$DLL$\\ChainLink.dll", i == 0 ? "ChainCounter" : "ChainGain");
    if (i > 0) {
      block->AddVar(SchemeOpenBenchVar("u", 'i'));
      block->AddVar(SchemeOpenBenchVar("k", 'i', "1"));
    }
    block->AddVar(SchemeOpenBenchVar("y", 'o'));
  }
  for (int32_t i = 0; i + 1 < blocks; ++i) {
    auto* c = new TPlainConnection(&root);
    SchemeOpenBenchEnd(c, SchemeOpenBenchName(i), "y", false);
    SchemeOpenBenchEnd(c, SchemeOpenBenchName(i + 1), "u", true);
    c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  }
  root.NoticesEnabled = true;
  // Written by the program's own hosts, as the program saves: the main
  // window's workspace goes into the binary form's additional part.
  std::unique_ptr<TMainForm> writer;
  if (binary && !MainForm) writer = std::make_unique<TMainForm>();
  const bool saved = binary ? SaveSchemeBin(&root, nullptr, path, false, false)
                            : SaveSchemeText(true, &root, 0, nullptr, path, nullptr, false, false);
  if (!saved) path.clear();
  // A file that does not read back cleanly would stop the main window's
  // open at its error list: refused here instead.
  if (saved) {
    TFileLoadParameters check;
    check.FileName = path;
    check.ShowMessages = false;
    check.WholeScheme = true;
    std::unique_ptr<TBlock> back(LoadSchemeFile(nullptr, check));
    if (!back || check.Failed || !check.Errors.isEmpty()) {
      fprintf(stderr, "%s does not read back: %s\n", qPrintable(path),
              check.Errors.isEmpty() ? "" : qPrintable(check.Errors.first()));
      path.clear();
    }
  }
  return made.emplace(key, path).first->second;
}

// The chain library held for the whole run, so that every load finds it
// loaded.
void SchemeOpenBenchKeepLibrary() {
  static void* held = LoadModelLibrary(ExpandModelLibraryPath(QStringLiteral("$DLL$\\ChainLink.dll")),
                                       nullptr, nullptr);
  (void)held;
}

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
  const QString& path = SchemeOpenBenchFile(blocks, binary);
  if (path.isEmpty()) state.SkipWithError("no scheme file");
  SchemeOpenBenchSetUp();
  SchemeOpenBenchKeepLibrary();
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

// Counts the finished paints of scheme windows' drawing areas.
class TSchemeOpenPaintCounter : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint && object->objectName() == QLatin1String("PaintBox1"))
      ++Paints;
    return false;
  }
  int Paints = 0;
};

void BM_SchemeOpenFromMainWindow(benchmark::State& state) {
  const bool binary = state.range(0) != 0;
  const QString& path = SchemeOpenBenchFile(int32_t(state.range(1)), binary);
  if (path.isEmpty()) state.SkipWithError("no scheme file");
  const TProgramOptions saved = ProgramOptions;
  ProgramOptions.SilentMessages = false;
  ProgramOptions.NoSchemeWindows = false;
  ProgramOptions.EnableEdit = true;
  ProgramOptions.ForceCalc = false;
  TMainForm form;
  SchemeOpenBenchSetUp();
  SchemeOpenBenchKeepLibrary();
  TSchemeOpenPaintCounter paints;
  qApp->installEventFilter(&paints);
  // One open first, not measured: the process's first window and fonts
  // are no part of an open.
  if (form.OpenSchemeFile(path)) {
    for (int turns = 0; turns < 100 && paints.Paints == 0; ++turns)
      QApplication::processEvents();
    form.NewScheme(false, 0);
    QApplication::processEvents();
  }
  for (auto _ : state) {
    paints.Paints = 0;
    if (!form.OpenSchemeFile(path)) {
      state.SkipWithError("open failed");
      break;
    }
    // The window paints when the event loop comes to it, as on a screen;
    // the turn that delivered the paint returns once it is done.
    for (int turns = 0; turns < 100 && paints.Paints == 0; ++turns)
      QApplication::processEvents();
    if (paints.Paints == 0) {
      state.SkipWithError("the scheme window did not paint");
      break;
    }
    // Closing the scheme belongs to the next open, not to this one.
    state.PauseTiming();
    form.NewScheme(false, 0);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  qApp->removeEventFilter(&paints);
  ProgramOptions = saved;
  SchemeOpenBenchCounters(state);
}

}  // namespace

BENCHMARK(BM_SchemeOpenLoad)
    ->ArgsProduct({{0, 1}, {1000, 10000, 20000, 40000, 100000}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SchemeOpenFromMainWindow)
    ->ArgsProduct({{0, 1}, {10000, 20000, 40000, 100000}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

#endif
