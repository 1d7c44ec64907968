// The service functions by which models reach the main window, called as a
// model calls them while a real main window has installed the program's own
// hosts: showing and hiding it, bringing the program forward, the save-as
// and print dialogs, the queued save, the must-close flag of modal windows,
// the paste flag and the questions about new objects of hidden classes.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <dlfcn.h>

#include "editor/scheme_window_host.h"
#include "editor/ui/print_preview_form.h"
#include "execution/engine_host.h"
#include "execution/run_control_host.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "foundation/shell_services.h"
#include "interface_texts/message_boxes.h"
#include "library/library_host.h"
#include "scheme/block.h"
#include "scheme/layer_config.h"
#include "scheme/macro_block.h"
#include "scheme/new_object_classes.h"
#include "scheme/object_class_holder.h"
#include "scheme/subsystem_window_hooks.h"
#include "service_api/model_command_queue.h"
#include "service_api/program_value_host.h"
#include "service_api/reg_win_list.h"
#include "service_api/zpx_model_api.h"
#include "shell/program_globals.h"
#include "shell/program_hosts.h"
#include "shell/program_options.h"
#include "shell/scheme_document.h"
#include "shell/start_parameters.h"
#include "shell/ui/main_form.h"
#include "shell/ui/program_hosts_ui.h"
#include "shell/ui/main_form_scheme.h"
#include "tests/common/main_form_peer.h"

namespace {

std::vector<QString>& ModelServiceBoxes() {
  static std::vector<QString> texts;
  return texts;
}

int RecordModelServiceBox(const QString& text, const QString&, int) {
  ModelServiceBoxes().push_back(text);
  return 2;
}

// Puts back every program-wide value these tests change; message boxes
// are recorded and answer Cancel.
struct MainFormModelServices : ::testing::Test {
  TProgramOptions savedOptions = ProgramOptions;
  bool savedSilent = SilentMode;
  bool savedUnattended = UnattendedMode;
  bool savedShow = StartParameters.ShowMainWindow;
  uint8_t savedNoBoxes = NoMessageBoxes;
  bool savedClosing = ProgramClosing;
  TDualString savedSettings = SettingsFolderPath;
  MainFormModelServices() {
    ModelServiceBoxes().clear();
    NoMessageBoxes = 0;
    SilentMode = false;
    UnattendedMode = false;
    SetMessageBoxPresenter(&RecordModelServiceBox);
  }
  ~MainFormModelServices() override {
    SetMessageBoxPresenter(nullptr);
    NoMessageBoxes = savedNoBoxes;
    ProgramOptions = savedOptions;
    SilentMode = savedSilent;
    UnattendedMode = savedUnattended;
    StartParameters.ShowMainWindow = savedShow;
    ProgramClosing = savedClosing;
    SettingsFolderPath = savedSettings;
    ModelCommandQueue().Clear();
    SetServicePasteFlag(0);
  }
};

void ModelServiceKey(QWidget* target, int key, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
}

// A click near the left edge: on a check or radio button that is its mark,
// whatever width the layout gave the button.
void ModelServiceClick(QAbstractButton* button) {
  const QPointF at(std::min(8, button->width() / 2), button->height() / 2);
  QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(button, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(button, &release);
}

// Answers the first modal window of type T once it is on the screen; counts
// the modal windows it saw.
class TModalAnswer {
 public:
  explicit TModalAnswer(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal == last_) return;
      last_ = modal;
      ++Seen;
      answer_(modal);
    });
    timer_.start();
  }
  int Seen = 0;

 private:
  std::function<void(QWidget*)> answer_;
  QWidget* last_ = nullptr;
  QTimer timer_;
};

// Puts the full path `name` into a file dialog's name box and accepts it at
// once, before the dialog's background reading of its folder can reset the
// name (typing it offscreen races with that reading); null: Escape.
void AnswerSaveDialog(QWidget* modal, const char* name) {
  auto* dialog = qobject_cast<QFileDialog*>(modal);
  auto* edit = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
  if (!edit) {
    modal->close();
    return;
  }
  if (!name) {
    ModelServiceKey(edit, Qt::Key_Escape);
    return;
  }
  edit->setText(QString::fromUtf8(name));
  QMetaObject::invokeMethod(dialog, "accept");
}

int ModelServiceTerminations = 0;
void CountModelServiceTermination() { ++ModelServiceTerminations; }

void RunModelCommand(int32_t code, int32_t value, const std::string& text) {
  zpxExecuteCommandA(code, value, text.c_str(), nullptr);
  ModelCommandQueue().Run();
}

}  // namespace

TEST_F(MainFormModelServices, ShowMainWindowKeepsTheSchemeReachableAndObeysTheSilentRun) {
  InstallSchemeWindowHosts();
  auto form_ = std::make_unique<TMainForm>();
  TMainForm& form = *form_;
  form.FileCommands().NewScheme(false, 0);
  ASSERT_NE(form.State().SchemeRoot, nullptr);
  ASSERT_EQ(form.State().SchemeRoot->Window, nullptr);
  form.show();

  zpxShowMainWindow(0);
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(form.isEnabled());
  EXPECT_FALSE(StartParameters.ShowMainWindow);
  EXPECT_EQ(zpxMainWindowVisible(), 0);
  // Hidden, the main window leaves the scheme's own window on the screen.
  ASSERT_NE(form.State().SchemeRoot->Window, nullptr);
  EXPECT_TRUE(form.State().SchemeRoot->Window->isVisible());

  zpxShowMainWindow(1);
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.isEnabled());
  EXPECT_TRUE(StartParameters.ShowMainWindow);
  EXPECT_EQ(zpxMainWindowVisible(), 1);

  // A silent run keeps it hidden whatever the model asks.
  SilentMode = true;
  zpxShowMainWindow(1);
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(StartParameters.ShowMainWindow);
  SilentMode = false;
  // The scheme's windows go with the scheme, while the window hooks are there.
  form_.reset();
  InstallSubsystemWindowHooks(nullptr);
}

TEST_F(MainFormModelServices, BringAppToFrontTakesTheWayOrTheSetting) {
  struct Case {
    int32_t setting;
    int32_t way;
    bool restored;
  };
  // 0 restores the minimised program, 1 only raises it, 2 and 3 force it to
  // the foreground; a negative way is the setting's; others do nothing.
  const Case cases[] = {{1, 0, true},  {0, 1, false}, {1, 2, true},  {1, 3, true},
                        {0, -1, true}, {1, -1, false}, {0, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "setting " << c.setting << " way " << c.way);
    ProgramOptions.BringToFrontMode = c.setting;
    TMainForm form;
    form.show();
    form.showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(form.isMinimized());
    zpxBringAppToFrontEx(c.way);
    QApplication::processEvents();
    EXPECT_EQ(!form.isMinimized(), c.restored);
  }
}

TEST_F(MainFormModelServices, SaveAsDialogSavesTheSchemeUnderTheChosenName) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TMainForm form;
  form.FileCommands().NewScheme(false, 0);
  new TMacroBlock(form.State().SchemeRoot, "Sub", false);
  const QString chosen = dir.filePath(QStringLiteral("model_saved.zpx"));
  // The dialog opens in the folder of the name chosen there.
  form.Scheme().Document.LastDialogFolder = dir.path();

  {
    TModalAnswer answer([](QWidget* modal) { AnswerSaveDialog(modal, nullptr); });
    EXPECT_EQ(zpxCallSaveAsDialog(), 0);
    EXPECT_EQ(answer.Seen, 1);
    EXPECT_TRUE(form.Scheme().Document.Untitled());
  }
  {
    const std::string typed = chosen.toStdString();
    TModalAnswer answer([&](QWidget* modal) { AnswerSaveDialog(modal, typed.c_str()); });
    EXPECT_EQ(zpxCallSaveAsDialog(), 1);
    EXPECT_EQ(answer.Seen, 1);
  }
  EXPECT_TRUE(QFile::exists(chosen));
  EXPECT_FALSE(form.Scheme().Document.Untitled());
  EXPECT_EQ(form.Scheme().Document.FileName(), chosen);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainFormModelServices, QueuedSaveFollowsItsOptionBits) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string inNewFolder = dir.filePath(QStringLiteral("new/deeper/s.zpx")).toStdString();
  struct Case {
    const char* what;
    std::string file;
    int32_t bits;
    bool dialogExpected;
    bool saved;
  };
  // Every case starts from an untitled scheme.
  const Case cases[] = {
      {"untitled without a name: the dialog (cancelled)", "", 0, true, false},
      {"untitled without a name, no dialog allowed", "", 2, false, false},
      {"a name in a missing folder, folder made", inNewFolder, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
    TMainForm form;
    form.FileCommands().NewScheme(false, 0);
    TModalAnswer answer([](QWidget* modal) { AnswerSaveDialog(modal, nullptr); });
    RunModelCommand(2, c.bits, c.file);
    EXPECT_EQ(answer.Seen, c.dialogExpected ? 1 : 0);
    EXPECT_EQ(!form.Scheme().Document.Untitled(), c.saved);
    if (c.saved) {
      EXPECT_TRUE(QFile::exists(QString::fromStdString(c.file)));
      // The scheme goes on under the name it was saved as, not as a copy.
      EXPECT_EQ(form.Scheme().Document.FileName(), QString::fromStdString(c.file));
    }
  }

  // Without a name a titled scheme is saved under its own name.
  TMainForm form;
  form.FileCommands().NewScheme(false, 0);
  const QString own = dir.filePath(QStringLiteral("own.zpx"));
  ASSERT_TRUE(form.Scheme().Document.SaveAs(false, own, false));
  ASSERT_TRUE(QFile::remove(own));
  new TMacroBlock(form.State().SchemeRoot, "Later", false);
  TModalAnswer answer([](QWidget* modal) { AnswerSaveDialog(modal, nullptr); });
  RunModelCommand(2, 2, "");
  EXPECT_EQ(answer.Seen, 0);
  EXPECT_TRUE(QFile::exists(own));
  EXPECT_EQ(form.Scheme().Document.FileName(), own);
}

// A model's modified mark reaches the save command at once, not only at
// the next unrelated update of the main window.
TEST_F(MainFormModelServices, AModelsModifiedMarkEnablesTheSaveCommandAtOnce) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TMainForm form;
  form.FileCommands().NewScheme(false, 0);
  ASSERT_TRUE(form.Scheme().Document.SaveAs(false, dir.filePath(QStringLiteral("m.zpx")), false));
  form.UpdateControls();
  QAction* save = form.Item("B_Save");
  ASSERT_NE(save, nullptr);
  ASSERT_FALSE(save->isEnabled());
  const struct {
    const char* what;
    std::function<void()> call;
    bool enabled;
  } cases[] = {
      {"scheme marked", [] { zpxSetModifiedFlag(1); }, true},
      {"scheme mark cleared", [] { zpxSetModifiedFlag(0); }, false},
      {"subsystem marked", [&] { zpxSetSysModifiedFlag(form.State().SchemeRoot, 1); }, true},
      {"subsystem mark cleared", [] { zpxSetSysModifiedFlag(nullptr, 0); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.call();
    EXPECT_EQ(form.IsModified(), c.enabled);
    EXPECT_EQ(save->isEnabled(), c.enabled);
  }
}

// A model's change of the drawing order waits for the main window's
// command queue; then the block takes its new place among its siblings.
TEST_F(MainFormModelServices, BlockOrderChangesWhenTheMainWindowRunsItsQueue) {
  TMainForm form;
  form.FileCommands().NewScheme(false, 0);
  TMacroBlock* root = form.State().SchemeRoot;
  ASSERT_NE(root, nullptr);
  // Subsystems: a block without a model is no block a model may name.
  auto* a = new TMacroBlock(root, "A", false);
  auto* b = new TMacroBlock(root, "B", false);
  auto* c = new TMacroBlock(root, "C", false);
  auto* sub = new TMacroBlock(root, "S", false);
  auto* elsewhere = new TMacroBlock(sub, "X", false);
  auto order = [&] {
    std::string names;
    for (TBlock* block = root->FirstChild; block; block = block->Next)
      if (block != sub) names += block->NameUtf8();
    return names;
  };
  ASSERT_EQ(order(), "ABC");
  const struct {
    const char* what;
    TBlock* block;
    int32_t mode;
    TBlock* other;
    const char* expected;
  } cases[] = {
      {"first", c, 0, nullptr, "CAB"},
      {"last", c, 1, nullptr, "ABC"},
      {"after the other", a, 2, b, "BAC"},
      {"before the other, which is first", c, 3, b, "CBA"},
      {"after a block of another subsystem: no change", c, 2, elsewhere, "CBA"},
      {"after no other block: no change", a, 2, nullptr, "CBA"},
  };
  for (const auto& step : cases) {
    SCOPED_TRACE(step.what);
    const std::string before = order();
    zpxSetBlockOrder(step.block, step.mode, step.other);
    EXPECT_EQ(order(), before);  // nothing changes inside the call
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(order(), step.expected);
  }
}

TEST_F(MainFormModelServices, PrintDialogOpensThePreviewOfTheAskedSubsystem) {
  TMainForm form;
  form.FileCommands().NewScheme(false, 0);
  auto* sub = new TMacroBlock(form.State().SchemeRoot, "Sub", false);
  auto* plain = new TBlock(form.State().SchemeRoot, "Plain");
  std::vector<std::string> opened;
  TModalAnswer answer([&](QWidget* modal) {
    if (auto* preview = dynamic_cast<TPrintPreviewForm*>(modal))
      opened.push_back(preview->AskedSystem ? preview->AskedSystem->GetFullName() : "none");
    modal->close();
  });
  zpxExecutePrintDialog(plain);  // a block that is no subsystem: nothing
  EXPECT_EQ(answer.Seen, 0);
  EXPECT_TRUE(ModelServiceBoxes().empty());
  zpxExecutePrintDialog(sub);
  // Without a printer the preview opens too: it prints to Qt's PDF output.
  EXPECT_EQ(answer.Seen, 1);
  EXPECT_TRUE(ModelServiceBoxes().empty());
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], sub->GetFullName());
}

TEST_F(MainFormModelServices, ModelsSeeTheMustCloseFlagWhileTheWindowClosesModalWindows) {
  TMainForm form;
  form.show();
  EXPECT_EQ(zpxModalWindowMustClose(), 0);
  int32_t seenWhileOpen = -1;
  int32_t laterCommandsRun = -1;
  QDialog dialog(&form);
  QTimer::singleShot(0, &dialog, [&] {
    // A model asks the main window to close the modal windows, then
    // queues a message box behind it.
    zpxExecuteCommandA(12, 0, nullptr, nullptr);
    zpxExecuteCommandA(4, 0, "behind", "caption");
    ModelCommandQueue().Run();
    seenWhileOpen = zpxModalWindowMustClose();
    laterCommandsRun = static_cast<int32_t>(ModelServiceBoxes().size());
  });
  dialog.exec();  // closed by the main window's request
  EXPECT_EQ(seenWhileOpen, 1);
  EXPECT_EQ(laterCommandsRun, 0);
  for (int i = 0; i < 50 && zpxModalWindowMustClose(); ++i) QApplication::processEvents();
  EXPECT_EQ(zpxModalWindowMustClose(), 0);
  // The queue went on once the wait was over.
  for (int i = 0; i < 20 && ModelServiceBoxes().empty(); ++i) QApplication::processEvents();
  EXPECT_EQ(ModelServiceBoxes(), std::vector<QString>{QStringLiteral("behind")});
}

TEST_F(MainFormModelServices, CancelPasteStopsAPasteIntoTheLibrary) {
  TMainForm form;
  form.InstallLibraryServices();
  for (bool cancel : {false, true}) {
    SCOPED_TRACE(cancel);
    LibraryHost().BeginLibraryPaste();
    EXPECT_EQ(ServicePasteFlag(), 1);
    if (cancel) zpxCancelPaste();
    EXPECT_EQ(LibraryHost().LibraryPasteAllowed(), !cancel);
    // The paste is over either way.
    EXPECT_EQ(ServicePasteFlag(), 0);
  }
}

TEST_F(MainFormModelServices, HiddenNewObjectsAskWithTheEditorsDialog) {
  // The program's scheme services, which tell the scheme that object
  // classes are on (the setting below); the fixture's message boxes stay.
  InstallProgramLogicHosts();
  ProgramOptions.AllowClasses = true;
  SchemeClasses().Clear();
  for (const char* name : {"A", "B"}) SchemeClasses().AddClass(nullptr, true)->Name.SetUtf8(name);
  ClassVisibilityAnswer() = TVisibilityAnswer();
  TMainForm form;
  form.FileCommands().NewScheme(false, 0);
  TMacroBlock* root = form.State().SchemeRoot;
  TConfig* config = root->CurrentLayerConfig();
  ASSERT_NE(config, nullptr);
  auto* block = new TBlock(root, "Hidden");
  block->Classes.Add(1);
  block->SetSelected(1);
  struct Case {
    bool doNothing;
    int32_t answer;
    bool warned;
  };
  const Case cases[] = {{false, 1, false}, {true, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.doNothing);
    ModelServiceBoxes().clear();
    config->AllClasses = false;
    config->NoClassShown = false;
    config->ShownClasses.Clear();
    config->ShownClasses.Add(0);
    ClassVisibilityAnswer() = TVisibilityAnswer();
    QString asked;
    TModalAnswer answer([&](QWidget* modal) {
      asked = modal->objectName();
      auto* choice = modal->findChild<QRadioButton*>(
          c.doNothing ? QStringLiteral("RB_DoNothing") : QStringLiteral("RB_VisibilityOn"));
      auto* ok = modal->findChild<QPushButton*>(QStringLiteral("Button1"));
      if (!choice || !ok) {
        modal->close();
        return;
      }
      ModelServiceClick(choice);
      ModelServiceClick(ok);
    });
    EXPECT_EQ(CheckClassVisibility(root, nullptr), c.answer);
    EXPECT_EQ(asked, QStringLiteral("TAskAboutClassVisibilityForm"));
    EXPECT_EQ(config->AllClasses, !c.doNothing);
    EXPECT_EQ(ModelServiceBoxes().size(), c.warned ? 1u : 0u);
  }
  SchemeClasses().Clear();
  ClassVisibilityAnswer() = TVisibilityAnswer();
}

TEST_F(MainFormModelServices, AModelThatDoesNotRespondIsReportedOnceAfterTheCall) {
  TMainForm form;
  SetModelDebugText("Gain1", false);
  // Found twice before the event loop runs: one report, after the calls.
  EngineHost()->ModelNotResponding();
  EngineHost()->ModelNotResponding();
  EXPECT_TRUE(ModelServiceBoxes().empty());
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  ASSERT_EQ(ModelServiceBoxes().size(), 1u);
  EXPECT_TRUE(ModelServiceBoxes()[0].startsWith(QStringLiteral("Модель не отвечает")));
  EXPECT_TRUE(ModelServiceBoxes()[0].contains(QStringLiteral("Gain1")));
  // A later stall is reported again.
  EngineHost()->ModelNotResponding();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_EQ(ModelServiceBoxes().size(), 2u);
  SetModelDebugText("", false);
}

#if defined(ZPX_TEST_MODELS_DIR)

// The scheme's file as the models' service functions name it while the main
// window reads the file: the models set up from the file already see it.
TEST(MainFormSchemePathTest, ModelsSetUpFromTheFileSeeItsName) {
  InstallProgramHosts();
  TMainForm form;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("named.txt"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      "\xEF\xBB\xBF" "EXPSYSUT8\r\nsystem name \"root\"\r\n begin\r\n"
      "  layers\r\n   begin\r\n    layer id 1 name \"L\"\r\n"
      "    config name \"Main\" current layers =1 end\r\n   end\r\n"
      "  content\r\n   begin\r\n    dllblock name \"Check\" id 1\r\n     begin\r\n"
      "      pos 60 100\r\n      layer id 1\r\n      vars\r\n       begin\r\n"
      "        signal name \"Start\" in menu run default 0\r\n"
      "        signal name \"Ready\" out menu default 0\r\n"
      "        double name \"n\" in default \"0\"\r\n"
      "        double name \"y\" out default \"0\"\r\n       end\r\n"
      "      dll file64 \"" ZPX_TEST_MODELS_DIR "/SystemIntProbe.dll\" func64 \"SystemPathProbe\""
      " cycle\r\n     end\r\n   end\r\n end\r\n");
  file.close();
  ASSERT_TRUE(form.FileCommands().OpenSchemeFile(path));
  void* library = dlopen(ZPX_TEST_MODELS_DIR "/SystemIntProbe.so", RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(library, nullptr);
  auto setupLength = reinterpret_cast<double (*)()>(dlsym(library, "SystemPathProbeSetupLength"));
  ASSERT_NE(setupLength, nullptr);
  EXPECT_EQ(setupLength(), QFileInfo(path).absoluteFilePath().toUtf8().size());
  dlclose(library);
}

// A scheme of one Counter block (the test library that declares itself a
// debug build) in `dir`; its path. Counter refuses the signals that lead a
// scheme block's variables (the load-error list says so), but its library
// stays loaded with the block.
static QString WriteCounterScheme(const QTemporaryDir& dir) {
  const QString path = dir.filePath(QStringLiteral("counter.txt"));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      "\xEF\xBB\xBF" "EXPSYSUT8\r\nsystem name \"root\"\r\n begin\r\n"
      "  layers\r\n   begin\r\n    layer id 1 name \"L\"\r\n"
      "    config name \"Main\" current layers =1 end\r\n   end\r\n"
      "  content\r\n   begin\r\n    dllblock name \"Count\" id 1\r\n     begin\r\n"
      "      pos 60 100\r\n      layer id 1\r\n      vars\r\n       begin\r\n"
      "        double name \"y\" out default \"0\"\r\n       end\r\n"
      "      dll file64 \"" ZPX_TEST_MODELS_DIR "/Counter.dll\" func64 \"Counter\""
      " cycle\r\n     end\r\n   end\r\n end\r\n");
  return path;
}

// A model library that declared itself a debug build marks the main
// window's caption for as long as the open scheme keeps it loaded.
TEST(MainFormSchemePathTest, ADebugModelLibraryMarksTheCaptionWhileItIsLoaded) {
  InstallProgramHosts();
  TMainForm form;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_FALSE(form.windowTitle().contains(form.State().DebugTitle))
      << form.windowTitle().toStdString();
  TModalAnswer loadErrors([](QWidget* list) { list->close(); });
  ASSERT_TRUE(form.FileCommands().OpenSchemeFile(WriteCounterScheme(dir)));
  ASSERT_EQ(loadErrors.Seen, 1);
  EXPECT_TRUE(form.windowTitle().contains(form.State().DebugTitle))
      << form.windowTitle().toStdString();
  // A new scheme in its place: the library goes with the old one.
  form.FileCommands().NewScheme(false, 0);
  EXPECT_FALSE(form.windowTitle().contains(form.State().DebugTitle))
      << form.windowTitle().toStdString();
}

// A model that restores a saved system state before the first start: the
// scheme counts as started, so Reset is offered and the next start keeps
// the restored values (no initial wave).
TEST(MainFormSchemePathTest, ARestoredSystemStateCountsAsAStartedCalculation) {
  InstallProgramHosts();
  TMainForm form;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TModalAnswer loadErrors([](QWidget* list) { list->close(); });
  ASSERT_TRUE(form.FileCommands().OpenSchemeFile(WriteCounterScheme(dir)));
  ASSERT_EQ(loadErrors.Seen, 1);
  ASSERT_TRUE(form.State().NeverStarted);
  ASSERT_FALSE(form.Item("ResetButton")->isEnabled());
  const int32_t slot = zpxSaveSystemState(form.State().SchemeRoot, -1, 1, nullptr);
  ASSERT_GE(slot, 0);
  ASSERT_EQ(zpxLoadSystemState(slot, nullptr), 1);
  EXPECT_FALSE(form.State().NeverStarted);
  EXPECT_FALSE(RunControlHost()->InitialTransfer);
  EXPECT_EQ(zpxCalcProcessNeverStarted(), 0);
  EXPECT_TRUE(form.Item("ResetButton")->isEnabled());
  zpxDeleteSystemState(slot);
}

#endif

// From "Exit" on the program is closing: a model's window that goes only
// leaves its entry behind (the main window keeps nothing of the window),
// and the models no longer open or place a subsystem window that is open;
// closing one, and opening one that is closed, still go through.
TEST_F(MainFormModelServices, OnceTheProgramQuitsOpenSubsystemWindowsStayAndModelWindowsLeaveEntries) {
  QTemporaryDir settings;
  SettingsFolderPath.SetUnicode(settings.path() + u'/');
  ProgramClosing = false;
  InstallSchemeWindowHosts();
  auto form_ = std::make_unique<TMainForm>();
  TMainForm& form = *form_;
  MainFormState(form).TerminateProgram = &CountModelServiceTermination;
  ModelServiceTerminations = 0;
  form.FileCommands().NewScheme(false, 0);
  auto* open = new TMacroBlock(form.State().SchemeRoot, "Open", false);
  auto* closed = new TMacroBlock(form.State().SchemeRoot, "Closed", false);
  zpxOpenSystemWindowEx(open, 0, 40, 50, 320, 240);
  ASSERT_NE(open->Window, nullptr);
  QWidget modelWindow;
  const auto modelHandle = reinterpret_cast<uintptr_t>(&modelWindow);
  ASSERT_EQ(zpxRegisterWindowA(&modelWindow, "Model window", nullptr, nullptr, nullptr), 1);
  ASSERT_GE(form.State().Windows.Find(modelHandle), 0);

  // Placing works while the program runs...
  const QRect first = open->Window->geometry();
  zpxSetSystemWindowBounds(open, 0, 60, 70, 300, 220);
  const QRect placed = open->Window->geometry();
  ASSERT_NE(placed, first);

  form.Item("M_Quit")->trigger();
  ASSERT_EQ(ModelServiceTerminations, 1);
  ASSERT_TRUE(ProgramClosing);

  // ...and no longer once it closes.
  zpxOpenSystemWindowEx(open, 1, 100, 110, 200, 150);
  zpxSetSystemWindowBounds(open, 1, 120, 130, 210, 160);
  zpxOpenSystemWindow(open);
  EXPECT_EQ(open->Window->geometry(), placed);
  EXPECT_FALSE(open->Window->isMaximized());
  zpxOpenSystemWindow(closed);
  EXPECT_NE(closed->Window, nullptr);
  QPointer<TSysWinForm> closedWindow = open->Window;
  zpxCloseSystemWindow(open);
  EXPECT_EQ(open->Window, nullptr);

  zpxUnregisterWindow(&modelWindow);
  const std::vector<TWinRegInfo>& entries = RegWinList().Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].Handle, nullptr);
  EXPECT_EQ(entries[0].Caption, QStringLiteral("Model window"));
  EXPECT_EQ(form.State().Windows.Find(modelHandle), -1);
  // The entries left without a window go with the main window.
  form_.reset();
  EXPECT_TRUE(RegWinList().Entries().empty());
  // The closed window, still waiting for the event loop to delete it,
  // let go of its subsystem when the scheme went.
  if (closedWindow) {
    EXPECT_EQ(closedWindow->State().System, nullptr);
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closedWindow.isNull());
  InstallSubsystemWindowHooks(nullptr);
}

// The never-started mark follows the run: a started calculation clears it
// for the models and for the reset buttons, a reset sets it again.
TEST_F(MainFormModelServices, TheNeverStartedMarkClearsWhenARunStarts) {
  TMainForm form;
  form.FileCommands().NewScheme(false, 0);
  QAction* reset = form.Item("ResetButton");
  ASSERT_NE(reset, nullptr);
  const struct {
    const char* what;
    std::function<void()> step;
    int32_t neverStarted;
  } cases[] = {
      {"new scheme", [] {}, 1},
      {"one step run", [&] { form.Item("M_Step")->trigger(); }, 0},
      {"reset", [&] { form.Item("M_Reset")->trigger(); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.step();
    ASSERT_FALSE(EngineHost()->CalcIsRunning());
    form.UpdateControls();
    EXPECT_EQ(zpxCalcProcessNeverStarted(), c.neverStarted);
    EXPECT_EQ(reset->isEnabled(), c.neverStarted == 0);
    EXPECT_EQ(SchemeWindowHost().ResetAllowed(), c.neverStarted == 0);  // the window's reset
  }
}
