// A queueing scheme of the library's blocks run by the program's engine:
// a model clock, an integration setup block, a control block and the
// M/M/m/N chain. The scheme is stored as a text file, opened again, its
// models attached through the model-library manager and run; the chain's
// probabilities are checked against an integration of the chain's
// equations of this test's own along the way and against the closed-form
// stationary distribution in the long run.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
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
#include "execution/block_mode_calls.h"
#include "execution/dll_block_props.h"
#include "execution/dll_block_props_host.h"
#include "execution/dll_manager.h"
#include "execution/private_data_framing.h"
#include "execution/scheme_run_preparation.h"
#include "foundation/block_creation.h"
#include "foundation/installed_slot.h"
#include "foundation/program_folders.h"
#include "run_test_support.h"
#include "service_api/block_model_text_hooks.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "foundation/sync_actions_request.h"
#include "pictures/picture_library_hooks.h"
#include "interface_texts/message_boxes.h"
#include "platform/window_messages.h"
#include "service_api/model_message_boxes.h"
#include "tests/common/fake_dll_block_props_host.h"
#include "tests/common/model_scheme_creation.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/struct_var.h"
#include "variables/var_factory.h"

namespace {

struct TQueueVar {
  const char* Type;
  const char* Name;
  uint8_t Dir;  // 'i' input, 'o' output
};

// The chain block's variables after its Start and Ready signals (which
// every model block has), in the order of its structure.
const TQueueVar kChainVars[] = {
    {"I", "N", 'i'},
    {"I", "m", 'i'},           {"D", "lambda", 'i'},         {"D", "mu", 'i'},
    {"MD", "p", 'o'},          {"MD", "summary", 'o'},       {"D", "lambda_eff", 'o'},
    {"D", "L", 'o'},           {"D", "spare", 'o'},          {"L", "reinit", 'i'},
    {"L", "param_error", 'o'}, {"MD", "A", 'o'},             {"MD", "A3", 'o'},
    {"H", "setup", 'i'},       {"D", "t_last", 'o'},         {"D", "lambda_built", 'o'},
    {"D", "mu_built", 'o'},    {"MD", "p_diagram", 'o'},     {"D", "step", 'o'},
    {"L", "warning", 'o'},     {"L", "warning_latched", 'o'}, {"D", "speed", 'o'},
    {"D", "accel", 'o'},       {"D", "t_start", 'o'},        {"D", "t_end", 'o'},
    {"D", "t_dur", 'o'},       {"L", "ended", 'o'},          {"S", "end_reached", 'o'},
    {"D", "L_end", 'o'},       {"D", "lambda_eff_end", 'o'}, {"D", "W", 'o'},
    {"D", "W_end", 'o'},       {"L", "rebuilt", 'o'},        {"L", "rebuilt2", 'o'},
    {"D", "p_full", 'o'},      {"D", "p_full_end", 'o'},     {"MD", "t_p0_pfull", 'o'},
    {"MD", "t_lambda_eff", 'o'}};
const TQueueVar kClockVars[] = {{"D", "dt", 'i'}, {"D", "t", 'o'}};
const TQueueVar kSetupVars[] = {{"H", "link", 'o'}};

// Byte offsets of the chain's variables that the test reads.
constexpr int32_t kOffsetP = 26, kOffsetL = 66, kOffsetLambdaEff = 58, kOffsetW = 226,
                  kOffsetParamError = 83, kOffsetLambda = 10, kOffsetMu = 18,
                  kOffsetLambdaBuilt = 126;

TDllBlock* QueueBlock(TMacroBlock* parent, const char* name, const char* function,
                      const TQueueVar* vars, size_t count,
                      const std::vector<std::pair<const char*, std::string>>& defaults) {
  auto* block = new TDllBlock(parent, name);
  TDllFunction reference;
  reference.Pair64.File.SetUtf8("$DLL$\\Stovik.dll");
  reference.Pair64.Func.SetUtf8(function);
  block->Model = reference;
  for (size_t i = 0; i < count; ++i) {
    size_t position = 0;
    TVar* var = VarFromTypeString(vars[i].Type, position);
    var->Name.SetUtf8(vars[i].Name);
    var->SetDirLetter(vars[i].Dir);
    for (const auto& [varName, text] : defaults)
      if (std::strcmp(varName, vars[i].Name) == 0) var->ParseDefaultText(text);
    block->AddVar(var);
  }
  block->SetStartsEveryCycle(true);
  return block;
}

void QueueLink(TMacroBlock* parent, const char* from, const char* fromVar, const char* to,
               const char* toVar) {
  auto* c = new TPlainConnection(parent);
  c->Points.push_back(std::make_unique<TConnBlockPoint>(0, 0, from, fromVar));
  auto input = std::make_unique<TConnBlockPoint>(0, 0, to, toVar);
  input->Flags |= cpfInput;
  c->Points.push_back(std::move(input));
  c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
}

struct TQueueCase {
  double Lambda, Mu;
  int32_t M, N;
};

std::string QueueNumber(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", x);
  return text;
}

std::unique_ptr<TMacroBlock> QueueScheme(const TQueueCase& c, double dt) {
  auto root = std::make_unique<TMacroBlock>(nullptr, "root", false);
  QueueBlock(root.get(), "Clock", "ModelTimeClock", kClockVars, std::size(kClockVars),
             {{"dt", QueueNumber(dt)}});
  QueueBlock(root.get(), "Setup", "NumIntSetup@12", kSetupVars, std::size(kSetupVars), {});
  QueueBlock(root.get(), "Control", "StovikControlBlock@12", nullptr, 0, {});
  QueueBlock(root.get(), "Queue", "Chain_MMmN@12", kChainVars, std::size(kChainVars),
             {{"N", std::to_string(c.N)},
              {"m", std::to_string(c.M)},
              {"lambda", QueueNumber(c.Lambda)},
              {"mu", QueueNumber(c.Mu)},
              {"reinit", "1"}});
  QueueLink(root.get(), "Setup", "link", "Queue", "setup");
  return root;
}

// The chain's equations dp/dt = A·p, integrated by classical RK4 with a
// fine fixed step: p_i' = λ p_{i-1} − (λ[i<K-1] + s_i μ) p_i + s_{i+1} μ p_{i+1}.
std::vector<double> QueueReference(const TQueueCase& c, double t) {
  const int32_t k = c.N + c.M + 1;
  auto derivative = [&](const std::vector<double>& p) {
    std::vector<double> d(static_cast<size_t>(k), 0.0);
    for (int32_t i = 0; i < k; ++i) {
      const double out = (i < k - 1 ? c.Lambda : 0.0) + std::min(i, c.M) * c.Mu;
      d[i] -= out * p[i];
      if (i > 0) d[i] += c.Lambda * p[i - 1];
      if (i + 1 < k) d[i] += std::min(i + 1, c.M) * c.Mu * p[i + 1];
    }
    return d;
  };
  std::vector<double> p(static_cast<size_t>(k), 0.0);
  p[0] = 1;
  const int steps = static_cast<int>(std::lround(t / 1e-3));
  const double h = t / steps;
  for (int s = 0; s < steps; ++s) {
    auto shifted = [&](const std::vector<double>& d, double f) {
      std::vector<double> q(p);
      for (int32_t i = 0; i < k; ++i) q[i] += f * d[i];
      return q;
    };
    const auto k1 = derivative(p);
    const auto k2 = derivative(shifted(k1, h / 2));
    const auto k3 = derivative(shifted(k2, h / 2));
    const auto k4 = derivative(shifted(k3, h));
    for (int32_t i = 0; i < k; ++i) p[i] += h / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]);
  }
  return p;
}

std::vector<double> QueueStationary(const TQueueCase& c) {
  std::vector<double> p(static_cast<size_t>(c.N + c.M + 1));
  p[0] = 1;
  double sum = 1;
  for (int32_t i = 1; i <= c.N + c.M; ++i) {
    p[i] = p[i - 1] * c.Lambda / (std::min(i, c.M) * c.Mu);
    sum += p[i];
  }
  for (double& x : p) x /= sum;
  return p;
}

class StovikQueueRun : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = ProgramFolders.ModelLibraries;
    ProgramFolders.ModelLibraries.SetUnicode(QStringLiteral(ZPX_STOVIK_DIR) + u'/');
    DLLManager().FreeAll();
    // Blocks keep their models' own data in the scheme's text, as in the
    // program.
    textHooksInstalled_.emplace(InstallBlockModelTextHooksOfModels, true);
    ASSERT_TRUE(files_.isValid());
  }
  void TearDown() override {
    textHooksInstalled_.reset();
    DLLManager().FreeAll();
    ProgramFolders.ModelLibraries = saved_;
  }

  // Opens the file and attaches its models: every block has its model.
  std::unique_ptr<TMacroBlock> Open(const QString& path, int blocks) {
    // The blocks' pictures are read, and freed with their blocks, by the
    // picture library, as in the program.
    InstallPictureLibraryHooks();
    TFileLoadParameters params;
    params.FileName = path;
    params.ShowMessages = false;
    params.WholeScheme = true;
    std::unique_ptr<TBlock> root(LoadSchemeFile(nullptr, params));
    EXPECT_TRUE(root && !params.Failed) << params.Errors.join(u'\n').toStdString();
    if (!root || root->GetKind() != bkSubsystem) return nullptr;
    auto* subsystem = static_cast<TMacroBlock*>(root.release());
    QStringList errors;
    AttachStoredModels(subsystem, &errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    int attached = 0;
    for (const char* name : {"Clock", "Setup", "Control", "Queue"}) {
      TBlock* block = subsystem->FindBlockByName(name);
      if (block && block->ModelFunc) ++attached;
    }
    EXPECT_EQ(attached, blocks);
    return std::unique_ptr<TMacroBlock>(subsystem);
  }

  // Builds the scheme of `c`, gives its setup block fixed RK4 steps of
  // 0.01 (and the chain `chainText` as its own data, when given) and
  // stores it as a text file; the file's path.
  QString StoreQueueScheme(const TQueueCase& c, double dt, const char* file,
                           const char* chainText = nullptr) {
    TRunScope models;
    std::unique_ptr<TMacroBlock> built = QueueScheme(c, dt);
    QStringList errors;
    EXPECT_EQ(AttachStoredModels(built.get(), &errors), 4) << errors.join(u'\n').toStdString();
    TBlock* setup = built->FindBlockByName("Setup");
    EXPECT_NE(setup, nullptr);
    if (setup)
      GiveModelTextData(setup,
                        "[Main_Calc]\nNumIntMethod=1\nAdaptiveStep=0\nMaxTimeStepValueS=0.01\n",
                        nullptr, nullptr);
    TBlock* queue = built->FindBlockByName("Queue");
    EXPECT_NE(queue, nullptr);
    if (queue && chainText) GiveModelTextData(queue, chainText, nullptr, nullptr);
    const QString path = files_.path() + u'/' + file;
    EXPECT_TRUE(SaveSchemeText(true, built.get(), 0, nullptr, path, nullptr, false, false));
    return path;
  }

  // Runs `cycles` more cycles on the main thread.
  int RunCycles(int cycles) {
    RunSettings().RunMode = 0;
    TCalcCycleLimit limit(cycles);
    StartCalculation(false);
    EXPECT_TRUE(WaitUntil([] { return !CalcIsRunning() && !RunThreadActive(); }, 60000));
    return limit.Cycles.load();
  }

  static std::vector<double> Probabilities(TBlock* queue) {
    const char* area = static_cast<const char*>(queue->BlockData.VarTreeData);
    EXPECT_NE(area, nullptr);
    if (!area) return {};
    const char* buffer = nullptr;
    std::memcpy(&buffer, area + kOffsetP, sizeof buffer);
    if (!buffer) return {};
    int32_t rows = 0, cols = 0;
    std::memcpy(&rows, buffer, 4);
    std::memcpy(&cols, buffer + 4, 4);
    std::vector<double> p(static_cast<size_t>(rows * cols));
    std::memcpy(p.data(), buffer + 8, p.size() * sizeof(double));
    return p;
  }
  static double Value(TBlock* queue, int32_t offset) {
    double value;
    std::memcpy(&value, static_cast<const char*>(queue->BlockData.VarTreeData) + offset,
                sizeof value);
    return value;
  }

  TDualString saved_;
  QTemporaryDir files_;
  TModelSchemeCreation creation_{true};
  TDetachOnDestroyScope detachOnDestroy_;
  std::optional<TInstallScope<bool>> textHooksInstalled_;
};

TEST_F(StovikQueueRun, TransientAndLongRunMatchTheChainsEquations) {
  const TQueueCase cases[] = {
      {1.0, 1.0, 2, 1}, {0.5, 1.0, 1, 3}, {3.0, 1.0, 2, 4}, {2.0, 0.8, 3, 2}, {1.0, 2.5, 4, 1}};
  const double dt = 0.05;
  for (const TQueueCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "lambda " << c.Lambda << " mu " << c.Mu << " m " << c.M
                                    << " N " << c.N);
    const QString path = StoreQueueScheme(c, dt, "queue.txt");
    TRunScope run;
    std::unique_ptr<TMacroBlock> root = Open(path, 4);
    ASSERT_TRUE(root);
    TBlock* queue = root->FindBlockByName("Queue");
    ASSERT_NE(queue, nullptr);
    run.Host.Root = root.get();
    PrepareSchemeRun(root.get());

    // The transient: after 20 cycles the model time is 1.
    ASSERT_EQ(RunCycles(20), 20);
    const std::vector<double> early = Probabilities(queue);
    const std::vector<double> reference = QueueReference(c, 20 * dt);
    ASSERT_EQ(early.size(), reference.size());
    for (size_t i = 0; i < early.size(); ++i) EXPECT_NEAR(early[i], reference[i], 1e-6) << i;

    // The long run: model time 80.
    ASSERT_EQ(RunCycles(1580), 1580);
    const std::vector<double> late = Probabilities(queue);
    const std::vector<double> closed = QueueStationary(c);
    ASSERT_EQ(late.size(), closed.size());
    for (size_t i = 0; i < late.size(); ++i) EXPECT_NEAR(late[i], closed[i], 1e-6) << i;
    double l = 0;
    for (size_t i = 0; i < closed.size(); ++i) l += static_cast<double>(i) * closed[i];
    const double lambdaEff = (1 - closed.back()) * c.Lambda;
    EXPECT_NEAR(Value(queue, kOffsetL), l, 1e-5);
    EXPECT_NEAR(Value(queue, kOffsetLambdaEff), lambdaEff, 1e-5);
    EXPECT_NEAR(Value(queue, kOffsetW), l / lambdaEff, 1e-5);
    EXPECT_EQ(static_cast<const char*>(queue->BlockData.VarTreeData)[kOffsetParamError], 0);
    EXPECT_TRUE(ShownReports().empty());

    run.Host.Root = &run.Root;
    FreeCalcArrays();
    root.reset();
    EXPECT_EQ(DLLManager().Count(), 0);
  }
}

TEST_F(StovikQueueRun, TheExampleSchemeRuns) {
  const QString path = QStringLiteral(ZPX_EXAMPLES_DIR "/stovik_queue.zpx");
  ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
  TRunScope run;
  std::unique_ptr<TMacroBlock> root = Open(path, 4);
  ASSERT_TRUE(root);
  TBlock* queue = root->FindBlockByName("Queue");
  ASSERT_NE(queue, nullptr);
  run.Host.Root = root.get();
  PrepareSchemeRun(root.get());
  ASSERT_EQ(RunCycles(2000), 2000);
  // λ = μ = 1, m = 2, N = 1: the long-run distribution is (4, 4, 2, 1)/11
  // and an admitted customer stays 1.1 on average.
  const std::vector<double> p = Probabilities(queue);
  const std::vector<double> closed = {4.0 / 11, 4.0 / 11, 2.0 / 11, 1.0 / 11};
  ASSERT_EQ(p.size(), closed.size());
  for (size_t i = 0; i < p.size(); ++i) EXPECT_NEAR(p[i], closed[i], 1e-6) << i;
  EXPECT_NEAR(Value(queue, kOffsetW), 1.1, 1e-6);
  run.Host.Root = &run.Root;
  FreeCalcArrays();
}

// The message boxes models ask for while the calculation runs, taken as
// the main window takes them: the capture stands in for the run's receiver
// of posted requests while it lives.
std::vector<QString> gQueueBoxes;

int RecordQueueBox(const QString& text, const QString&, int) {
  gQueueBoxes.push_back(text);
  return 1;
}

class TQueueBoxCapture : public QObject {
 public:
  TQueueBoxCapture() : runReceiver_(SyncActionsReceiver()) {
    gQueueBoxes.clear();
    SetMessageBoxPresenter(RecordQueueBox);
    SetSyncActionsReceiver(this);
  }
  ~TQueueBoxCapture() override {
    SetSyncActionsReceiver(runReceiver_);
    SetMessageBoxPresenter(nullptr);
  }
  TQueueBoxCapture(const TQueueBoxCapture&) = delete;
  TQueueBoxCapture& operator=(const TQueueBoxCapture&) = delete;
  bool event(QEvent* event) override {
    if (UserMessageNumber(event) != kUserMsgShowModelMessage) return QObject::event(event);
    RunPostedMessageBox(static_cast<TUserMessageEvent*>(event)->LParam());
    return true;
  }

 private:
  QObject* runReceiver_;
};

TEST_F(StovikQueueRun, RefusedParametersStopTheRunWithTheirMessage) {
  struct Case {
    TQueueCase Queue;
    const char* ChainText;
    const char* Message;  // the start of the one message; null: the run goes on
  };
  const char* const invalid = "Недопустимые входные параметры в блоке M/M/m/N";
  const Case cases[] = {
      {{-1.0, 1.0, 2, 1}, nullptr, invalid},
      {{1.0, -1.0, 2, 1}, nullptr, invalid},
      {{1.0, 0.0, 2, 1}, nullptr, invalid},
      // 5,793 states: the full matrix is over the size limit; without it
      // the same chain runs.
      {{1.0, 1.0, 1, 5791}, nullptr,
       "Выходная матрица коэффициентов блока M/M/m/N (5793 × 5793) превышает допустимый "
       "размер переменной (256 МБ)."},
      {{1.0, 1.0, 1, 5791}, "[Main]\nMakeAMatr=0\n", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lambda " << c.Queue.Lambda << " mu " << c.Queue.Mu
                                    << " N " << c.Queue.N << " " << (c.ChainText ? "A off" : ""));
    const QString path = StoreQueueScheme(c.Queue, 0.05, "refused.txt", c.ChainText);
    TRunScope run;
    TQueueBoxCapture boxes;
    std::unique_ptr<TMacroBlock> root = Open(path, 4);
    ASSERT_TRUE(root);
    TBlock* queue = root->FindBlockByName("Queue");
    ASSERT_NE(queue, nullptr);
    run.Host.Root = root.get();
    PrepareSchemeRun(root.get());
    const int cycles = RunCycles(20);
    const char error = static_cast<const char*>(queue->BlockData.VarTreeData)[kOffsetParamError];
    // No model fault in any case.
    EXPECT_TRUE(ShownReports().empty());
    if (c.Message) {
      EXPECT_LT(cycles, 20);
      EXPECT_EQ(error, 1);
      ASSERT_TRUE(WaitUntil([] { return !gQueueBoxes.empty(); }, 5000));
      QCoreApplication::processEvents();
      ASSERT_EQ(gQueueBoxes.size(), 1u);
      EXPECT_TRUE(gQueueBoxes[0].startsWith(QString::fromUtf8(c.Message)))
          << gQueueBoxes[0].toStdString();
    } else {
      EXPECT_EQ(cycles, 20);
      EXPECT_EQ(error, 0);
      const std::vector<double> p = Probabilities(queue);
      ASSERT_EQ(p.size(), 5793u);
      double sum = 0;
      for (double x : p) sum += x;
      EXPECT_NEAR(sum, 1, 1e-9);
      QCoreApplication::processEvents();
      EXPECT_TRUE(gQueueBoxes.empty());
    }
    run.Host.Root = &run.Root;
    FreeCalcArrays();
    root.reset();
  }
}

// The row of the block dialog's variable grid that shows `name`.
int32_t QueueGridRow(const TBlockVarPages& pages, const std::string& name) {
  for (int32_t row = 1; row < pages.RowCount(); ++row)
    if (pages.RowVar(row) && pages.RowVar(row)->NameUtf8() == name) return row;
  return -1;
}

// Parameters of the chain changed in its properties dialog between two
// parts of a run: a value typed into the value column is the block's value
// at once and the resumed run computes with it; a default changed in the
// variable editor waits for the reset, and the dialog says so; before any
// run it is the value at once.
TEST_F(StovikQueueRun, ParametersChangedInTheBlockDialogTakeEffect) {
  const QString path = QStringLiteral(ZPX_EXAMPLES_DIR "/stovik_queue.zpx");
  TRunScope run;
  TQueueBoxCapture boxes;
  // The program's answer to whether a run has started since the last reset.
  TFakeDllBlockPropsHost host;
  host.NeverStarted = false;
  std::unique_ptr<TMacroBlock> root = Open(path, 4);
  ASSERT_TRUE(root);
  TBlock* queue = root->FindBlockByName("Queue");
  ASSERT_NE(queue, nullptr);
  run.Host.Root = root.get();
  PrepareSchemeRun(root.get());
  ASSERT_EQ(RunCycles(200), 200);
  ASSERT_DOUBLE_EQ(Value(queue, kOffsetLambdaBuilt), 1);

  // λ = 3 typed into the value column of the stopped run.
  {
    TDllBlockProps dialog(queue, nullptr, nullptr, nullptr);
    const int32_t row = QueueGridRow(dialog.Vars, "lambda");
    ASSERT_GT(row, 0);
    EXPECT_EQ(dialog.Vars.OpenValueBox(row, vcValue), "1");
    dialog.Vars.CloseValueBox("3");
    EXPECT_EQ(dialog.Vars.Row(row).Value, "3");
    ASSERT_TRUE(dialog.Apply());
  }
  EXPECT_DOUBLE_EQ(Value(queue, kOffsetLambda), 3);
  QCoreApplication::processEvents();
  EXPECT_TRUE(gQueueBoxes.empty());
  ASSERT_EQ(RunCycles(1800), 1800);
  EXPECT_DOUBLE_EQ(Value(queue, kOffsetLambdaBuilt), 3);
  // λ = 3, μ = 1, m = 2, N = 1: the long run goes to (1, 3, 4.5, 6.75)/15.25.
  const std::vector<double> p = Probabilities(queue);
  const std::vector<double> closed = {1 / 15.25, 3 / 15.25, 4.5 / 15.25, 6.75 / 15.25};
  ASSERT_EQ(p.size(), closed.size());
  for (size_t i = 0; i < p.size(); ++i) EXPECT_NEAR(p[i], closed[i], 1e-6) << i;

  // μ's default changed in the variable editor after the run started: μ
  // keeps its value, the dialog names it, and the reset brings it in.
  for (const bool neverStarted : {false, true}) {
    SCOPED_TRACE(neverStarted ? "never started" : "started");
    host.NeverStarted = neverStarted;
    gQueueBoxes.clear();
    const std::string wanted = neverStarted ? "4" : "2";
    {
      TDllBlockProps dialog(queue, nullptr, nullptr, nullptr);
      TVar* mu = dialog.Vars.WorkVars->FindFieldByChars("mu");
      ASSERT_NE(mu, nullptr);
      mu->ParseDefaultText(wanted);
      dialog.Vars.EditorClosed(true);
      ASSERT_TRUE(dialog.Apply());
    }
    QCoreApplication::processEvents();
    if (neverStarted) {
      EXPECT_DOUBLE_EQ(Value(queue, kOffsetMu), 4);
      EXPECT_TRUE(gQueueBoxes.empty());
    } else {
      EXPECT_DOUBLE_EQ(Value(queue, kOffsetMu), 1);
      ASSERT_EQ(gQueueBoxes.size(), 1u);
      EXPECT_TRUE(gQueueBoxes[0].startsWith(
          QStringLiteral("Новые значения по умолчанию (mu) вступят в силу после сброса расчета")))
          << gQueueBoxes[0].toStdString();
      BlockCallResetCalc(root.get());
      EXPECT_DOUBLE_EQ(Value(queue, kOffsetMu), 2);
      // The reset brought the defaults back: λ is 1 again.
      EXPECT_DOUBLE_EQ(Value(queue, kOffsetLambda), 1);
    }
  }
  InstallDllBlockPropsHost(nullptr);
  run.Host.Root = &run.Root;
  FreeCalcArrays();
}

// A value typed into the value column is the present value only: the
// dialog names it as lasting until the reset, the reset brings back the
// default and the saved scheme holds the default. Made the default in the
// same dialog, it outlasts the reset, the save and the reopening.
TEST_F(StovikQueueRun, ATypedValueOutlastsAResetAndASaveOnlyAsTheDefault) {
  const QString example = QStringLiteral(ZPX_EXAMPLES_DIR "/stovik_queue.zpx");
  for (const bool asDefault : {false, true}) {
    SCOPED_TRACE(asDefault ? "made the default" : "typed alone");
    const double lasting = asDefault ? 3 : 1;
    const QString saved = files_.path() + (asDefault ? "/as_default.zpx" : "/typed.zpx");
    {
      TRunScope run;
      TQueueBoxCapture boxes;
      TFakeDllBlockPropsHost host;
      host.NeverStarted = false;
      std::unique_ptr<TMacroBlock> root = Open(example, 4);
      ASSERT_TRUE(root);
      TBlock* queue = root->FindBlockByName("Queue");
      ASSERT_NE(queue, nullptr);
      run.Host.Root = root.get();
      PrepareSchemeRun(root.get());
      ASSERT_EQ(RunCycles(100), 100);
      {
        TDllBlockProps dialog(queue, nullptr, nullptr, nullptr);
        const int32_t row = QueueGridRow(dialog.Vars, "lambda");
        ASSERT_GT(row, 0);
        EXPECT_TRUE(dialog.Vars.ValuesUntilReset().empty());
        dialog.Vars.OpenValueBox(row, vcValue);
        dialog.Vars.CloseValueBox("3");
        EXPECT_EQ(dialog.Vars.ValuesUntilReset(), std::vector<std::string>{"lambda"});
        if (asDefault) {
          // The library block's lock does not keep the defaults from the
          // values.
          ASSERT_TRUE(dialog.WarningShown());
          dialog.ValuesAsDefaultsClick();
          EXPECT_TRUE(dialog.Vars.ValuesUntilReset().empty());
          EXPECT_EQ(dialog.Vars.Row(row).Value, "3");
        }
        ASSERT_TRUE(dialog.Apply());
      }
      QCoreApplication::processEvents();
      EXPECT_TRUE(gQueueBoxes.empty());
      EXPECT_DOUBLE_EQ(Value(queue, kOffsetLambda), 3);
      BlockCallResetCalc(root.get());
      EXPECT_DOUBLE_EQ(Value(queue, kOffsetLambda), lasting);
      ASSERT_EQ(RunCycles(100), 100);
      EXPECT_DOUBLE_EQ(Value(queue, kOffsetLambdaBuilt), lasting);
      EXPECT_TRUE(SaveSchemeText(true, root.get(), 0, nullptr, saved, nullptr, false, false));
      run.Host.Root = &run.Root;
      FreeCalcArrays();
    }
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_EQ(text.contains("name \"lambda\" in default \"3\""), asDefault);
    TRunScope run;
    std::unique_ptr<TMacroBlock> reopened = Open(saved, 4);
    ASSERT_TRUE(reopened);
    TBlock* queue = reopened->FindBlockByName("Queue");
    ASSERT_NE(queue, nullptr);
    EXPECT_DOUBLE_EQ(Value(queue, kOffsetLambda), lasting);
  }
}

}  // namespace
