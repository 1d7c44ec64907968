// A state graph drawn of the library's position blocks, run by the
// program's engine: a model clock and three positions joined in a ring by
// arcs that carry their intensities. The scheme is stored as a text file,
// opened again, its models attached through the model-library manager; the
// leader builds the graph when the program runs its queued command, and
// the positions' values follow an integration of the graph's equations of
// this test's own and, in the long run, the ring's stationary distribution.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/plain_connection.h"
#include "execution/calc_cycle_limit.h"
#include "execution/dll_manager.h"
#include "execution/private_data_framing.h"
#include "execution/scheme_run_preparation.h"
#include "foundation/block_creation.h"
#include "foundation/installed_slot.h"
#include "foundation/program_folders.h"
#include "run_test_support.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "service_api/block_model_text_hooks.h"
#include "service_api/model_command_queue.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"
#include "tests/common/model_scheme_creation.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

struct TGraphVar {
  const char* Type;
  const char* Name;
  uint8_t Dir;
  const char* Default;
};

TDllBlock* GraphBlock(TMacroBlock* parent, const char* name, const char* function,
                      const std::vector<TGraphVar>& vars) {
  auto* block = new TDllBlock(parent, name);
  TDllFunction reference;
  reference.Pair64.File.SetUtf8("$DLL$\\Stovik.dll");
  reference.Pair64.Func.SetUtf8(function);
  block->Model = reference;
  for (const TGraphVar& v : vars) {
    size_t position = 0;
    TVar* var = VarFromTypeString(v.Type, position);
    var->Name.SetUtf8(v.Name);
    var->SetDirLetter(v.Dir);
    if (v.Default) var->ParseDefaultText(v.Default);
    block->AddVar(var);
  }
  return block;
}

// The arc from `from` to `to`: from the source's H output to the target's
// H input.
TPlainConnection* GraphArc(TMacroBlock* parent, const char* from, const char* to) {
  auto* c = new TPlainConnection(parent);
  c->Points.push_back(std::make_unique<TConnBlockPoint>(0, 0, from, "out"));
  auto input = std::make_unique<TConnBlockPoint>(0, 0, to, "in");
  input->Flags |= cpfInput;
  c->Points.push_back(std::move(input));
  c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  return c;
}

// The ring 0 → 1 → 2 → 0 with these intensities.
constexpr double kRates[3] = {2.0, 0.5, 1.25};
constexpr double kStep = 0.05;
// Byte offset of a position's current value.
constexpr int32_t kOffsetCurrent = 14;

// dp/dt = A·p of the ring by classical RK4 with a fine fixed step.
std::vector<double> RingReference(double t) {
  std::vector<double> p = {1, 0, 0};
  auto derivative = [](const std::vector<double>& q) {
    std::vector<double> d(3);
    for (int i = 0; i < 3; ++i) d[i] = -kRates[i] * q[i] + kRates[(i + 2) % 3] * q[(i + 2) % 3];
    return d;
  };
  const int steps = static_cast<int>(std::lround(t / 1e-3));
  const double h = t / steps;
  for (int s = 0; s < steps; ++s) {
    auto shifted = [&](const std::vector<double>& d, double f) {
      std::vector<double> q(p);
      for (int i = 0; i < 3; ++i) q[i] += f * d[i];
      return q;
    };
    const auto k1 = derivative(p);
    const auto k2 = derivative(shifted(k1, h / 2));
    const auto k3 = derivative(shifted(k2, h / 2));
    const auto k4 = derivative(shifted(k3, h));
    for (int i = 0; i < 3; ++i) p[i] += h / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]);
  }
  return p;
}

class StovikGraphRun : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = ProgramFolders.ModelLibraries;
    ProgramFolders.ModelLibraries.SetUnicode(QStringLiteral(ZPX_STOVIK_DIR) + u'/');
    DLLManager().FreeAll();
    textHooksInstalled_.emplace(InstallBlockModelTextHooksOfModels, true);
    ModelCommandQueue().Clear();
    ASSERT_TRUE(files_.isValid());
  }
  void TearDown() override {
    ModelCommandQueue().Clear();
    textHooksInstalled_.reset();
    DLLManager().FreeAll();
    ProgramFolders.ModelLibraries = saved_;
  }

  QString StoreRing() {
    TRunScope models;
    auto root = std::make_unique<TMacroBlock>(nullptr, "root", false);
    TDllBlock* clock = GraphBlock(root.get(), "Clock", "ModelTimeClock",
                                  {{"D", "dt", 'i', "0.05"}, {"D", "t", 'o', nullptr}});
    clock->SetStartsEveryCycle(true);
    for (int i = 0; i < 3; ++i) {
      const std::string name = "S" + std::to_string(i);
      GraphBlock(root.get(), name.c_str(), "GraphNode@12",
                 {{"H", "in", 'i', nullptr},
                  {"H", "out", 'o', nullptr},
                  {"D", "p0", 'i', i == 0 ? "1" : "0"},
                  {"D", "p", 'o', nullptr}})
          // Positions run on a signal only: a position's model step
          // restarts its value from the initial one, so one started every
          // cycle (a new model block's default) would undo each step.
          ->SetStartsEveryCycle(false);
    }
    std::vector<TPlainConnection*> arcs = {GraphArc(root.get(), "S0", "S1"),
                                           GraphArc(root.get(), "S1", "S2"),
                                           GraphArc(root.get(), "S2", "S0")};
    // The program's services see this scheme.
    models.Host.Root = root.get();
    SetServiceRootSystem(root.get());
    QStringList errors;
    EXPECT_EQ(AttachStoredModels(root.get(), &errors), 4) << errors.join(u'\n').toStdString();
    const int32_t value = zpxRegisterConnExtParamNameA("Value");
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(zpxSetConnExtParamByIdExA(arcs[i], value, 'D', 0, kRates[i], nullptr, 0), 1);
    if (TBlock* first = root->FindBlockByName("S0"))
      GiveModelTextData(first,
                        "[Main]\nAutoNum=1\nPosNum=-1\n[Global_Calc]\nNumIntMethod=1\n"
                        "AdaptiveStep=0\nMaxTimeStepValueS=0.01\n",
                        nullptr, nullptr);
    // As the program does around a save: the first position that saves
    // writes the graph's settings.
    const auto model = [&root](const char* name, int32_t mode) {
      TBlock* block = root->FindBlockByName(name);
      if (block && block->ModelFunc)
        reinterpret_cast<int32_t (*)(int32_t, ZPX_BLOCKDATA*, void*)>(block->ModelFunc.Get())(
            mode, &block->BlockData, nullptr);
    };
    for (const char* name : {"S0", "S1", "S2"}) model(name, ZPX_BFM_BEFORESAVE);
    const QString path = files_.path() + QStringLiteral("/ring.txt");
    EXPECT_TRUE(SaveSchemeText(true, root.get(), 0, nullptr, path, nullptr, false, false));
    for (const char* name : {"S0", "S1", "S2"}) model(name, ZPX_BFM_AFTERSAVE);
    models.Host.Root = &models.Root;
    SetServiceRootSystem(nullptr);
    FreeCalcArrays();
    root.reset();
    return path;
  }

  std::unique_ptr<TMacroBlock> Open(const QString& path) {
    TFileLoadParameters params;
    params.FileName = path;
    params.ShowMessages = false;
    params.WholeScheme = true;
    std::unique_ptr<TBlock> root(LoadSchemeFile(nullptr, params));
    EXPECT_TRUE(root && !params.Failed) << params.Errors.join(u'\n').toStdString();
    if (!root || root->GetKind() != bkSubsystem) return nullptr;
    auto* subsystem = static_cast<TMacroBlock*>(root.release());
    // The models' services see the scheme from their first call on.
    SetServiceRootSystem(subsystem);
    QStringList errors;
    EXPECT_EQ(AttachStoredModels(subsystem, &errors), 4) << errors.join(u'\n').toStdString();
    return std::unique_ptr<TMacroBlock>(subsystem);
  }

  int RunCycles(int cycles) {
    RunSettings().RunMode = 0;
    TCalcCycleLimit limit(cycles);
    StartCalculation(false);
    EXPECT_TRUE(WaitUntil([] { return !CalcIsRunning() && !RunThreadActive(); }, 60000));
    return limit.Cycles.load();
  }

  static std::vector<double> Values(TMacroBlock* root) {
    std::vector<double> p;
    for (const char* name : {"S0", "S1", "S2"}) {
      TBlock* block = root->FindBlockByName(name);
      double value = -1;
      if (block && block->BlockData.VarTreeData)
        std::memcpy(&value, static_cast<const char*>(block->BlockData.VarTreeData) + kOffsetCurrent,
                    sizeof value);
      p.push_back(value);
    }
    return p;
  }

  TDualString saved_;
  QTemporaryDir files_;
  TModelSchemeCreation creation_{true};
  TDetachOnDestroyScope detachOnDestroy_;
  std::optional<TInstallScope<bool>> textHooksInstalled_;
};

// The leader's results are matrices kept in dynamic variables, which the
// program's matrix services resize; the model clock's time drives the steps.
TEST_F(StovikGraphRun, TheRingFollowsItsEquations) {
  const QString path = StoreRing();
  ModelCommandQueue().Clear();
  TRunScope run;
  std::unique_ptr<TMacroBlock> root = Open(path);
  ASSERT_TRUE(root);
  run.Host.Root = root.get();
  SetServiceRootSystem(root.get());
  PrepareSchemeRun(root.get());
  // The leader asked for the graph to be built; the main window runs it.
  EXPECT_GT(ModelCommandQueue().Count(), 0);
  ModelCommandQueue().Run();

  ASSERT_EQ(RunCycles(20), 20);
  const std::vector<double> early = Values(root.get());
  const std::vector<double> reference = RingReference(20 * kStep);
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(early[i], reference[i], 1e-6) << i;

  ASSERT_EQ(RunCycles(780), 780);
  // Around a ring the flows balance: p_i · rate_i is the same for all.
  const std::vector<double> late = Values(root.get());
  double sum = 0;
  for (double rate : kRates) sum += 1 / rate;
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(late[i], 1 / kRates[i] / sum, 1e-6) << i;
  EXPECT_TRUE(ShownReports().empty());

  run.Host.Root = &run.Root;
  SetServiceRootSystem(nullptr);
  FreeCalcArrays();
  root.reset();
  EXPECT_EQ(DLLManager().Count(), 0);
}

}  // namespace
