// A scheme opened from the main window runs in both run modes and stops:
// the chain counter -> gain of the test model library, stored as a text
// scheme, opened through the File commands' path, started with the Start
// command and stopped with Stop.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>

#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/line_styles.h"
#include "connections/plain_connection.h"
#include "execution/calc_arrays.h"
#include "execution/calc_loop.h"
#include "execution/calc_run_state.h"
#include "execution/dll_manager.h"
#include "execution/model_block.h"
#include "execution/run_control_host.h"
#include "execution/run_thread.h"
#include "foundation/global_data_directory.h"
#include "foundation/installed_slot.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme/macro_block.h"
#include "service_api/app_service_host.h"
#include "service_api/remote_controller.h"
#include "service_api/zpx_model_api.h"
#include "shell/program_globals.h"
#include "shell/remote_notices.h"
#include "shell/program_options.h"
#include "shell/scheme_document.h"
#include "shell/window_configs.h"
#include "shell/program_settings.h"
#include "shell/start_parameters.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_scheme.h"
#include "shell/ui/program_hosts_ui.h"
#include "tests/service_api/fake_controller_hooks.h"
#include "variables/var.h"
#include "variables/var_factory.h"
#include "shell_test_files.h"
#include "tests/common/main_form_peer.h"

namespace {

TVar* MainFormTestDouble(const char* name, uint8_t dir, const char* defaultText = nullptr) {
  TVar* var = NewVarOfType('D', "", nullptr, false);
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  if (defaultText) var->ParseDefaultText(defaultText);
  return var;
}

TDllBlock* MainFormTestModel(TMacroBlock* parent, const char* name, const char* function,
                             const char* library = "$DLL$\\ChainLink.dll") {
  auto* block = new TDllBlock(parent, name);
  TDllFunction reference;
  reference.Pair64.File.SetUtf8(library);
  reference.Pair64.Func.SetUtf8(function);
  block->Model = reference;
  return block;
}

void MainFormTestLink(TMacroBlock* parent, const char* from, const char* to) {
  auto* c = new TPlainConnection(parent);
  c->Points.push_back(std::make_unique<TConnBlockPoint>(0, 0, from, "y"));
  auto input = std::make_unique<TConnBlockPoint>(0, 0, to, "u");
  input->Flags |= cpfInput;
  c->Points.push_back(std::move(input));
  c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
}

double MainFormTestValue(TMacroBlock* root, const char* block, int index) {
  TBlock* b = root ? root->FindBlockByName(block) : nullptr;
  if (!b || !b->BlockData.VarTreeData) return -1;
  double value;
  std::memcpy(&value, static_cast<char*>(b->BlockData.VarTreeData) + 2 + 8 * index,
              sizeof value);
  return value;
}

bool MainFormTestWait(const std::function<bool()>& done, int timeoutMs = 10000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

QByteArray MainFormTestHistoryFile(const QString& folder) {
  QFile file(folder + QStringLiteral("/History.dat"));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class MainFormSchemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallProgramHosts();
    ASSERT_TRUE(dir_.isValid());
    savedDll_ = ProgramFolders.ModelLibraries;
    ProgramFolders.ModelLibraries.SetUnicode(dir_.path() + u'/');
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZPX_TEST_MODELS_DIR "/ChainLink.so"),
                            dir_.path() + QStringLiteral("/ChainLink.so")));
    savedSettingsFolder_ = SettingsFolderPath;
    SettingsFolderPath.SetUnicode(dir_.path() + u'/');
    savedOptions_ = ProgramOptions;
    savedSettings_ = ProgramSettings;
    ProgramOptions.SilentMessages = true;
    ProgramOptions.NoSchemeWindows = true;
    ProgramOptions.RunInterface = true;
    ProgramOptions.EnableCalc = true;
    ProgramOptions.EnableStart = true;
    ProgramSettings.AutoSave = false;
    TMacroBlock root(nullptr, "Sys1", false);
    MainFormTestModel(&root, "C", "ChainCounter")->AddVar(MainFormTestDouble("y", 'o'));
    TDllBlock* gain = MainFormTestModel(&root, "G", "ChainGain");
    gain->AddVar(MainFormTestDouble("u", 'i'));
    gain->AddVar(MainFormTestDouble("k", 'i', "2"));
    gain->AddVar(MainFormTestDouble("y", 'o'));
    MainFormTestLink(&root, "C", "G");
    scheme_ = dir_.path() + QStringLiteral("/chain.zpx");
    ASSERT_TRUE(SaveSchemeText(true, &root, 0, nullptr, scheme_, nullptr, false, false));
  }
  void TearDown() override {
    ProgramOptions = savedOptions_;
    ProgramSettings = savedSettings_;
    ProgramFolders.ModelLibraries = savedDll_;
    SettingsFolderPath = savedSettingsFolder_;
  }

  QTemporaryDir dir_;
  QString scheme_;
  TDualString savedDll_;
  TDualString savedSettingsFolder_;
  TProgramOptions savedOptions_;
  TProgramSettings savedSettings_;
};

TEST_F(MainFormSchemeTest, OpenedSchemeRunsInBothRunModesAndStops) {
  TMainForm form;
  ASSERT_TRUE(form.FileCommands().OpenSchemeFile(scheme_));
  ASSERT_NE(form.State().SchemeRoot, nullptr);
  EXPECT_FALSE(form.Scheme().Modes.CalcMode());
  EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral(" - chain"))) << form.windowTitle().toStdString();
  for (int32_t runMode : {0, 1}) {
    SCOPED_TRACE(runMode);
    ProgramSettings.RunMode = runMode;
    form.UpdateControls();
    QAction* start = form.Item("M_Start");
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(start->isEnabled());
    const double before = MainFormTestValue(form.State().SchemeRoot, "C", 0);
    if (runMode == 0) {
      // The loop runs inside the Start command until Stop ends it: Stop
      // comes from the event loop the calculation keeps serving, once the
      // run has made some cycles, however slowly the machine runs it.
      QTimer stopper;
      stopper.setInterval(5);
      QObject::connect(&stopper, &QTimer::timeout, &form, [&form, &stopper] {
        if (!CalcIsRunning() || CalcRun().CycleCount.load() <= 20) return;
        stopper.stop();
        form.Item("M_Stop")->trigger();
      });
      stopper.start();
      start->trigger();
    } else {
      start->trigger();
      ASSERT_TRUE(MainFormTestWait([] { return CalcRun().CycleCount.load() > 20; }));
      form.Item("M_Stop")->trigger();
    }
    ASSERT_TRUE(MainFormTestWait([] { return !CalcIsRunning() && !RunThreadActive(); }));
    EXPECT_TRUE(form.Scheme().Modes.CalcMode());
    const double counted = MainFormTestValue(form.State().SchemeRoot, "C", 0);
    EXPECT_GT(counted, before + 5);
    // The gain follows the counter one cycle late.
    EXPECT_DOUBLE_EQ(MainFormTestValue(form.State().SchemeRoot, "G", 2), 2.0 * (counted - 1));
    form.UpdateControls();
    EXPECT_TRUE(form.Item("M_Start")->isEnabled());
  }
  form.Item("M_EditMode")->trigger();
  EXPECT_FALSE(form.Scheme().Modes.CalcMode());
  form.FileCommands().NewScheme(false, 0);
  EXPECT_EQ(DLLManager().Count(), 0);  // the closed scheme gave its library back
}

// A block that asks for the initial calculation computes its value as the
// scheme loads and carries it to the block it feeds, which shows it before
// any run; the receiver, which does not take part, is not calculated.
TEST_F(MainFormSchemeTest, ALoadedSchemeShowsItsInitialValuesBeforeAnyRun) {
  TMacroBlock scheme(nullptr, "Sys1", false);
  ASSERT_TRUE(QFile::copy(QStringLiteral(ZPX_TEST_MODELS_DIR "/InitialSource.so"),
                          dir_.path() + QStringLiteral("/InitialSource.so")));
  TDllBlock* constant =
      MainFormTestModel(&scheme, "K", "InitialSource", "$DLL$\\InitialSource.dll");
  constant->AddVar(MainFormTestDouble("k", 'i', "5"));
  for (const char* name : {"y", "n", "e", "a"}) constant->AddVar(MainFormTestDouble(name, 'o'));
  TDllBlock* gain = MainFormTestModel(&scheme, "G", "ChainGain");
  gain->AddVar(MainFormTestDouble("u", 'i'));
  gain->AddVar(MainFormTestDouble("k", 'i', "2"));
  gain->AddVar(MainFormTestDouble("y", 'o'));
  MainFormTestLink(&scheme, "K", "G");
  // A record the file keeps for its models: they read it after the load,
  // then it goes.
  GlobalDataDirectory.Store("InitialSource", "k", false)->Id = 10;
  const QString file = dir_.path() + QStringLiteral("/initial.zpx");
  ASSERT_TRUE(SaveSchemeText(true, &scheme, 0, nullptr, file, nullptr, false, false));
  GlobalDataDirectory.Clear();

  TMainForm form;
  ASSERT_TRUE(form.FileCommands().OpenSchemeFile(file));
  TMacroBlock* root = form.State().SchemeRoot;
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(form.Scheme().Modes.CalcMode());
  EXPECT_FALSE(form.IsModified());
  EXPECT_DOUBLE_EQ(MainFormTestValue(root, "K", 1), 5.0);
  EXPECT_DOUBLE_EQ(MainFormTestValue(root, "G", 0), 5.0);  // carried
  EXPECT_DOUBLE_EQ(MainFormTestValue(root, "G", 2), 0.0);  // not calculated
  EXPECT_DOUBLE_EQ(MainFormTestValue(root, "K", 2), 1.0);  // once
  EXPECT_DOUBLE_EQ(MainFormTestValue(root, "K", 3), 0.0);  // not in editing mode meanwhile
  EXPECT_DOUBLE_EQ(MainFormTestValue(root, "K", 4), 11.0);  // told of the load before
  EXPECT_EQ(GlobalDataDirectory.Count(), 0);
  EXPECT_EQ(zpxSystemInEditMode(), 1);
  // Nothing of the calculation stays behind in editing mode.
  EXPECT_FALSE(CalcArrays().Exists());
  auto* loadedConstant = dynamic_cast<TDllBlock*>(root->FindBlockByName("K"));
  ASSERT_NE(loadedConstant, nullptr);
  EXPECT_EQ(loadedConstant->Transfers.Count(), 0);
  // The first switch to calculation mode of the never-started scheme
  // computes the initial values again.
  form.Item("M_CalcMode")->trigger();
  EXPECT_TRUE(form.Scheme().Modes.CalcMode());
  EXPECT_DOUBLE_EQ(MainFormTestValue(root, "K", 2), 2.0);
  form.FileCommands().NewScheme(false, 0);
}

TEST_F(MainFormSchemeTest, NewAndSaveFromTheMainWindow) {
  ProgramSettings.BackupsOn = true;
  ProgramSettings.BackupCount = 1;
  TMainForm form;
  ASSERT_TRUE(form.FileCommands().OpenSchemeFile(scheme_));
  form.SetModified(true);
  EXPECT_TRUE(form.IsModified());
  form.Item("M_SaveSystem")->trigger();
  EXPECT_FALSE(form.IsModified());
  EXPECT_TRUE(QFile::exists(dir_.path() + QStringLiteral("/chain.~zpx")));
  EXPECT_EQ(form.State().History.value(0), scheme_);
  EXPECT_TRUE(MainFormTestHistoryFile(dir_.path()).contains(scheme_.toUtf8()));
  form.Item("M_NewSystem")->trigger();
  ASSERT_NE(form.State().SchemeRoot, nullptr);
  EXPECT_EQ(form.State().SchemeRoot->NameUtf8(), "Sys1");
  EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral(" - Untitled")))
      << form.windowTitle().toStdString();
}

TEST_F(MainFormSchemeTest, ClosingTheSchemeKeepsOrEmptiesTheCommandQueue) {
  TMainForm form;
  form.FileCommands().NewScheme(false, 0);
  MainFormState(form).CommandQueue.EnableCommandQueue(false);  // held: nothing runs meanwhile
  MainFormState(form).CommandQueue.QueueCommand(5, 0);
  MainFormState(form).CommandQueue.QueueCommand(9, 0);
  form.FileCommands().NewScheme(false, kUnloadKeepQueue);
  EXPECT_EQ(form.State().CommandQueue.Count(), 2u);
  form.FileCommands().NewScheme(false, 0);
  EXPECT_EQ(form.State().CommandQueue.Count(), 0u);
  MainFormState(form).CommandQueue.EnableCommandQueue(true);
}

TEST_F(MainFormSchemeTest, ModelsMarkTheSchemeModifiedFromAnyThread) {
  TMainForm form;
  ASSERT_TRUE(form.FileCommands().OpenSchemeFile(scheme_));
  std::thread([] { AppServiceHost().SetSchemeModified(); }).join();
  EXPECT_FALSE(form.IsModified());  // not before the main thread's turn
  ASSERT_TRUE(MainFormTestWait([&form] { return form.IsModified(); }));
  EXPECT_TRUE(form.State().Modified);
}

TEST_F(MainFormSchemeTest, ClosingTheLastWindowEndsTheProgramWhenAsked) {
  for (bool option : {false, true}) {
    ProgramOptions.CloseWithLastWindow = option;
    TMainForm form;
    form.show();
    form.FileCommands().NewScheme(false, 0);
    MainFormState(form).HadRegisteredWindow = true;  // the last registered window went away
    // The check runs when the event loop is about to wait.
    QEventLoop idle;
    QTimer::singleShot(100, &idle, &QEventLoop::quit);
    idle.exec();
    EXPECT_EQ(form.isVisible(), !option) << option;
    EXPECT_FALSE(form.State().HadRegisteredWindow);
  }
}


// A controlling application as the main window's events reach it.
class TMainFormTestController {
 public:
  TMainFormTestController() {
    std::memset(block_, 0, sizeof block_);
    std::memset(block_ + kControllerEventSwitches, 1,
                kControllerBlockSize - kControllerEventSwitches);
    ControllerLink.Block = block_;
    SetControllerBlockWord(kControllerWindowSlot, 7);
    ControllerAttached = true;
    hooks_.emplace();
  }
  ~TMainFormTestController() {
    hooks_.reset();
    ControllerLink = TControllerLink();
    ControllerAttached = false;
  }
  // The events as the controlling application hears them.
  const std::vector<std::string>& Events() const { return hooks_->Events; }

 private:
  uint8_t block_[kControllerBlockSize];
  std::optional<TFakeControllerHooks> hooks_;
};

TEST_F(MainFormSchemeTest, AControllingProgramHearsLoadsModesSavesAndNewSchemes) {
  TMainForm form;
  TMainFormTestController controller;
  ASSERT_TRUE(form.FileCommands().OpenSchemeFile(scheme_));
  form.Item("M_CalcMode")->trigger();
  form.Item("M_EditMode")->trigger();
  form.SetModified(true);
  form.Item("M_SaveSystem")->trigger();
  form.FileCommands().NewScheme(false, 0);
  const std::string file = scheme_.toStdString();
  EXPECT_EQ(controller.Events(), (std::vector<std::string>{"13:2 " + file, "14:0", "15:0", "14:0",
                                                         "16:1 " + file, "13:0"}));
}

// A controlling program that wants no messages gets the main window out of
// sight by every load; without a controller it stays where it was.
TEST_F(MainFormSchemeTest, ASilentControllersLoadHidesTheMainWindow) {
  for (const bool attached : {false, true}) {
    SCOPED_TRACE(attached);
    TMainForm form;
    form.show();
    std::unique_ptr<TMainFormTestController> controller;
    if (attached) controller = std::make_unique<TMainFormTestController>();
    ASSERT_TRUE(form.FileCommands().OpenSchemeFile(scheme_));
    EXPECT_EQ(form.isVisible(), !attached);
  }
}

TEST_F(MainFormSchemeTest, AControllerThatDecidesTakesTheSaveAndLoadCommandsAndTheHistory) {
  TMainForm form;
  ASSERT_TRUE(form.FileCommands().OpenSchemeFile(scheme_));
  ASSERT_FALSE(form.State().HistoryPopupMenu->actions().isEmpty());
  TMainFormTestController controller;
  ProgramOptions.SavesByController = true;
  ProgramOptions.LoadsByController = true;
  form.Scheme().RebuildHistoryMenus();
  EXPECT_TRUE(form.State().HistoryPopupMenu->actions().isEmpty());
  form.SetModified(true);
  form.Item("M_SaveSystem")->trigger();
  form.Item("M_LoadSystem")->trigger();  // no dialog: the controller decides
  EXPECT_TRUE(form.IsModified());
  EXPECT_EQ(controller.Events(), (std::vector<std::string>{"16:0", "17:0"}));
  // Without the controller the history is offered again.
  ControllerAttached = false;
  form.Scheme().RebuildHistoryMenus();
  EXPECT_EQ(form.State().HistoryPopupMenu->actions().value(0)->text(),
            QDir::toNativeSeparators(scheme_));
}


TEST_F(MainFormSchemeTest, TheNewCommandReadsTheLineStylesFileAgain) {
  TMainForm form;
  TLineStyleHolder file;
  file.AddStyle("Own", nullptr);
  ASSERT_TRUE(SaveStylesFile(file, dir_.path() + QStringLiteral("/Styles.dat")));
  SchemeLineStyles().AddStyle("Of the old scheme", nullptr);
  form.Item("M_NewSystem")->trigger();
  const TLineStyleHolder& styles = SchemeLineStyles();
  EXPECT_GE(styles.IndexOfName("Own"), 0);
  EXPECT_LT(styles.IndexOfName("Of the old scheme"), 0);
  EXPECT_GE(styles.IndexOfName(form.State().StdConnText.toStdString()), 0);
  // A new scheme made without reading the files starts with none.
  form.FileCommands().NewScheme(false, 0);
  EXPECT_EQ(SchemeLineStyles().Count(), 0);
}

// The program starts with the line styles of its data file, and the
// standard ones beside them.
TEST_F(MainFormSchemeTest, TheLineStylesFileIsReadAtTheStart) {
  TLineStyleHolder file;
  file.AddStyle("From the file", nullptr);
  ASSERT_TRUE(SaveStylesFile(file, dir_.path() + QStringLiteral("/Styles.dat")));
  SchemeLineStyles().Clear();
  TMainForm form;
  const TLineStyleHolder& styles = SchemeLineStyles();
  EXPECT_GE(styles.IndexOfName("From the file"), 0);
  EXPECT_GE(styles.IndexOfName(form.State().StdConnText.toStdString()), 0);
  EXPECT_GE(styles.IndexOfName(form.State().StdBusText.toStdString()), 0);
}

}  // namespace

namespace {

int SchemeTestTerminations = 0;
void CountSchemeTestTermination() { ++SchemeTestTerminations; }

}  // namespace

// A scheme named on the command line is opened once the event loop runs;
// "/select" shows the block it names, then "/calcmode" or "/run" follows.
TEST_F(MainFormSchemeTest, TheCommandLinesSchemeIsOpenedSelectedAndRun) {
  ProgramSettings.RunMode = 1;
  struct TCommandLineRunCase {
    char Action;
    bool CalcMode;
    bool Running;
  };
  const TCommandLineRunCase cases[] = {{' ', false, false}, {'C', true, false}, {'R', true, true}};
  for (const TCommandLineRunCase& c : cases) {
    SCOPED_TRACE(c.Action);
    StartParameters.TaskPending = true;
    StartParameters.SchemeFile = scheme_;
    StartParameters.RunAction = c.Action;
    StartParameters.ReuseRunningCopy = false;
    StartParameters.SelectList = std::make_unique<QStringList>(QStringList{"name=G"});
    TMainForm form;
    EXPECT_EQ(form.State().SchemeRoot, nullptr);
    ASSERT_TRUE(MainFormTestWait([&form] { return form.State().StartDone; }));
    ASSERT_NE(form.State().SchemeRoot, nullptr);
    EXPECT_EQ(form.State().LastSelectedByList, form.State().SchemeRoot->FindBlockByName("G"));
    EXPECT_EQ(StartParameters.SelectList, nullptr);
    EXPECT_FALSE(StartParameters.TaskPending);
    EXPECT_EQ(form.Scheme().Modes.CalcMode(), c.CalcMode);
    if (!c.Running) { EXPECT_FALSE(CalcIsRunning()); }
    if (c.Running) {
      ASSERT_TRUE(MainFormTestWait([] { return CalcRun().CycleCount.load() > 5; }));
      form.Item("M_Stop")->trigger();
      ASSERT_TRUE(MainFormTestWait([] { return !CalcIsRunning() && !RunThreadActive(); }));
    }
  }
  StartParameters.SchemeFile.clear();
  StartParameters.RunAction = ' ';
  StartParameters.ReuseRunningCopy = true;
}

// Closing the main window or "Exit" while the calculation runs: the run is
// stopped first, and its end closes the window or ends the program, with
// no second request; either way the settings (the window's place) are
// written.
TEST_F(MainFormSchemeTest, CloseAndExitDuringARunFollowTheRunsEnd) {
  ProgramSettings.RunMode = 1;
  for (bool exitCommand : {false, true}) {
    SCOPED_TRACE(exitCommand);
    TTestSettingsFolder settings;
    ProgramClosing = false;
    SchemeTestTerminations = 0;
    TMainForm form;
    MainFormState(form).TerminateProgram = &CountSchemeTestTermination;
    form.show();
    ASSERT_TRUE(form.FileCommands().OpenSchemeFile(scheme_));
    form.Item("M_Start")->trigger();
    ASSERT_TRUE(MainFormTestWait([] { return CalcRun().CycleCount.load() > 5; }));
    if (exitCommand)
      form.Item("M_Quit")->trigger();
    else
      form.close();
    // Refused for now: the scheme must not go while a cycle runs on it.
    EXPECT_TRUE(form.isVisible());
    EXPECT_NE(form.State().SchemeRoot, nullptr);
    EXPECT_EQ(form.State().AfterStopAction, rpaCloseMainWindow);
    ASSERT_TRUE(MainFormTestWait([&form, exitCommand] {
      return exitCommand ? SchemeTestTerminations > 0 : !form.isVisible();
    }));
    EXPECT_FALSE(CalcIsRunning());
    EXPECT_EQ(SchemeTestTerminations, exitCommand ? 1 : 0);
    EXPECT_TRUE(ProgramClosing);
    EXPECT_FALSE(settings.IniText().isEmpty());
    ASSERT_TRUE(MainFormTestWait([] { return !RunThreadActive(); }));
  }
  ProgramClosing = false;
}
