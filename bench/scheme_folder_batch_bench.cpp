// The batch over a folder of large schemes: four copies of the chain of N
// blocks in a temporary folder, the batch options selecting every block by
// criteria (the blocks of every kind, the name pattern "*") in every
// subsystem, run as the program's folder batch does (the option file read,
// each scheme loaded, its models attached, the tree walked, the criteria
// applied; nothing is saved, since a selection changes no file). The
// baseline, BM_SchemeFolderLoadEach, loads the same four files once each
// the same way, models attached, in the same run. N = 1,000 and 10,000 and
// (registered apart, slower) 100,000. The batch should cost about the four
// loads and grow no faster than the scheme. Wall time.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>

#include "bench_application.h"
#include "chain_scheme_file.h"
#include "execution/scheme_run_preparation.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_services/batch_options.h"
#include "scheme_services/batch_run.h"
#include "scheme_services/selection_criteria.h"
#include "scheme_services/selection_criteria_text.h"
#include "shell/scheme_folder_batch.h"
#include "shell/windowless_scheme_file.h"
#include "shell/windowless_scheme_path.h"

#ifdef ZPX_CHAIN_MODELS_DIR

namespace {

constexpr int32_t kBatchCopies = 4;

// Loads a scheme file as the folder batch does, models attached; null when
// it does not load cleanly.
std::unique_ptr<TMacroBlock> LoadBatchScheme(const QString& file, int32_t* attached) {
  const TWindowlessSchemePath schemePath(file);
  TFileLoadParameters params;
  PrepareWindowlessSchemeLoad(params, file);
  std::unique_ptr<TBlock> loaded(LoadSchemeFile(nullptr, params));
  if (!loaded || params.Failed || !params.Errors.isEmpty() || loaded->GetKind() != bkSubsystem)
    return nullptr;
  std::unique_ptr<TMacroBlock> root(static_cast<TMacroBlock*>(loaded.release()));
  QStringList errors;
  *attached = AttachStoredModels(root.get(), &errors);
  if (!errors.isEmpty()) return nullptr;
  return root;
}

// Every subsystem counts as open, so that the run shows each one's
// selection before it drops it: the blocks selected when it ended.
// Not the shared fake: the benchmark times the run, and the tests' host
// writes every subsystem's name down as the run goes.
class TSelectionSeen : public TBatchRunHost {
 public:
  bool SubsystemOpen(TMacroBlock*) override { return true; }
  void DropWindowSelection(TMacroBlock* subsystem, bool updateControls) override {
    if (!updateControls) return;
    for (TBlock* b = subsystem->FirstChild; b; b = b->Next) Selected += b->Selected ? 1 : 0;
  }
  int32_t Selected = 0;
};

// The temporary folder with the copies of the chain, and beside it the
// criteria and the batch option files.
class TBatchFolder {
 public:
  explicit TBatchFolder(benchmark::State& state) : blocks_(int32_t(state.range(0))) {
    const QString& chain = ChainSchemeFile(blocks_, false);
    ChainSchemeSetUp();
    HoldChainLibrary(true);
    if (chain.isEmpty() || !dir_.isValid() || !QDir(dir_.path()).mkdir(QStringLiteral("schemes"))) {
      state.SkipWithError("no scheme folder");
      return;
    }
    for (int32_t i = 1; i <= kBatchCopies; ++i) {
      const QString copy = Folder() + QStringLiteral("/chain%1.txt").arg(i);
      if (!QFile::copy(chain, copy)) {
        state.SkipWithError("the chain could not be copied");
        return;
      }
      Files << copy;
    }
    TSelectionCriteria criteria;
    criteria.SetChecked("RBSelect", true);
    criteria.SetChecked("CBBlocks", true);
    criteria.SetChecked("CBBlockMask", true);
    criteria.SetText("EBlockMask", QStringLiteral("*"));
    const QString criteriaFile = dir_.filePath(QStringLiteral("all.sel"));
    if (SaveCriteriaFile(criteriaFile, criteria) != TCriteriaFileResult::Ok) {
      state.SkipWithError("the criteria file could not be written");
      return;
    }
    Options.SetChecked("RB_InAllSystems", true);
    Options.Actions = {{baSelect, criteriaFile}};
    OptionsFile = dir_.filePath(QStringLiteral("all.set"));
    if (SaveBatchOptionsFile(OptionsFile, Options) != TBatchOptionsResult::Ok) {
      state.SkipWithError("the batch options could not be written");
      return;
    }
    ready_ = true;
  }

  bool Ready() const { return ready_; }
  QString Folder() const { return dir_.filePath(QStringLiteral("schemes")); }

  // The options select every block of a copy (checked once, untimed).
  bool SelectsEveryBlock() {
    int32_t attached = 0;
    std::unique_ptr<TMacroBlock> root = LoadBatchScheme(Files.value(0), &attached);
    if (!root) return false;
    TSelectionSeen seen;
    TBatchRun run(Options, root.get(), seen);
    return run.Run() && run.Errors.isEmpty() && seen.Selected == blocks_;
  }

  QStringList Files;
  TBatchOptions Options;
  QString OptionsFile;

 private:
  const int32_t blocks_;
  const bool application_ = (EnsureBenchApplication(), true);
  QTemporaryDir dir_;
  bool ready_ = false;
};

void BatchCounters(benchmark::State& state) {
  state.counters["blocks"] = double(state.range(0));
  state.counters["schemes"] = double(kBatchCopies);
}

std::string StreamText(std::FILE* stream) {
  std::string text;
  std::rewind(stream);
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0) text.append(buffer, got);
  return text;
}

// The program's folder batch over the four copies, selecting every block.
void BM_SchemeFolderBatchSelectAll(benchmark::State& state) {
  TBatchFolder folder(state);
  if (!folder.Ready()) return;
  if (!folder.SelectsEveryBlock()) {
    state.SkipWithError("the batch options do not select every block");
    return;
  }
  const std::string summary = "ZPX: batch: " + std::to_string(kBatchCopies) +
                              " schemes, 0 saved, 0 errors";
  for (auto _ : state) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int code = RunSchemeFolderBatch(folder.OptionsFile, folder.Folder(), out, err);
    state.PauseTiming();
    const std::string said = StreamText(out), errors = StreamText(err);
    std::fclose(out);
    std::fclose(err);
    if (code != kFolderBatchDone || said.find(summary) == std::string::npos) {
      state.SkipWithError(("the batch did not run cleanly: " + said + errors).c_str());
      break;
    }
    state.ResumeTiming();
  }
  BatchCounters(state);
}

// The baseline: the four copies loaded once each, models attached, and
// closed again.
void BM_SchemeFolderLoadEach(benchmark::State& state) {
  TBatchFolder folder(state);
  if (!folder.Ready()) return;
  const int32_t blocks = int32_t(state.range(0));
  for (auto _ : state) {
    for (const QString& file : folder.Files) {
      int32_t attached = 0;
      std::unique_ptr<TMacroBlock> root = LoadBatchScheme(file, &attached);
      if (!root || attached != blocks) {
        state.SkipWithError("a copy did not load with its models");
        return;
      }
      benchmark::DoNotOptimize(root.get());
    }
  }
  BatchCounters(state);
}

}  // namespace

ZPX_CHAIN_SIZES_BENCH(BM_SchemeFolderLoadEach);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeFolderBatchSelectAll);

#endif
