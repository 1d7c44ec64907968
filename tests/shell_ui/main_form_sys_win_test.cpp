// What the main window answers the scheme windows: the permission options,
// clicks on its menu items that respect their enabled state, and undo that
// waits while a scheme window's mouse gesture holds objects.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTimer>
#include <QFileInfo>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../editor/undo_test_records.h"
#include "../execution/engine_test_support.h"
#include "editor/sys_undo_holder.h"
#include "execution/model_block.h"
#include "execution/sync_actions.h"
#include "foundation/document_opening.h"
#include "foundation/installed_slot.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "interface_texts/message_boxes.h"
#include "model_api/zpx_block_records.h"
#include "editor/scheme_templates.h"
#include "editor/sys_win_shell_host.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_window_hooks.h"
#include "shell/program_options.h"
#include "service_api/zpx_model_api.h"
#include "shell/scheme_document.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_scheme.h"
#include "shell/ui/program_hosts_ui.h"
#include "tests/common/fake_document_opener.h"
#include "tests/common/sys_win_form_peer.h"
#include "tests/common/main_form_peer.h"

namespace {

struct MainFormSysWinHost : ::testing::Test {
  TProgramOptions savedOptions = ProgramOptions;
  ~MainFormSysWinHost() override { ProgramOptions = savedOptions; }
};

// A 400 x 300 root subsystem as the main window's scheme, with the scheme
// windows' hosts; the root and its window go at the end.
class TShownRoot {
 public:
  explicit TShownRoot(TMainForm& form) : form_(form) {
    InstallSchemeWindowHosts();
    Root = new TMacroBlock(nullptr, "root", false);
    Root->FieldWidth = 400;
    Root->FieldHeight = 300;
    MainFormState(form).SchemeRoot = Root;
  }
  ~TShownRoot() {
    MainFormState(form_).SchemeRoot = nullptr;
    delete Root->Window;
    delete Root;
    InstallSubsystemWindowHooks(nullptr);
  }
  TShownRoot(const TShownRoot&) = delete;
  TShownRoot& operator=(const TShownRoot&) = delete;
  TMacroBlock* Root;

 private:
  TMainForm& form_;
};

TEST_F(MainFormSysWinHost, ThePermissionsAreTheMainWindowsOptions) {
  TMainForm form;
  TSysWinShellHost& host = SysWinShellHost();
  ProgramOptions.RunInterface = false;
  ProgramOptions.EnableEdit = false;
  ProgramOptions.EnableCalc = true;
  ProgramOptions.EnableStart = false;
  EXPECT_FALSE(host.RunControlAllowed());
  EXPECT_FALSE(host.EditModeAllowed());
  EXPECT_TRUE(host.CalcModeAllowed());
  EXPECT_FALSE(host.CalcMenuAllowed());
  ProgramOptions.RunInterface = true;
  EXPECT_TRUE(host.RunControlAllowed());
}

// The "Создать" submenus offer the template files that carry the main
// window's scheme and block extensions, those of its file commands and of
// the library, not fixed ones of their own.
TEST_F(MainFormSysWinHost, TheTemplatesAreTheFilesWithTheMainWindowsExtensions) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QDir blocks(folder.path());
  ASSERT_TRUE(blocks.mkdir(QStringLiteral("Blocks")) && blocks.cd(QStringLiteral("Blocks")));
  for (const char* name : {"Pump.zpx", "Valve.blk", "Tank.zsx", "Gate.bkx"}) {
    QFile file(blocks.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  TMainForm form;
  form.Scheme().Document.Options.TemplateFolder = folder.path();
  struct TCase {
    const char *Scheme, *Block, *SchemeTemplate, *BlockTemplate;
  };
  for (const TCase& c : {TCase{"zpx", "blk", "Pump", "Valve"}, TCase{"zsx", "bkx", "Tank", "Gate"}}) {
    SCOPED_TRACE(c.Scheme);
    MainFormState(form).SchemeExtension = QString::fromLatin1(c.Scheme);
    MainFormState(form).BlockExtension = QString::fromLatin1(c.Block);
    const std::vector<TSchemeTemplate> list = ListSchemeTemplates();
    ASSERT_EQ(list.size(), 2u);
    const TSchemeTemplate& scheme = list[0].Scheme ? list[0] : list[1];
    const TSchemeTemplate& block = list[0].Scheme ? list[1] : list[0];
    EXPECT_TRUE(scheme.Scheme);
    EXPECT_FALSE(block.Scheme);
    EXPECT_EQ(scheme.Caption, QString::fromLatin1(c.SchemeTemplate));
    EXPECT_EQ(block.Caption, QString::fromLatin1(c.BlockTemplate));
  }
}

TEST_F(MainFormSysWinHost, AMenuItemIsClickedOnlyWhileItIsEnabled) {
  TMainForm form;
  QAction* reset = form.Item("M_Reset");
  ASSERT_NE(reset, nullptr);
  int clicks = 0;
  QObject::connect(reset, &QAction::triggered, [&clicks] { ++clicks; });
  reset->setEnabled(false);
  EXPECT_FALSE(SysWinShellHost().ClickMainMenuItem("M_Reset"));
  EXPECT_EQ(clicks, 0);
  reset->setEnabled(true);
  EXPECT_TRUE(SysWinShellHost().ClickMainMenuItem("M_Reset"));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(SysWinShellHost().ClickMainMenuItem("NoSuchItem"));
}

TEST_F(MainFormSysWinHost, TheUndoButtonWaitsWhileASchemeWindowDrawsAConnection) {
  TMainForm form;
  const TShownRoot shown(form);
  TMacroBlock* root = shown.Root;
  root->ShowWindow();
  QApplication::processEvents();
  ASSERT_NE(root->Window, nullptr);
  std::vector<std::string> log;
  SysUndoHolder().SetSize(10);
  SysUndoHolder().Add(std::make_unique<TLoggedUndoRecord>(log, "r"));
  ASSERT_TRUE(SysUndoHolder().CanUndo());
  for (int32_t mode : {3, 7, 8, 10}) {
    SysWinState(*root->Window).MouseMode = mode;
    form.B_UndoClick();
    form.M_Undo1Click();
    EXPECT_TRUE(SysUndoHolder().CanUndo()) << mode;
  }
  SysWinState(*root->Window).MouseMode = 0;
  form.B_UndoClick();
  EXPECT_FALSE(SysUndoHolder().CanUndo());
  EXPECT_EQ(std::count(log.begin(), log.end(), "undo r +") + std::count(log.begin(), log.end(), "undo r -"), 1);
  SysUndoHolder().Clear();
}

// The gesture may hold objects in the window of a subsystem anywhere in
// the tree: behind plain blocks, two levels down, or beside a sibling
// subsystem without children of its own.
TEST_F(MainFormSysWinHost, TheUndoButtonWaitsWhileANestedSubsystemsWindowHoldsAGesture) {
  TMainForm form;
  const TShownRoot shown(form);
  TMacroBlock* root = shown.Root;
  new TDllBlock(root, "A");
  auto* empty = new TMacroBlock(root, "Empty", false);
  auto* outer = new TMacroBlock(root, "Outer", false);
  new TDllBlock(outer, "B");
  auto* inner = new TMacroBlock(outer, "Inner", false);
  for (TMacroBlock* sub : {empty, outer, inner}) {
    sub->FieldWidth = 400;
    sub->FieldHeight = 300;
  }
  std::vector<std::string> log;
  SysUndoHolder().SetSize(10);
  for (TMacroBlock* held : {empty, outer, inner}) {
    SysUndoHolder().Clear();
    SysUndoHolder().Add(std::make_unique<TLoggedUndoRecord>(log, "r"));
    held->ShowWindow();
    QApplication::processEvents();
    ASSERT_NE(held->Window, nullptr) << held->NameUtf8();
    SysWinState(*held->Window).MouseMode = 3;
    form.B_UndoClick();
    form.M_Undo1Click();
    EXPECT_TRUE(SysUndoHolder().CanUndo()) << held->NameUtf8();
    SysWinState(*held->Window).MouseMode = 0;
    form.B_UndoClick();
    EXPECT_FALSE(SysUndoHolder().CanUndo()) << held->NameUtf8();
  }
  SysUndoHolder().Clear();
}

// The setup a model asks for (zpxExecuteBlockSetup) runs from the queue as
// the window's own setup command runs: one undo step, the scheme marked
// changed, and the block's window brought up to date and redrawn.
TEST_F(MainFormSysWinHost, ASetupAModelAskedForIsOneUndoStepAndRedrawsItsWindow) {
  InstallProgramHosts();
  TMainForm form;
  const TShownRoot shown(form);
  TMacroBlock* root = shown.Root;
  auto* block = new TDllBlock(root, "A");
  AttachTestModel(*block);
  block->ModelFlags |= bmSetup;
  int setups = 0;
  TestModelBehaviour() = [&setups](int32_t mode, ZPX_BLOCKDATA*, void*) -> int32_t {
    if (mode != ZPX_BFM_SETUP) return 0;
    ++setups;
    return 1;  // changed
  };
  root->ShowWindow();
  ASSERT_NE(root->Window, nullptr);
  root->Window->resize(300, 200);
  QApplication::processEvents();
  root->Window->Widgets().PaintBox1->repaint();
  ASSERT_GE(root->Window->View().LastClientWidth, 0);
  SysUndoHolder().SetSize(10);
  SysUndoHolder().Clear();
  form.SetModified(false);

  zpxExecuteBlockSetup(block);
  SyncActions().Run();
  EXPECT_EQ(setups, 1);
  EXPECT_TRUE(SysUndoHolder().CanUndo());
  EXPECT_TRUE(form.IsModified());
  EXPECT_EQ(root->Window->View().LastClientWidth, -1);  // the picture is drawn anew

  TestModelBehaviour() = nullptr;
  SyncActions().Clear();
  SysUndoHolder().Clear();
}

// A controlling program that takes a permission away and gives it back:
// the scheme window's run buttons follow each change of the main window's
// options, without any update of their own.
TEST_F(MainFormSysWinHost, TheSchemeWindowsRunButtonsFollowThePermissions) {
  TMainForm form;
  const TShownRoot shown(form);
  TMacroBlock* root = shown.Root;
  root->ShowWindow();
  QApplication::processEvents();
  ASSERT_NE(root->Window, nullptr);
  TSysWinForm* window = root->Window;
  ProgramOptions.EnableCalc = true;
  ProgramOptions.EnableStart = true;
  // Taken away, then given back: the buttons follow both ways.
  for (const bool allowed : {true, false, true}) {
    SCOPED_TRACE(allowed ? "allowed" : "taken away");
    ProgramOptions.RunInterface = allowed;
    ProgramOptions.EnableEdit = allowed;
    form.UpdateMenuVisibility();
    EXPECT_EQ(window->Widgets().TB_Edit->isEnabled(), allowed);
    EXPECT_EQ(window->Widgets().TB_Calc->isEnabled(), allowed);
    EXPECT_EQ(window->Widgets().TB_StartStop->isEnabled(), allowed);
  }
  ProgramOptions.EnableStart = false;
  form.UpdateControls();
  EXPECT_FALSE(window->Widgets().TB_StartStop->isEnabled());
}

int gBlockHelpAnswer = 0;
QStringList gBlockHelpBoxes;
int AnswerBlockHelpBox(const QString& text, const QString&, int) {
  gBlockHelpBoxes << text;
  return gBlockHelpAnswer;
}

// A block whose model shows no help or example of its own: its context
// menu's help item offers the general help, its example item says there is
// none.
TEST_F(MainFormSysWinHost, TheBlockHelpAndExampleItemsAnswerForAModelWithout) {
  QTemporaryDir docs;
  ASSERT_TRUE(docs.isValid());
  const QString folder = docs.path() + u'/';
  QDir().mkpath(folder + QStringLiteral("ZpxHelp"));
  for (const auto& [name, text] : {std::pair{"ZpxHelp/ZpxHelp.ui", "[Topics]\r\nm_SysWinForm=../win.pdf\r\n"},
                                   std::pair{"win.pdf", "%PDF"}}) {
    QFile file(folder + QString::fromLatin1(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  const TDualString savedDocs = ProgramFolders.DocLanguage;
  const QString savedTopics = HelpTopicFile.GetUnicode();
  const uint8_t savedHelp = HelpTopicAvailable;
  const uint8_t savedNoBoxes = NoMessageBoxes;
  ProgramFolders.DocLanguage.SetUnicode(folder);
  HelpTopicFile.SetUnicode(QString());
  {
    TMainForm form;
    InstallSchemeWindowHosts();
    form.FileCommands().NewScheme(false, 0);
    TMacroBlock* root = form.State().SchemeRoot;
    ASSERT_NE(root, nullptr);
    TBlock* block = new TBlock(root, "Plain");
    root->ShowWindow();
    QApplication::processEvents();
    ASSERT_NE(root->Window, nullptr);
    block->SetSelected(1);
    ASSERT_EQ(root->NextSelectedBlock(nullptr), block);
    // The menu offers help and example for the block whose model says it
    // has them, no model editor: its model is not one the program compiles.
    block->BlockData.Flags |= ZPX_BLOCKFLAG_HASHELP | ZPX_BLOCKFLAG_HASEXAMPLE;
    root->Window->PopupMenu1Popup();
    EXPECT_TRUE(root->Window->PopupItem("M_BlockHelp")->isVisible());
    EXPECT_TRUE(root->Window->PopupItem("M_BlockSample")->isVisible());
    EXPECT_FALSE(root->Window->PopupItem("M_ModelEditor1")->isVisible());
    EXPECT_EQ(root->Window->Widgets().PopupMenu1->defaultAction(),
              root->Window->PopupItem("M_Properties"));
    TFakeDocumentOpener opener;
    const TInstallScope<TDocumentOpener*> installedDocumentOpener(InstallDocumentOpener, &opener);
    NoMessageBoxes = 0;
    SetMessageBoxPresenter(&AnswerBlockHelpBox);
    struct THelpItemCase {
      const char* Item;
      bool HelpFile;
      int Answer;
      const char* Box;     // the start of the message shown
      QStringList Opened;  // the documents opened
    };
    const THelpItemCase cases[] = {
        {"M_BlockHelp", true, 6, "Не найдена справка для выбранного блока. Показать", {"win.pdf"}},
        {"M_BlockHelp", true, 7, "Не найдена справка для выбранного блока. Показать", {}},
        {"M_BlockHelp", false, 6, "Не найдена справка для выбранного блока", {}},
        {"M_BlockSample", true, 1, "Не найден пример для выбранного блока", {}},
    };
    for (const THelpItemCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.Item << " " << c.HelpFile << " " << c.Answer);
      HelpTopicFile.SetUnicode(c.HelpFile ? QString() : QStringLiteral("missing.ui"));
      form.ToolHelpMenus().BuildHelpMenu();
      ASSERT_EQ(form.State().HelpAvailable, c.HelpFile);
      gBlockHelpAnswer = c.Answer;
      gBlockHelpBoxes.clear();
      opener.Opened.clear();
      QAction* item = root->Window->PopupItem(c.Item);
      ASSERT_NE(item, nullptr);
      item->trigger();
      ASSERT_EQ(gBlockHelpBoxes.size(), 1);
      EXPECT_TRUE(gBlockHelpBoxes[0].startsWith(QString::fromUtf8(c.Box)))
          << gBlockHelpBoxes[0].toStdString();
      QStringList opened;  // the documents' names
      for (const QString& target : opener.Opened) opened << QString(target).remove(u'"').section(u'/', -1);
      EXPECT_EQ(opened, c.Opened);
    }
    SetMessageBoxPresenter(nullptr);
  }
  InstallSubsystemWindowHooks(nullptr);
  NoMessageBoxes = savedNoBoxes;
  HelpTopicAvailable = savedHelp;
  HelpTopicFile.SetUnicode(savedTopics);
  ProgramFolders.DocLanguage = savedDocs;
}

}  // namespace

namespace {

// The folder a file dialog opened at, then the dialog answered: with a file
// name to accept, or closed.
struct TFileDialogAnswer {
  QString Folder;
  QString Accept;  // empty: reject
  void Arm(QObject* owner) {
    QTimer::singleShot(0, owner, [this] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      Folder = QFileInfo(dialog->directory().absolutePath()).canonicalFilePath();
      if (Accept.isEmpty()) return dialog->reject();
      dialog->selectFile(Accept);
      QMetaObject::invokeMethod(dialog, "accept");
    });
  }
};

QString Canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

}  // namespace

// A scheme window's block-file dialogs open beside the scheme file that is
// open, not in the folder some other dialog used last; the folder a block
// is loaded from is the one the next dialog falls back on.
TEST_F(MainFormSysWinHost, TheBlockFileDialogsOpenBesideTheOpenScheme) {
  QTemporaryDir schemeDir, lastDir, blockDir;
  ASSERT_TRUE(schemeDir.isValid() && lastDir.isValid() && blockDir.isValid());
  const uint8_t savedNoBoxes = NoMessageBoxes;
  NoMessageBoxes = 1;
  {
    TMainForm form;
    InstallSchemeWindowHosts();
    form.FileCommands().NewScheme(false, 0);
    ASSERT_TRUE(form.Scheme().Document.SaveAs(false, schemeDir.filePath(QStringLiteral("s.zpx")),
                                              false));
    form.Scheme().Document.LastDialogFolder = lastDir.path();
    TMacroBlock* root = form.State().SchemeRoot;
    root->ShowWindow();
    QApplication::processEvents();
    ASSERT_NE(root->Window, nullptr);

    TFileDialogAnswer answer;
    answer.Arm(&form);
    root->Window->M_BlockFromFile1Click();  // "Создать" -> "Загрузить..."
    EXPECT_EQ(answer.Folder, Canonical(schemeDir.path()));
    EXPECT_EQ(root->BlockCount(), 0);
    for (bool subsystem : {false, true}) {
      SCOPED_TRACE(subsystem);
      TFileDialogAnswer save;
      save.Arm(&form);
      EXPECT_TRUE(SysWinShellHost().AskSingleBlockSaveName(subsystem).isEmpty());
      EXPECT_EQ(save.Folder, Canonical(schemeDir.path()));
    }

    // A block file chosen elsewhere: that folder is remembered.
    const QString block = blockDir.filePath(QStringLiteral("b.blk"));
    QFile file(block);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("EXPBLKUT8\r\ninput name \"b\"\r\n begin\r\n end\r\n");
    file.close();
    TFileDialogAnswer open;
    open.Accept = block;
    open.Arm(&form);
    EXPECT_EQ(SysWinShellHost().AskBlockOrSchemeOpenName(), block);
    EXPECT_EQ(Canonical(form.Scheme().Document.LastDialogFolder), Canonical(blockDir.path()));
  }
  NoMessageBoxes = savedNoBoxes;
}
