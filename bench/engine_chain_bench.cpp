// The engine end to end on a chain: a counter and N gains (y = k * u), each
// fed by the one before, as a scheme file of real model libraries.
// (a) From opening the file to the first calculated cycle (read, models
//     attached, links compiled, calculation arrays built, one cycle); the
//     counter per_block shows whether it grows linearly in N, and
//     bytes_per_block the memory the running chain holds per block.
// (b) Marginal block steps per second over 1,000 cycles of the loaded
//     chain (RunCalcCycle in a tight loop inside the pass scope a run's
//     loop holds; ns_per_step and the chain's
//     bytes_per_block show how a step's cost grows with the scheme), next
//     to its baseline: a raw loop that calls the same model functions
//     through the same pointers with the same block data and copies the
//     same values from each output to the next input.
// (c) A real run: Start in each run mode (0 the main-thread loop, 1 the
//     calculation thread) until a cycle watcher stops it after K cycles,
//     with everything a run does between its cycles.
// (d) The real run of (c) and the raw loop of (b) alternated in the same
//     minutes, with the ratio of their fastest and of their median
//     repetitions.
// (e) BM_ChainMemoryPerBlock: the heap the chain holds per block, ready to
//     run after one cycle, failed above its bound (memory_per_block.h).
// Every benchmark checks the chain's values afterwards: with k = 1 the
// last gain's y is the counter's y of N cycles before. A chain of a million
// gains is measured only with ZPX_BENCH_MILLION_BLOCKS set.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_application.h"
#include "chain_scheme_file.h"
#include "memory_per_block.h"
#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/plain_connection.h"
#include "execution/calc_arrays.h"
#include "execution/calc_loop.h"
#include "execution/dll_manager.h"
#include "execution/calc_run_state.h"
#include "execution/engine_host.h"
#include "execution/engine_messages.h"
#include "execution/engine_model_gate.h"
#include "execution/model_block.h"
#include "execution/model_pass.h"
#include "execution/run_control_host.h"
#include "execution/run_engine_host.h"
#include "execution/run_thread.h"
#include "execution/scheme_lock.h"
#include "execution/scheme_run_preparation.h"
#include "foundation/block_creation.h"
#include "foundation/program_folders.h"
#include "foundation/small_object_pool_bytes.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "model_api/record_reach.h"
#include "scheme/macro_block.h"
#include "service_api/zpx_model_api.h"
#include "tests/common/fake_run_control_host.h"
#include "tests/common/test_block_creation.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

#ifdef ZPX_CHAIN_MODELS_DIR

namespace {

class TChainBenchCreation : public TLinkingBlockCreation {
 public:
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    if (kind == bkSubsystem) return new TMacroBlock(nullptr, name, loading);
    return new TDllBlock(nullptr, name);
  }
};

// The run control's host: an empty subsystem while no chain is open.
TMacroBlock& ChainBenchEmpty() {
  static TMacroBlock empty{nullptr, "empty", false};
  return empty;
}

TRecordingRunHost& ChainBenchHost() {
  static TRecordingRunHost host;
  if (!host.Root) host.Root = &ChainBenchEmpty();
  return host;
}

// The heap in use, with the small-object pool counted by the pieces in use
// rather than by its chunks: the pool keeps the pieces of the chain the
// benchmark wrote, and the chain read in again takes them.
int64_t ChainBenchHeapBytes() {
  const TSmallObjectBytes pool = SmallObjectBytes();
  return int64_t(mallinfo2().uordblks) - pool.Chunks + pool.Pieces;
}

void ChainBenchSetUp() {
  static bool done = false;
  if (done) return;
  done = true;
  EnsureBenchApplication();
  RegisterBuiltInVarKinds();
  static TChainBenchCreation creation;
  InstallBlockCreationServices(&creation);
  InstallConnectionKinds();
  ProgramFolders.ModelLibraries.SetUnicode(QStringLiteral(ZPX_CHAIN_MODELS_DIR "/"));
}

TDllBlock* ChainBenchModel(TMacroBlock* parent, const std::string& name, const char* function,
                           int x) {
  auto* block = new TDllBlock(parent, name);
  block->X = x;
  block->Model.SetSlotNames(1, "$DLL$\\ChainLink.dll", function);
  return block;
}

void ChainBenchLink(TMacroBlock* parent, const std::string& from, const std::string& to) {
  auto* c = new TPlainConnection(parent);
  c->Points.push_back(std::make_unique<TConnBlockPoint>(0, 0, from, "y"));
  auto input = std::make_unique<TConnBlockPoint>(0, 0, to, "u");
  input->Flags |= cpfInput;
  c->Points.push_back(std::move(input));
  c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
}

std::string ChainBenchGainName(int32_t i) { return "G" + std::to_string(i); }

// The chain's text file, written once per N.
QString ChainBenchFile(int32_t gains) {
  ChainBenchSetUp();
  const QString path =
      QDir::temp().filePath(QStringLiteral("zpx_engine_chain_%1.txt").arg(gains));
  static std::vector<int32_t> written;
  for (int32_t n : written)
    if (n == gains) return path;
  TMacroBlock root(nullptr, "root", false);
  // Building is not measured: without notices it stays linear.
  root.NoticesEnabled = false;
  ChainBenchModel(&root, "C", "ChainCounter", 0)->AddVar(ChainBenchDouble("y", 'o'));
  for (int32_t i = 0; i < gains; ++i) {
    TDllBlock* gain = ChainBenchModel(&root, ChainBenchGainName(i), "ChainGain", 40 * (i + 1));
    gain->AddVar(ChainBenchDouble("u", 'i'));
    gain->AddVar(ChainBenchDouble("k", 'i', "1"));
    gain->AddVar(ChainBenchDouble("y", 'o'));
  }
  ChainBenchLink(&root, "C", ChainBenchGainName(0));
  for (int32_t i = 0; i + 1 < gains; ++i)
    ChainBenchLink(&root, ChainBenchGainName(i), ChainBenchGainName(i + 1));
  SaveSchemeText(true, &root, 0, nullptr, path, nullptr, false, false);
  written.push_back(gains);
  return path;
}

// Open, attach, compile, build the arrays: the scheme ready to run.
TMacroBlock* ChainBenchOpen(const QString& path) {
  TFileLoadParameters params;
  params.FileName = path;
  params.ShowMessages = false;
  params.WholeScheme = true;
  TBlock* root = LoadSchemeFile(nullptr, params);
  if (!root || params.Failed || root->GetKind() != bkSubsystem) {
    delete root;
    return nullptr;
  }
  auto* subsystem = static_cast<TMacroBlock*>(root);
  AttachStoredModels(subsystem, nullptr);
  ChainBenchHost().Root = subsystem;
  PrepareSchemeRun(subsystem);
  return subsystem;
}

void ChainBenchClose(TMacroBlock* root) {
  FreeCalcArrays();
  ChainBenchHost().Root = &ChainBenchEmpty();
  delete root;
}

// The engine as the program installs it: the model gate, the hosts of the
// run control, the scheme lock and the receiver of the engine's messages.
struct TChainBenchEngine {
  TChainBenchEngine() {
    ChainBenchSetUp();
    RecordEngineMainThread();
    SB_Create();
    InstallEngineModelGate();
    InstallEngineHost(&EngineHost);
    InstallRunControlHost(&ChainBenchHost());
    RunSettings() = TRunSettings{};
    CalcRun().UserStop.store(false);
    ModelCalcBreak() = false;
  }
  ~TChainBenchEngine() {
    InstallRunControlHost(nullptr);
    InstallEngineHost(nullptr);
    InstallModelCallGate(nullptr);
    DLLManager().FreeAll();
    SB_Destroy();
  }
  TRunEngineHost EngineHost;
  TEngineMessageReceiver Receiver;
};

// The values of the running chain: after T cycles the counter's y is T,
// and each gain passes its input on one cycle later (k = 1), so gain i
// holds T - 1 - i (0 while the count has not reached it).
bool ChainBenchValuesHold(int32_t gains) {
  const std::vector<TDllBlock*>& models = CalcArrays().Models;
  if (models.size() != size_t(gains) + 1) return false;
  auto value = [](TDllBlock* block, int offset) {
    double v = 0;
    std::memcpy(&v, static_cast<char*>(block->BlockData.VarTreeData) + offset, sizeof v);
    return v;
  };
  const double cycles = value(models.front(), 2);
  if (cycles < 1) return false;
  for (int32_t i = 0; i < gains; ++i)
    if (value(models[size_t(i) + 1], 18) != std::max(cycles - 1 - i, 0.0)) return false;
  return true;
}

void ChainBenchSizes(benchmark::internal::Benchmark* bench) {
  for (int n : {10, 100, 1000, 10000, 100000}) bench->Arg(n);
  if (std::getenv("ZPX_BENCH_MILLION_BLOCKS")) bench->Arg(1000000);
}

// Block steps per second and ns per block step ("ns_per_step" prints its
// value with the unit "s": read it as nanoseconds).
void ChainBenchStepCounters(benchmark::State& state, int64_t cycles, int32_t gains) {
  const double steps = double(cycles) * double(gains + 1);
  state.SetItemsProcessed(int64_t(state.iterations() * steps));
  state.counters["ns_per_step"] = benchmark::Counter(
      steps * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ChainOpenToFirstCycle(benchmark::State& state) {
  const QString path = ChainBenchFile(int32_t(state.range(0)));
  TChainBenchEngine engine;
  size_t bytes = 0;
  for (auto _ : state) {
    const int64_t before = ChainBenchHeapBytes();
    TMacroBlock* root = ChainBenchOpen(path);
    if (!root) {
      state.SkipWithError("open failed");
      break;
    }
    RunCalcCycle(false, false, nullptr);
    state.PauseTiming();
    bytes = size_t(ChainBenchHeapBytes() - before);
    double first = 0;
    std::memcpy(&first, static_cast<char*>(CalcArrays().Models.front()->BlockData.VarTreeData) + 2,
                sizeof first);
    ChainBenchClose(root);
    if (first != 1) {
      state.SkipWithError("the first cycle did not count");
      break;
    }
    state.ResumeTiming();
  }
  const double blocks = double(state.range(0) + 1);
  state.counters["per_block"] = benchmark::Counter(
      blocks, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["bytes_per_block"] = double(bytes) / blocks;
}
BENCHMARK(BM_ChainOpenToFirstCycle)
    ->Arg(1000)
    ->Arg(10000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The chain opened once and closed first, so that what the process keeps
// after its first scheme (caches, the pools' pieces) is no part of the
// figure; then opened again, ready to run, after one cycle.
void BM_ChainMemoryPerBlock(benchmark::State& state) {
  const int32_t gains = int32_t(state.range(0));
  const QString path = ChainBenchFile(gains);
  TChainBenchEngine engine;
  if (TMacroBlock* first = ChainBenchOpen(path)) ChainBenchClose(first);
  int64_t bytes = 0;
  for (auto _ : state) {
    const int64_t before = HeapBytesInUse();
    TMacroBlock* root = ChainBenchOpen(path);
    if (!root) {
      state.SkipWithError("open failed");
      return;
    }
    RunCalcCycle(false, false, nullptr);
    bytes = HeapBytesInUse() - before;
    state.PauseTiming();
    const bool values = ChainBenchValuesHold(gains);
    ChainBenchClose(root);
    state.ResumeTiming();
    if (!values) {
      state.SkipWithError("wrong values");
      return;
    }
  }
  ReportHeapPerBlock(state, bytes, int64_t(gains) + 1);
}
BENCHMARK(BM_ChainMemoryPerBlock)
    ->Apply(MemoryPerBlockSizes)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Cycles per iteration of the cycle loops: about two million block steps.
int64_t ChainBenchLoopCycles(int32_t gains) {
  return std::clamp<int64_t>(2000000 / (int64_t(gains) + 1), 10, 100000);
}

void BM_ChainCycles(benchmark::State& state) {
  const int32_t gains = int32_t(state.range(0));
  const QString path = ChainBenchFile(gains);
  TChainBenchEngine engine;
  const int64_t before = ChainBenchHeapBytes();
  TMacroBlock* root = ChainBenchOpen(path);
  if (!root) {
    state.SkipWithError("open failed");
    return;
  }
  const size_t bytes = size_t(ChainBenchHeapBytes() - before);
  const int64_t cycles = ChainBenchLoopCycles(gains);
  // The thread's pass set-up is found once, as every loop of a run does,
  // and the cycles stay in the models' floating-point words between them.
  const TModelPassRunScope passes;
  for (auto _ : state) {
    for (int64_t i = 0; i < cycles; ++i)
      benchmark::DoNotOptimize(RunCalcCycle(false, false, nullptr, true).ModelCalled);
    LeaveModelWords();
  }
  if (!ChainBenchValuesHold(gains)) state.SkipWithError("wrong values");
  ChainBenchStepCounters(state, cycles, gains);
  state.counters["bytes_per_block"] = double(bytes) / double(gains + 1);
  ChainBenchClose(root);
}
BENCHMARK(BM_ChainCycles)
    ->Apply(ChainBenchSizes)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// Stops the run after a number of cycles, from inside the last one; it
// only counts, so the run's cycles keep the models' floating-point words
// around it as they do without watchers.
class TChainBenchStopper : public TCalcCycleWatchers {
 public:
  void BeforeCycle() override {}
  void AfterCycle(bool&) override {
    if (--Left == 0) StopCalculation();
  }
  bool CountsOnly() const override { return true; }
  int64_t Left = 0;
};

// Enough cycles that the start and end of a run weigh little.
int64_t ChainBenchRunCycles(int32_t gains) {
  return std::max<int64_t>(2000, 4000000 / (int64_t(gains) + 1));
}

// Args: the run mode and N.
void BM_ChainRun(benchmark::State& state) {
  const int32_t mode = int32_t(state.range(0));
  const int32_t gains = int32_t(state.range(1));
  const QString path = ChainBenchFile(gains);
  TChainBenchEngine engine;
  TMacroBlock* root = ChainBenchOpen(path);
  if (!root) {
    state.SkipWithError("open failed");
    return;
  }
  RunSettings().RunMode = mode;
  const int64_t cycles = ChainBenchRunCycles(gains);
  TChainBenchStopper stopper;
  InstallCalcCycleWatchers(&stopper);
  for (auto _ : state) {
    stopper.Left = cycles;
    StartCalculation(false);
    // Meanwhile the main thread idles in its event loop, as the program's
    // does, until the thread hands it the end of the run.
    while (mode == 1 && RunThreadActive())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (mode == 1 && !WaitForRunThreadEnd(600000)) {
      state.SkipWithError("the run did not end");
      break;
    }
    if (CalcIsRunning() || CalcRun().CycleCount.load() != cycles) {
      state.SkipWithError("the run did not stop after its cycles");
      break;
    }
  }
  InstallCalcCycleWatchers(nullptr);
  if (!ChainBenchValuesHold(gains)) state.SkipWithError("wrong values");
  ChainBenchStepCounters(state, cycles, gains);
  ChainBenchClose(root);
}
// The calculation thread's time counts: CPU time is the whole process's.
BENCHMARK(BM_ChainRun)
    ->ArgsProduct({{0, 1}, {10, 100, 1000, 10000}})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The same model functions through the same pointers with the same block
// data, each output copied to the next block's input (offsets of the
// chain's packed layout: y of the counter at 2, u at 2 and y at 18 of a
// gain), and "Ready" cleared as the transfer does.
class TChainRawLoop {
 public:
  TChainRawLoop() {
    const std::vector<TDllBlock*>& models = CalcArrays().Models;
    for (size_t i = 0; i < models.size(); ++i) {
      TDllBlock* block = models[i];
      char* values = static_cast<char*>(block->BlockData.VarTreeData);
      char* next = i + 1 < models.size()
                       ? static_cast<char*>(models[i + 1]->BlockData.VarTreeData) + 2
                       : nullptr;
      steps_.push_back({reinterpret_cast<ZpxModelFn>(block->ModelFunc.Get()), &block->BlockData,
                        values + (i == 0 ? 2 : 18), next});
    }
  }
  void Run(int64_t cycles) const {
    for (int64_t i = 0; i < cycles; ++i) {
      for (const TRawStep& step : steps_) step.Fn(ZPX_BFM_MODEL, step.Data, nullptr);
      for (const TRawStep& step : steps_) {
        if (step.NextIn) std::memcpy(step.NextIn, step.Out, sizeof(double));
        static_cast<char*>(step.Data->VarTreeData)[1] = 0;
      }
    }
    benchmark::ClobberMemory();
  }

 private:
  struct TRawStep {
    ZpxModelFn Fn;
    ZPX_BLOCKDATA* Data;
    char* Out;
    char* NextIn;
  };
  std::vector<TRawStep> steps_;
};

void BM_ChainRawLoop(benchmark::State& state) {
  const int32_t gains = int32_t(state.range(0));
  const QString path = ChainBenchFile(gains);
  TChainBenchEngine engine;
  TMacroBlock* root = ChainBenchOpen(path);
  if (!root) {
    state.SkipWithError("open failed");
    return;
  }
  const TChainRawLoop raw;
  const int64_t cycles = ChainBenchLoopCycles(gains);
  for (auto _ : state) raw.Run(cycles);
  if (!ChainBenchValuesHold(gains)) state.SkipWithError("wrong values");
  ChainBenchStepCounters(state, cycles, gains);
  ChainBenchClose(root);
}
BENCHMARK(BM_ChainRawLoop)
    ->Apply(ChainBenchSizes)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

double ChainBenchProcessSeconds() {
  struct timespec ts {};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double ChainBenchMedian(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The real run beside its baseline in the same minutes: repetitions of the
// raw loop and of a real run of as many cycles on the same chain,
// alternated (each pair in the other order than the last, so that a drift
// of the machine weighs on both alike), each timed in the process's CPU
// time. The counters give the ratio run / raw loop of the fastest
// repetitions (ratio_min) and of the medians (ratio_median), and both
// sides in ns per block step. Args: the run mode and N.
void BM_ChainRunToRawLoop(benchmark::State& state) {
  const int32_t mode = int32_t(state.range(0));
  const int32_t gains = int32_t(state.range(1));
  const QString path = ChainBenchFile(gains);
  TChainBenchEngine engine;
  TMacroBlock* root = ChainBenchOpen(path);
  if (!root) {
    state.SkipWithError("open failed");
    return;
  }
  RunSettings().RunMode = mode;
  const int64_t cycles = ChainBenchRunCycles(gains);
  const TChainRawLoop raw;
  TChainBenchStopper stopper;
  InstallCalcCycleWatchers(&stopper);
  const int repetitions = 11;
  std::vector<double> rawTimes;
  std::vector<double> runTimes;
  bool failed = false;
  auto realRun = [&] {
    stopper.Left = cycles;
    const double start = ChainBenchProcessSeconds();
    StartCalculation(false);
    while (mode == 1 && RunThreadActive())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (mode == 1 && !WaitForRunThreadEnd(600000)) {
      state.SkipWithError("the run did not end");
      failed = true;
      return;
    }
    runTimes.push_back(ChainBenchProcessSeconds() - start);
    if (CalcIsRunning() || CalcRun().CycleCount.load() != cycles) {
      state.SkipWithError("the run did not stop after its cycles");
      failed = true;
    }
  };
  auto rawLoop = [&] {
    const double start = ChainBenchProcessSeconds();
    raw.Run(cycles);
    rawTimes.push_back(ChainBenchProcessSeconds() - start);
  };
  for (auto _ : state) {
    rawTimes.clear();
    runTimes.clear();
    double total = 0;
    for (int r = 0; r < repetitions && !failed; ++r) {
      if (r % 2 == 0) {
        rawLoop();
        realRun();
      } else {
        realRun();
        if (!failed) rawLoop();
      }
    }
    if (failed) break;
    for (double t : runTimes) total += t;
    state.SetIterationTime(total);
  }
  InstallCalcCycleWatchers(nullptr);
  if (!failed) {
    if (!ChainBenchValuesHold(gains)) state.SkipWithError("wrong values");
    const double steps = double(cycles) * double(gains + 1);
    const double rawMin = *std::min_element(rawTimes.begin(), rawTimes.end());
    const double runMin = *std::min_element(runTimes.begin(), runTimes.end());
    const double rawMedian = ChainBenchMedian(rawTimes);
    const double runMedian = ChainBenchMedian(runTimes);
    state.counters["ratio_min"] = runMin / rawMin;
    state.counters["ratio_median"] = runMedian / rawMedian;
    state.counters["raw_ns_min"] = rawMin * 1e9 / steps;
    state.counters["run_ns_min"] = runMin * 1e9 / steps;
    state.counters["raw_ns_median"] = rawMedian * 1e9 / steps;
    state.counters["run_ns_median"] = runMedian * 1e9 / steps;
  }
  ChainBenchClose(root);
}
BENCHMARK(BM_ChainRunToRawLoop)
    ->ArgsProduct({{0, 1}, {10, 100}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

#endif
