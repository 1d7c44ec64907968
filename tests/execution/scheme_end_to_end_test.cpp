// A scheme made of real model libraries, stored as a file, opened, run and
// stored again: counter -> gain (k = 2) -> gain (k = 3). The values after
// 100 cycles are checked against hand-computed ones, and the text and
// binary forms saved from the running scheme give the same values over 100
// more cycles once reopened.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/plain_connection.h"
#include "execution/calc_cycle_limit.h"
#include "execution/scheme_run_preparation.h"
#include "foundation/block_creation.h"
#include "foundation/installed_slot.h"
#include "model_library_fixture.h"
#include "run_test_support.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "tests/common/test_block_creation.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"

namespace {

class TEndToEndCreation : public TLinkingBlockCreation {
 public:
  TEndToEndCreation() {
    RegisterBuiltInVarKinds();
    InstallConnectionKinds();
  }
  TInstallScope<TBlockCreationServices*> blockCreationServicesInstalled_{
      InstallBlockCreationServices, this};
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    if (kind == bkSubsystem) return new TMacroBlock(nullptr, name, loading);
    return new TDllBlock(nullptr, name);
  }
};

TVar* EndToEndDouble(const char* name, uint8_t dir, const char* defaultText = nullptr) {
  TVar* var = NewVarOfType('D', "", nullptr, false);
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  if (defaultText) var->ParseDefaultText(defaultText);
  return var;
}

TDllBlock* EndToEndModel(TMacroBlock* parent, const char* name, const char* function) {
  auto* block = new TDllBlock(parent, name);
  TDllFunction reference;
  reference.Pair64.File.SetUtf8("$DLL$\\ChainLink.dll");
  reference.Pair64.Func.SetUtf8(function);
  block->Model = reference;
  return block;
}

void EndToEndLink(TMacroBlock* parent, const char* from, const char* fromVar, const char* to,
                  const char* toVar) {
  auto* c = new TPlainConnection(parent);
  c->Points.push_back(std::make_unique<TConnBlockPoint>(0, 0, from, fromVar));
  auto input = std::make_unique<TConnBlockPoint>(0, 0, to, toVar);
  input->Flags |= cpfInput;
  c->Points.push_back(std::move(input));
  c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
}

// The scheme as built by hand, unattached: "C" (counter) -> "G1" -> "G2".
std::unique_ptr<TMacroBlock> EndToEndScheme() {
  auto root = std::make_unique<TMacroBlock>(nullptr, "root", false);
  EndToEndModel(root.get(), "C", "ChainCounter")->AddVar(EndToEndDouble("y", 'o'));
  for (auto [name, k] : {std::pair{"G1", "2"}, std::pair{"G2", "3"}}) {
    TDllBlock* gain = EndToEndModel(root.get(), name, "ChainGain");
    gain->AddVar(EndToEndDouble("u", 'i'));
    gain->AddVar(EndToEndDouble("k", 'i', k));
    gain->AddVar(EndToEndDouble("y", 'o'));
  }
  EndToEndLink(root.get(), "C", "y", "G1", "u");
  EndToEndLink(root.get(), "G1", "y", "G2", "u");
  return root;
}

double EndToEndValue(TMacroBlock* root, const char* block, int index) {
  TBlock* b = root->FindBlockByName(block);
  EXPECT_NE(b, nullptr) << block;
  if (!b || !b->BlockData.VarTreeData) return -1;
  double value;
  std::memcpy(&value, static_cast<char*>(b->BlockData.VarTreeData) + 2 + 8 * index,
              sizeof value);
  return value;
}

class SchemeEndToEndTest : public ModelLibraryTest {
 protected:
  void SetUp() override {
    ModelLibraryTest::SetUp();
    InstallModelCallGate(nullptr);
    CopyModel("ChainLink.so", "ChainLink.so");
    ASSERT_TRUE(files_.isValid());
  }
  QString FilePath(const char* name) const { return files_.path() + u'/' + name; }

  // Opens the file, attaches its models and prepares the run.
  std::unique_ptr<TMacroBlock> Open(const QString& path) {
    TFileLoadParameters params;
    params.FileName = path;
    params.ShowMessages = false;
    params.WholeScheme = true;
    std::unique_ptr<TBlock> root(LoadSchemeFile(nullptr, params));
    EXPECT_TRUE(root && !params.Failed) << params.Errors.join(u'\n').toStdString();
    if (!root || root->GetKind() != bkSubsystem) return nullptr;
    auto* subsystem = static_cast<TMacroBlock*>(root.release());
    QStringList errors;
    EXPECT_EQ(AttachStoredModels(subsystem, &errors), 3) << errors.join(u'\n').toStdString();
    return std::unique_ptr<TMacroBlock>(subsystem);
  }
  void Run(TRunScope& run, TMacroBlock* root, int cycles) {
    run.Host.Root = root;
    PrepareSchemeRun(root);
    for (int i = 0; i < cycles; ++i) RunCalcCycle(false, false, nullptr);
  }

  TEndToEndCreation creation_;
  QTemporaryDir files_;
  // Closed schemes give their models the cleanup call and their libraries
  // back, as in the program.
  TDetachOnDestroyScope detachOnDestroy_;
};

TEST_F(SchemeEndToEndTest, OpenRunSaveReopen) {
  {
    std::unique_ptr<TMacroBlock> built = EndToEndScheme();
    ASSERT_TRUE(SaveSchemeText(true, built.get(), 0, nullptr, FilePath("chain.txt"), nullptr,
                               false, false));
  }
  TRunScope run;
  std::unique_ptr<TMacroBlock> root = Open(FilePath("chain.txt"));
  ASSERT_TRUE(root);
  Run(run, root.get(), 100);
  // The counter shows its step; each gain sees its input one cycle late.
  EXPECT_DOUBLE_EQ(EndToEndValue(root.get(), "C", 0), 100.0);
  EXPECT_DOUBLE_EQ(EndToEndValue(root.get(), "G1", 2), 2.0 * 99);
  EXPECT_DOUBLE_EQ(EndToEndValue(root.get(), "G2", 2), 3.0 * 2.0 * 98);

  ASSERT_TRUE(SaveSchemeText(true, root.get(), 0, nullptr, FilePath("saved.txt"), nullptr, false,
                             false));
  ASSERT_TRUE(SaveSchemeBin(root.get(), nullptr, FilePath("saved.bin"), false, false));
  run.Host.Root = &run.Root;
  FreeCalcArrays();
  root.reset();
  EXPECT_EQ(DLLManager().Count(), 0);  // every model cleaned up, its library let go
  std::vector<double> outputs;
  for (const char* file : {"saved.txt", "saved.bin"}) {
    SCOPED_TRACE(file);
    std::unique_ptr<TMacroBlock> again = Open(FilePath(file));
    ASSERT_TRUE(again);
    // A reopened counter starts counting anew; the stored values of the
    // gains' inputs are what they showed when saved.
    Run(run, again.get(), 100);
    EXPECT_DOUBLE_EQ(EndToEndValue(again.get(), "C", 0), 100.0);
    EXPECT_DOUBLE_EQ(EndToEndValue(again.get(), "G1", 2), 2.0 * 99);
    EXPECT_DOUBLE_EQ(EndToEndValue(again.get(), "G2", 2), 3.0 * 2.0 * 98);
    for (const char* name : {"C", "G1", "G2"})
      outputs.push_back(EndToEndValue(again.get(), name, name[0] == 'C' ? 0 : 2));
    run.Host.Root = &run.Root;
    FreeCalcArrays();
  }
  EXPECT_EQ(DLLManager().Count(), 0);
  ASSERT_EQ(outputs.size(), 6u);
  EXPECT_EQ(std::vector<double>(outputs.begin(), outputs.begin() + 3),
            std::vector<double>(outputs.begin() + 3, outputs.end()));
}

// Runs the scheme continuously in `runMode` (0 the main-thread loop, 1 the
// calculation thread) until 100 cycles have run; the cycles run.
int EndToEndRunMode(int runMode) {
  RunSettings().RunMode = runMode;
  TCalcCycleLimit limit(100);
  StartCalculation(false);
  EXPECT_TRUE(WaitUntil([] { return !CalcIsRunning() && !RunThreadActive(); }, 20000));
  return limit.Cycles.load();
}

// The chain in both run modes, one after the other: the counter goes on
// counting, each gain sees its input one cycle late; the saved text and
// binary forms run alike in both modes once reopened.
TEST_F(SchemeEndToEndTest, BothRunModesRunTheOpenedScheme) {
  {
    std::unique_ptr<TMacroBlock> built = EndToEndScheme();
    ASSERT_TRUE(SaveSchemeText(true, built.get(), 0, nullptr, FilePath("chain.txt"), nullptr,
                               false, false));
  }
  TRunScope run;
  std::unique_ptr<TMacroBlock> root = Open(FilePath("chain.txt"));
  ASSERT_TRUE(root);
  run.Host.Root = root.get();
  PrepareSchemeRun(root.get());
  int total = 0;
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    const int cycles = EndToEndRunMode(mode);
    EXPECT_EQ(cycles, 100);
    total += cycles;
    EXPECT_DOUBLE_EQ(EndToEndValue(root.get(), "C", 0), total);
    EXPECT_DOUBLE_EQ(EndToEndValue(root.get(), "G1", 2), 2.0 * (total - 1));
    EXPECT_DOUBLE_EQ(EndToEndValue(root.get(), "G2", 2), 3.0 * 2.0 * (total - 2));
  }
  EXPECT_TRUE(ShownReports().empty());

  ASSERT_TRUE(SaveSchemeText(true, root.get(), 0, nullptr, FilePath("saved.txt"), nullptr, false,
                             false));
  ASSERT_TRUE(SaveSchemeBin(root.get(), nullptr, FilePath("saved.bin"), false, false));
  run.Host.Root = &run.Root;
  FreeCalcArrays();
  root.reset();
  EXPECT_EQ(DLLManager().Count(), 0);
  std::vector<std::vector<double>> outputs;
  for (const char* file : {"saved.txt", "saved.bin"}) {
    for (int mode : {0, 1}) {
      SCOPED_TRACE(std::string(file) + " in mode " + std::to_string(mode));
      std::unique_ptr<TMacroBlock> again = Open(FilePath(file));
      ASSERT_TRUE(again);
      run.Host.Root = again.get();
      PrepareSchemeRun(again.get());
      // A reopened counter starts anew: after 100 cycles the values
      // depend on the counter only.
      EXPECT_EQ(EndToEndRunMode(mode), 100);
      std::vector<double> values;
      for (const char* name : {"C", "G1", "G2"})
        values.push_back(EndToEndValue(again.get(), name, name[0] == 'C' ? 0 : 2));
      EXPECT_EQ(values, (std::vector<double>{100.0, 2.0 * 99, 3.0 * 2.0 * 98}));
      outputs.push_back(values);
      run.Host.Root = &run.Root;
      FreeCalcArrays();
    }
  }
  EXPECT_EQ(DLLManager().Count(), 0);
  ASSERT_EQ(outputs.size(), 4u);
  for (size_t i = 1; i < outputs.size(); ++i) EXPECT_EQ(outputs[i], outputs[0]);
  EXPECT_TRUE(ShownReports().empty());
}

}  // namespace
