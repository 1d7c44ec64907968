// A scheme with the parts a real one has, kept as a text file, opened, run in
// both run modes and stored again:
//   root: counter C and pulse source P (ready every third step) feed the
//   two channels x and p of bus R, which enters subsystem S1 at its bus
//   port BP. In S1, bus M takes x to gain G1 (k = 2) and p to gain G3
//   (k = 5); G1 feeds S2 through its input port "in", where gain G2 (k = 3)
//   answers at the output port "out", which S1 passes on at its own output
//   port "res" to gain H (k = 10) at the root. T runs only when P's "Ready"
//   raises its "Start" and takes P's value; TM is started by a block timer
//   every fifth cycle.
// The outputs are checked against hand-computed values, and the text and
// binary forms saved from the running scheme run alike once reopened.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "connections/bus_port_block.h"
#include "execution/calc_cycle_limit.h"
#include "execution/calc_timers.h"
#include "execution/scheme_run_preparation.h"
#include "foundation/block_creation.h"
#include "foundation/installed_slot.h"
#include "model_library_fixture.h"
#include "run_test_support.h"
#include "connections/plain_connection.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme/input_block.h"
#include "scheme/output_block.h"
#include "tests/common/test_block_creation.h"
#include "variables/builtin_var_kinds.h"

namespace {

class TNestedRunCreation : public TLinkingBlockCreation {
 public:
  TNestedRunCreation() {
    RegisterBuiltInVarKinds();
    InstallConnectionKinds();
  }
  TInstallScope<TBlockCreationServices*> blockCreationServicesInstalled_{
      InstallBlockCreationServices, this};
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    switch (kind) {
      case bkSubsystem:
        return new TMacroBlock(nullptr, name, loading);
      case bkInput:
        return new TInputBlock(nullptr, name);
      case bkOutput:
        return new TOutputBlock(nullptr, name);
      case bkBusPort:
        return new TBusPortBlock(nullptr, name);
      default:
        return new TDllBlock(nullptr, name);
    }
  }
};

// The scheme described at the top, as a text file kept with the tests.
QString NestedRunFixturePath() {
  return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() +
         QStringLiteral("/fixtures/nested_scheme.txt");
}

TBlock* NestedRunFind(TMacroBlock* root, const std::string& path) {
  TMacroBlock* at = root;
  size_t begin = 0;
  for (;;) {
    const size_t dot = path.find('.', begin);
    TBlock* b = at->FindBlockByName(path.substr(begin, dot - begin));
    if (!b || dot == std::string::npos) return b;
    if (b->GetKind() != bkSubsystem) return nullptr;
    at = static_cast<TMacroBlock*>(b);
    begin = dot + 1;
  }
}

// The double at `index` after the two signals of a model block.
double NestedRunValue(TMacroBlock* root, const char* path, int index) {
  TBlock* b = NestedRunFind(root, path);
  EXPECT_NE(b, nullptr) << path;
  if (!b || !b->BlockData.VarTreeData) return -1;
  double value;
  std::memcpy(&value, static_cast<char*>(b->BlockData.VarTreeData) + 2 + 8 * index,
              sizeof value);
  return value;
}

struct TNestedRunOutput {
  const char* Path;
  int Index;
};
constexpr TNestedRunOutput kNestedRunOutputs[] = {
    {"C", 0},    {"S1.G1", 2}, {"S1.S2.G2", 2}, {"H", 2},
    {"S1.G3", 2}, {"T", 1},    {"T", 2},        {"TM", 1},
};

std::vector<double> NestedRunOutputs(TMacroBlock* root) {
  std::vector<double> values;
  for (const TNestedRunOutput& o : kNestedRunOutputs)
    values.push_back(NestedRunValue(root, o.Path, o.Index));
  return values;
}

// The outputs by hand after `n` cycles from a fresh start. Every carry
// happens after the model steps, so each block sees its sources one cycle
// late, also through ports and buses. P is ready at steps 3, 6, ...; its
// value and start reach T and G3 the cycle after; TM's timer of 50 ms
// fires at every fifth cycle of 10 ms.
std::vector<double> NestedRunExpected(int n) {
  const double pulses = (n - 1) / 3;
  return {double(n),    2.0 * (n - 1), 6.0 * (n - 2), 60.0 * (n - 3),
          15.0 * pulses, pulses,       3.0 * pulses,  double(n / 5)};
}

// A tick that moves 10 ms before every cycle, whichever thread runs it.
std::atomic<uint32_t> gNestedRunTick{1000};
uint32_t NestedRunTick() { return gNestedRunTick.load(); }

// Moves the tick and ends the run after a given number of cycles.
class TNestedRunCycles : public TCalcCycleLimit {
 public:
  using TCalcCycleLimit::TCalcCycleLimit;
  void BeforeCycle() override {
    TCalcCycleLimit::BeforeCycle();
    gNestedRunTick.fetch_add(10);
  }
};

int NestedRunMode(int runMode) {
  RunSettings().RunMode = runMode;
  TNestedRunCycles limit(100);
  StartCalculation(false);
  EXPECT_TRUE(WaitUntil([] { return !CalcIsRunning() && !RunThreadActive(); }, 20000));
  return limit.Cycles.load();
}

class NestedSchemeRunTest : public ModelLibraryTest {
 protected:
  void SetUp() override {
    ModelLibraryTest::SetUp();
    InstallModelCallGate(nullptr);
    CopyModel("ChainLink.so", "ChainLink.so");
    CopyModel("StartedParts.so", "StartedParts.so");
    ASSERT_TRUE(files_.isValid());
  }
  void TearDown() override {
    CalcTimers().Clear();
    CalcTimers().TickFn = nullptr;
    ModelLibraryTest::TearDown();
  }
  QString FilePath(const char* name) const { return files_.path() + u'/' + name; }

  // Opens the file, attaches its models, prepares the run and starts TM's
  // timer.
  std::unique_ptr<TMacroBlock> Open(TRunScope& run, const QString& path) {
    TFileLoadParameters params;
    params.FileName = path;
    params.ShowMessages = false;
    params.WholeScheme = true;
    std::unique_ptr<TBlock> loaded(LoadSchemeFile(nullptr, params));
    EXPECT_TRUE(loaded && !params.Failed) << params.Errors.join(u'\n').toStdString();
    if (!loaded || loaded->GetKind() != bkSubsystem) return nullptr;
    std::unique_ptr<TMacroBlock> root(static_cast<TMacroBlock*>(loaded.release()));
    QStringList errors;
    EXPECT_EQ(AttachStoredModels(root.get(), &errors), 8) << errors.join(u'\n').toStdString();
    run.Host.Root = root.get();
    PrepareSchemeRun(root.get());
    gNestedRunTick.store(1000);
    CalcTimers().TickFn = &NestedRunTick;
    TBlock* timed = root->FindBlockByName("TM");
    EXPECT_NE(timed, nullptr);
    if (timed) CalcTimers().SetTimer(nullptr, timed, 50, int32_t(ctkStart) | int32_t(ctaRestart), true, false);
    return root;
  }
  void Close(TRunScope& run, std::unique_ptr<TMacroBlock>& root) {
    CalcTimers().Clear();
    run.Host.Root = &run.Root;
    FreeCalcArrays();
    root.reset();
    // Every model had its cleanup call and gave its library back.
    EXPECT_EQ(DLLManager().Count(), 0);
  }

  TNestedRunCreation creation_;
  QTemporaryDir files_;
  TDetachOnDestroyScope detachOnDestroy_;
};

TEST_F(NestedSchemeRunTest, RunsInBothModesAndAgainFromTextAndBinary) {
  TRunScope run;
  std::unique_ptr<TMacroBlock> root = Open(run, NestedRunFixturePath());
  ASSERT_TRUE(root);
  int total = 0;
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(NestedRunMode(mode), 100);
    total += 100;
    EXPECT_EQ(NestedRunOutputs(root.get()), NestedRunExpected(total));
  }
  EXPECT_TRUE(ShownReports().empty());

  ASSERT_TRUE(SaveSchemeText(true, root.get(), 0, nullptr, FilePath("saved.txt"), nullptr, false,
                             false));
  ASSERT_TRUE(SaveSchemeBin(root.get(), nullptr, FilePath("saved.bin"), false, false));
  Close(run, root);
  for (const char* file : {"saved.txt", "saved.bin"}) {
    for (int mode : {0, 1}) {
      SCOPED_TRACE(std::string(file) + " in mode " + std::to_string(mode));
      std::unique_ptr<TMacroBlock> again = Open(run, FilePath(file));
      ASSERT_TRUE(again);
      // Reopened, the models count anew and the timer starts again.
      EXPECT_EQ(NestedRunMode(mode), 100);
      EXPECT_EQ(NestedRunOutputs(again.get()), NestedRunExpected(100));
      Close(run, again);
    }
  }
  EXPECT_TRUE(ShownReports().empty());
}

}  // namespace
