// The block library as the main window holds it: the block panel at start
// with the saved configuration and placement, the library windows opened
// from the menus, registered with the main window and their menus in the
// menu bar while active.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

#include <memory>

#include "../library_ui/library_ui_fixture.h"
#include "foundation/document_opening.h"
#include "foundation/installed_slot.h"
#include "interface_texts/message_boxes.h"
#include "foundation/shell_services.h"
#include "editor/ui/control_bar.h"
#include "library/lib_forms_list.h"
#include "library/ui/block_panel_form.h"
#include "library/ui/lib_form.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "execution/model_block.h"
#include "scheme/macro_block.h"
#include "scheme_files/scheme_file_writer.h"
#include "shell/ui/program_hosts_ui.h"
#include "scheme/subsystem_window_hooks.h"
#include "menu_click.h"
#include "shell/program_globals.h"
#include "shell/program_options.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_scheme.h"
#include "shell/ui/main_tool_bar_form.h"
#include "tests/common/fake_document_opener.h"
#include "tests/common/main_form_peer.h"

namespace {

class MainWindowLibrary : public LibraryUiFixture {
 protected:
  void SetUp() override {
    LibraryUiFixture::SetUp();
    // A test that closed its main window leaves the program closing: this
    // one starts with a program that runs.
    ProgramClosing = false;
    Panel(QStringLiteral("std_a.cfs"), "Name=A\r\n");
    Panel(QStringLiteral("std_b.cfs"), "Name=B\r\n");
    Panel(QStringLiteral("Math/Gain.blk"));
    Panel(QStringLiteral("Math/Hidden.blk"));
    Panel(QStringLiteral("Math/Hidden.cfg"), "std_b=0\r\n");
    Lib(QStringLiteral("Sources/Step.blk"));
  }
  void TearDown() override {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ProgramClosing = savedClosing_;
    LibraryUiFixture::TearDown();
  }
  void Settings(const std::string& text) {
    ASSERT_TRUE(WriteFile(settings_ + QStringLiteral("Zpx.ini"), QByteArray::fromStdString(text)));
  }
  static QStringList Names(const QStringList& paths) {
    QStringList names;
    for (const QString& path : paths) names << QFileInfo(path).fileName();
    return names;
  }
  bool savedClosing_ = ProgramClosing;
  static TLibForm* LibraryWindow(int index) {
    TLibFormsList* open = LibFormsList();
    if (!open || index >= open->Windows.size()) return nullptr;
    return dynamic_cast<TLibForm*>(open->Windows[index]);
  }
  static QStringList MenuBarNames(const TMainForm& form) {
    QStringList names;
    for (QAction* action : form.MainMenu1->actions())
      names << (action->menu() ? action->menu()->objectName() : action->objectName());
    return names;
  }
};

TEST_F(MainWindowLibrary, TheBlockPanelShowsAtStartWithTheSavedConfiguration) {
  struct TStartCase {
    const char* Ini;
    const char* Id;
    QStringList Buttons;
  };
  const TStartCase cases[] = {
      {"[BlockPanel]\r\nConfig=STD_B\r\n", "std_b", {"Gain.blk"}},
      {"[BlockPanel]\r\nConfig=std_b\r\nAllBlocks=1\r\n", "", {"Gain.blk", "Hidden.blk"}},
      // No stored choice: the first configuration.
      {"", "std_a", {"Gain.blk", "Hidden.blk"}},
  };
  for (const TStartCase& c : cases) {
    SCOPED_TRACE(c.Ini);
    Settings(c.Ini);
    TMainForm form;
    form.show();
    ASSERT_NE(form.State().BlockPanel, nullptr);
    EXPECT_EQ(BlockPanelConfigs().Count(), 2);
    EXPECT_EQ(form.State().BlockPanel->GetConfiguration(), QString::fromLatin1(c.Id));
    form.Panels().ArrangeToolBars();
    EXPECT_FALSE(form.State().BlockPanelToolbar->isHidden());
    EXPECT_EQ(form.State().BlockPanelToolbar->parentWidget(), form.ControlBar1);
    EXPECT_TRUE(form.Item("M_BlockPanel")->isChecked());
    EXPECT_EQ(form.State().BlockPanel->PageFolders, QStringList{"Math"});
    EXPECT_EQ(Names(form.State().BlockPanel->ObjectPaths), c.Buttons);
  }
}

TEST_F(MainWindowLibrary, TheBlockPanelTogglesFloatsWhereSavedAndDocksAtItsDefault) {
  Settings("[BlockPanel]\r\nDocked=0\r\nLeft=40\r\nTop=50\r\nWidth=400\r\n");
  TMainForm form;
  form.show();
  form.Panels().ArrangeToolBars();
  ASSERT_TRUE(form.State().BlockPanelToolbar->isWindow());
  EXPECT_EQ(form.State().BlockPanel->height(), TBlockPanelForm::kClientHeight);
  ClickMenuItem(form.Menu("M_Panels"), form.Item("M_BlockPanel"));
  EXPECT_TRUE(form.State().BlockPanelToolbar->isHidden());
  EXPECT_FALSE(form.Item("M_BlockPanel")->isChecked());
  ClickMenuItem(form.Menu("M_Panels"), form.Item("M_PanelsToDefault"));
  EXPECT_FALSE(form.State().BlockPanelToolbar->isWindow());
  EXPECT_EQ(form.State().BlockPanelToolbar->parentWidget(), form.ControlBar1);
  // At its default place, or beside a general bar that grew over it; never
  // under another bar, and tall enough for the panel's buttons.
  EXPECT_GE(form.State().BlockPanelToolbar->x(), 209);
  for (QToolBar* other : form.ControlBar1->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly))
    if (other != form.State().BlockPanelToolbar && other->isVisibleTo(form.ControlBar1)) {
      EXPECT_FALSE(other->geometry().intersects(form.State().BlockPanelToolbar->geometry()))
          << other->objectName().toStdString();
    }
  EXPECT_GE(form.State().BlockPanelToolbar->height(), TBlockPanelForm::kClientHeight);
  EXPECT_FALSE(form.State().BlockPanelToolbar->isHidden());
  EXPECT_TRUE(form.Item("M_BlockPanel")->isChecked());
}

TEST_F(MainWindowLibrary, WithoutAPanelFolderThePanelStaysHidden) {
  ASSERT_TRUE(QDir(panel_).removeRecursively());
  TMainForm form;
  form.Panels().ArrangeToolBars();
  EXPECT_FALSE(form.Item("M_BlockPanel")->isEnabled());
  EXPECT_TRUE(form.State().BlockPanelToolbar->isHidden());
  EXPECT_TRUE(form.Item("M_LibWindow")->isEnabled());  // the library folder is there
}

TEST_F(MainWindowLibrary, TheMainMenuOpensOneLibraryWindowOnTheLibraryFolder) {
  TMainForm form;
  ClickMenuItem(form.Menu("M_Windows1"), form.Item("M_LibWindow"));
  QPointer<TLibForm> window = LibraryWindow(0);
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->isWindow());
  EXPECT_EQ(QDir(window->GetFolderPath()), QDir(lib_));
  ASSERT_EQ(window->ListView1->topLevelItemCount(), 1);
  EXPECT_EQ(window->ListView1->topLevelItem(0)->text(0), QStringLiteral("Sources"));
  ASSERT_EQ(form.State().Windows.Count(), 1);
  EXPECT_EQ(form.State().Windows.At(0).WindowKind(), 2);
  EXPECT_EQ(form.State().Windows.At(0).Handle,
            reinterpret_cast<uintptr_t>(static_cast<QWidget*>(window)));

  // Again: the open window comes to the front, no second one.
  ClickMenuItem(form.Menu("M_Windows1"), form.Item("M_LibWindow"));
  EXPECT_EQ(LibFormsList()->Windows.size(), 1);

  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(window);
  EXPECT_EQ(form.State().Windows.Count(), 0);
  EXPECT_EQ(LibFormsList(), nullptr);
}

// The main menu offers the configurations from the start. The drop-down
// part of the library window's configuration button offers the editing of
// the configurations, all blocks and every configuration,
// checked as the block panel stands; a choice there changes the panel.
TEST_F(MainWindowLibrary, RefreshingTheWindowsReadsTheLibraryWindowsAgain) {
  TMainForm form;
  ClickMenuItem(form.Menu("M_Windows1"), form.Item("M_LibWindow"));
  QPointer<TLibForm> window = LibraryWindow(0);
  ASSERT_TRUE(window);
  ASSERT_EQ(window->ListView1->topLevelItemCount(), 1);
  Lib(QStringLiteral("Extra.blk"));
  ClickMenuItem(form.Menu("M_Windows1"), form.Item("M_RefreshWindows"));
  QStringList names;
  for (int i = 0; i < window->ListView1->topLevelItemCount(); ++i)
    names << window->ListView1->topLevelItem(i)->text(0);
  EXPECT_EQ(names, (QStringList{"Sources", "Extra"}));
}

TEST_F(MainWindowLibrary, ChoosingAllBlocksShowsThemInAnOpenLibraryWindowOfThePanel) {
  Settings("[BlockPanel]\r\nConfig=std_b\r\n");
  TMainForm form;
  form.show();
  TLibForm* window = form.LibraryWindows().OpenLibraryWindow(1, QStringLiteral("Math"));
  ASSERT_NE(window, nullptr);
  const QString before = window->windowTitle();
  EXPECT_TRUE(before.contains(QStringLiteral("(конфигурация: B)"))) << before.toStdString();
  QMenu* configs = form.Menu("M_BlockPanelConfigs");
  ASSERT_NE(configs, nullptr);
  ClickMenuItem(configs, form.Item("M_NoBlockPanelConfigs"));
  EXPECT_EQ(form.State().BlockPanel->GetConfiguration(), QString());
  EXPECT_NE(window->windowTitle(), before);
  EXPECT_FALSE(window->windowTitle().contains(QStringLiteral("(конфигурация"))) << window->windowTitle().toStdString();
}

TEST_F(MainWindowLibrary, TheConfigurationButtonOfALibraryWindowDropsDownTheChoiceOfConfigurations) {
  Settings("[BlockPanel]\r\nConfig=std_a\r\n");
  TMainForm form;
  form.show();
  // The main menu's choice offers the configurations from the start.
  QStringList inMainMenu;
  for (QAction* item : form.Menu("M_BlockPanelConfigs")->actions()) inMainMenu << item->text();
  EXPECT_EQ(inMainMenu, (QStringList{QStringLiteral("Редактировать..."), QString(),
                                     QStringLiteral("Все блоки"), QStringLiteral("A"),
                                     QStringLiteral("B")}));
  ClickMenuItem(form.Menu("M_Windows1"), form.Item("M_LibWindow"));
  QPointer<TLibForm> window = LibraryWindow(0);
  ASSERT_TRUE(window);
  auto* dropDown = window->findChild<QMenu*>(QStringLiteral("TB_ConfigsMenu"));
  ASSERT_NE(dropDown, nullptr);
  QMetaObject::invokeMethod(dropDown, "aboutToShow");
  QStringList captions, checked;
  for (QAction* item : dropDown->actions()) {
    captions << item->text();
    if (item->isChecked()) checked << item->text();
  }
  EXPECT_EQ(captions, (QStringList{QStringLiteral("Редактировать конфигурации..."),
                                   QStringLiteral("Все блоки"), QStringLiteral("A"),
                                   QStringLiteral("B")}));
  EXPECT_EQ(checked, QStringList{QStringLiteral("A")});
  dropDown->actions().at(3)->trigger();
  EXPECT_EQ(form.State().BlockPanel->GetConfiguration(), QStringLiteral("std_b"));
  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(MainWindowLibrary, TheActiveLibraryWindowsMenusStandInTheMenuBar) {
  TMainForm form;
  form.show();
  form.Panels().ArrangeToolBars();
  TLibForm* first = form.LibraryWindows().OpenLibraryWindow(0, QStringLiteral("Sources"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(form.State().Windows.At(0).Caption, "Sources");
  const QStringList plain = MenuBarNames(form);
  EXPECT_FALSE(plain.contains(QStringLiteral("M_Edit")));

  form.WindowCommands().RegWinActivated(reinterpret_cast<uintptr_t>(static_cast<QWidget*>(first)));
  QStringList merged = MenuBarNames(form);
  const qsizetype at = merged.indexOf(QStringLiteral("M_Edit"));
  ASSERT_GE(at, 0);
  EXPECT_EQ(merged.mid(at, 3), (QStringList{"M_Edit", "M_Library", "M_Service"}));
  EXPECT_EQ(first->Action("M_Delete")->shortcut(), QKeySequence(Qt::Key_Delete));

  // The panel's pop-up opens a second window on the page the panel shows.
  form.Panels().PanelPopupMenuPopup(form.State().BlockPanel);
  ASSERT_TRUE(form.Item("M_BlockPanelLibrary")->isVisible());
  form.Item("M_BlockPanelLibrary")->trigger();
  TLibForm* second = LibraryWindow(1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->RootIndex, 1);
  EXPECT_EQ(second->RelPath, QStringLiteral("Math"));
  form.WindowCommands().RegWinActivated(reinterpret_cast<uintptr_t>(static_cast<QWidget*>(second)));
  QList<QAction*> actions = form.MainMenu1->actions();
  EXPECT_TRUE(actions.contains(second->M_Edit->menuAction()));
  EXPECT_FALSE(actions.contains(first->M_Edit->menuAction()));
  EXPECT_EQ(first->Action("M_Delete")->shortcut(), QKeySequence());
  EXPECT_EQ(MenuBarNames(form).count(QStringLiteral("M_Library")), 1);

  delete second;
  EXPECT_EQ(MenuBarNames(form), plain);
  EXPECT_EQ(form.State().Windows.Count(), 1);
  // Over the control bar the panel's own items are not offered.
  form.Panels().PanelPopupMenuPopup(form.ControlBar1);
  EXPECT_FALSE(form.Item("M_BlockPanelLibrary")->isVisible());
}

TEST_F(MainWindowLibrary, ThePopupOverABlockButtonOffersItsHelpAndTheLibraryOfThePage) {
  Panel(QStringLiteral("Math/Gain.txt"), "Gain block\r\n$HELP=gain.ui|Gain\r\n");
  Settings("[BlockPanel]\r\nAllBlocks=1\r\n");
  TMainForm form;
  form.show();
  form.Panels().ArrangeToolBars();
  ASSERT_EQ(Names(form.State().BlockPanel->ObjectPaths), (QStringList{"Gain.blk", "Hidden.blk"}));
  QToolButton* gain = form.State().BlockPanel->Buttons[0];
  // A right click over the button asks for the context menu of the panel.
  QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(3, 3), gain->mapToGlobal(QPoint(3, 3)));
  QApplication::sendEvent(gain, &request);
  form.State().PanelPopupMenu->hide();
  EXPECT_TRUE(form.Item("M_BlockPanelLibrary")->isVisible());
  EXPECT_TRUE(form.Item("M_BlockPanelConfigs1")->isVisible());
  EXPECT_TRUE(form.Item("M_BlockPanelBlockHelp")->isVisible());
  EXPECT_FALSE(form.Item("M_Example")->isVisible());
  EXPECT_EQ(form.State().PanelPopupBlockHelp, "gain.ui|Gain");
  EXPECT_TRUE(form.Item("M_BlockPanel1")->isChecked());

  QContextMenuEvent onBar(QContextMenuEvent::Mouse, QPoint(3, 3),
                          form.GeneralToolbar->mapToGlobal(QPoint(3, 3)));
  QApplication::sendEvent(form.GeneralToolbar, &onBar);
  form.State().PanelPopupMenu->hide();
  EXPECT_FALSE(form.Item("M_BlockPanelBlockHelp")->isVisible());
  EXPECT_TRUE(form.State().PanelPopupBlockHelp.empty());
}

// The question whether to show the general help instead, answered as set.
int HelpKeyBoxAnswer = 0;
QStringList HelpKeyBoxes;
int AnswerHelpKeyBox(const QString& text, const QString&, int) {
  HelpKeyBoxes << text;
  return HelpKeyBoxAnswer;
}

void PressMainWindowKey(TMainForm& form, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QApplication::setActiveWindow(&form);
  form.setFocus();
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &form,
                          &press);
}

// F1 on the main window opens the help of the block pressed in the panel,
// or the window's own topic when none is pressed or the block has none.
TEST_F(MainWindowLibrary, TheHelpKeyOpensThePressedBlocksHelpOrTheWindowsTopic) {
  QTemporaryDir docs;
  const QString folder = docs.path() + u'/';
  ASSERT_TRUE(WriteFile(folder + QStringLiteral("topics.ui"), "[Topics]\r\nm_MainForm=main.pdf\r\n"));
  ASSERT_TRUE(WriteFile(folder + QStringLiteral("gain.ui"), "[Topics]\r\nGain=gain.pdf\r\n"));
  ASSERT_TRUE(WriteFile(folder + QStringLiteral("main.pdf"), "%PDF"));
  ASSERT_TRUE(WriteFile(folder + QStringLiteral("gain.pdf"), "%PDF"));
  Panel(QStringLiteral("Math/Gain.txt"),
        ("Gain block\r\n$HELP=" + folder + "gain.ui|Gain\r\n").toStdString());
  Settings("[BlockPanel]\r\nAllBlocks=1\r\n");
  const QString savedTopics = HelpTopicFile.GetUnicode();
  HelpTopicFile.SetUnicode(folder + QStringLiteral("topics.ui"));
  TMainForm form;
  // After the window's own.
  TFakeDocumentOpener opener;
  const TInstallScope documentOpenerInstalled(InstallDocumentOpener, &opener);
  form.show();
  form.Panels().ArrangeToolBars();
  ASSERT_EQ(Names(form.State().BlockPanel->ObjectPaths), (QStringList{"Gain.blk", "Hidden.blk"}));
  struct THelpKeyCase {
    bool HelpAvailable;
    int Pressed;  // the panel's button, -1 none
    Qt::KeyboardModifiers Modifiers;
    int Answer;          // to the question about the general help, 0 none asked
    const char* Opened;  // null: nothing
  };
  const THelpKeyCase cases[] = {
      {true, -1, Qt::NoModifier, 0, "main.pdf"},
      {true, 0, Qt::NoModifier, 0, "gain.pdf"},
      // A block without help: the window's topic instead, when asked for.
      {true, 1, Qt::NoModifier, 6, "main.pdf"},
      {true, 1, Qt::NoModifier, 7, nullptr},
      {true, -1, Qt::ControlModifier, 0, nullptr},
      {true, 0, Qt::ShiftModifier, 0, nullptr},
      {false, -1, Qt::NoModifier, 0, nullptr},
  };
  const uint8_t savedNoBoxes = NoMessageBoxes;
  NoMessageBoxes = 0;
  SetMessageBoxPresenter(&AnswerHelpKeyBox);
  for (const THelpKeyCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Pressed << " " << c.Modifiers.toInt());
    MainFormState(form).HelpAvailable = c.HelpAvailable;
    LibUiClick(form.State().BlockPanel->SelectButton);
    if (c.Pressed >= 0) LibUiClick(form.State().BlockPanel->Buttons[c.Pressed]);
    opener.Opened.clear();
    HelpKeyBoxAnswer = c.Answer;
    HelpKeyBoxes.clear();
    PressMainWindowKey(form, Qt::Key_F1, c.Modifiers);
    EXPECT_EQ(HelpKeyBoxes.size(), c.Answer ? 1 : 0);
    if (c.Opened) {
      ASSERT_EQ(opener.Opened.size(), 1);
      EXPECT_TRUE(opener.Opened[0].contains(folder + QString::fromUtf8(c.Opened)))
          << opener.Opened[0].toStdString();
    } else {
      EXPECT_TRUE(opener.Opened.isEmpty());
    }
  }
  SetMessageBoxPresenter(nullptr);
  NoMessageBoxes = savedNoBoxes;
  InstallDocumentOpener(nullptr);
  HelpTopicFile.SetUnicode(savedTopics);
}

// The panel inserts blocks as the user expects: a block button pressed,
// then a click into a scheme window puts the block there, once; the panel
// is back in its select state, and the next click edits as usual.
TEST_F(MainWindowLibrary, ABlockChosenOnThePanelGoesWhereTheSchemeWindowIsClicked) {
  InstallProgramHosts();
  {
    TMacroBlock holder(nullptr, "holder", false);
    auto* step = new TDllBlock(&holder, "Step");
    step->X = 0;
    step->Y = 0;
    ASSERT_TRUE(SaveBlockFile(false, step, panel_ + QStringLiteral("Math/Step.blk"), false, false));
  }
  const uint8_t savedNoBoxes = NoMessageBoxes;
  NoMessageBoxes = 1;
  {
    TMainForm form;
    form.show();
    form.Panels().ArrangeToolBars();
    InstallSchemeWindowHosts();
    form.FileCommands().NewScheme(false, 0);
    TMacroBlock* root = form.State().SchemeRoot;
    ASSERT_NE(root, nullptr);
    root->EditorFlags &= ~uint32_t(efSnap);
    root->ShowWindow();
    QApplication::processEvents();
    ASSERT_NE(root->Window, nullptr);
    QWidget* scheme = root->Window->Widgets().ScrollBox1->viewport();
    TBlockPanelForm* panel = form.State().BlockPanel;
    ASSERT_TRUE(panel->isVisible());
    const int index = Names(panel->ObjectPaths).indexOf(QStringLiteral("Step.blk"));
    ASSERT_GE(index, 0);
    QToolButton* button = panel->Buttons[size_t(index)];

    LibUiClick(button, button->rect().center());
    ASSERT_TRUE(button->isChecked());
    ASSERT_FALSE(panel->SelectButton->isChecked());
    LibUiClick(scheme, QPoint(200, 150));
    ASSERT_EQ(root->BlockCount(), 1);
    TBlock* inserted = root->FirstChild;
    EXPECT_EQ(inserted->NameUtf8().rfind("Step", 0), 0u) << inserted->NameUtf8();
    const int32_t zoom100X = int32_t(200 / root->Zoom), zoom100Y = int32_t(150 / root->Zoom);
    EXPECT_EQ(inserted->GetPos().x, zoom100X);
    EXPECT_EQ(inserted->GetPos().y, zoom100Y);
    EXPECT_EQ(inserted->Selected, 1);
    EXPECT_TRUE(form.IsModified());
    EXPECT_TRUE(panel->SelectButton->isChecked());
    EXPECT_FALSE(button->isChecked());

    // In the select state a click into empty space inserts nothing.
    LibUiClick(scheme, QPoint(400, 300));
    EXPECT_EQ(root->BlockCount(), 1);
  }
  InstallSubsystemWindowHooks(nullptr);
  NoMessageBoxes = savedNoBoxes;
}

// A block chosen on the panel is let go when the mode switches either way
// or a step or run starts: a later click into a window places nothing.
TEST_F(MainWindowLibrary, TheModeSwitchesAndTheStartLetGoOfTheBlockChosenOnThePanel) {
  InstallProgramHosts();
  const uint8_t savedNoBoxes = NoMessageBoxes;
  NoMessageBoxes = 1;
  {
    TMainForm form;
    form.show();
    form.Panels().ArrangeToolBars();
    InstallSchemeWindowHosts();
    form.FileCommands().NewScheme(false, 0);
    ASSERT_NE(form.State().SchemeRoot, nullptr);
    TBlockPanelForm* panel = form.State().BlockPanel;
    ASSERT_TRUE(panel->isVisible());
    ASSERT_FALSE(panel->Buttons.empty());
    QToolButton* button = panel->Buttons[0];
    // The step comes in the calculation mode: the start lets go by itself.
    for (const char* command : {"M_CalcMode", "M_Step", "M_EditMode"}) {
      SCOPED_TRACE(command);
      LibUiClick(button, button->rect().center());
      ASSERT_TRUE(button->isChecked());
      ASSERT_FALSE(panel->SelectButton->isChecked());
      form.Item(command)->trigger();
      QApplication::processEvents();
      EXPECT_TRUE(panel->SelectButton->isChecked());
      EXPECT_FALSE(button->isChecked());
    }
  }
  InstallSubsystemWindowHooks(nullptr);
  NoMessageBoxes = savedNoBoxes;
}

// A library window stays open from one scheme to the next; it does not
// stand for a window of the scheme, so a new scheme and one read from a
// file each show their own window beside it.
TEST_F(MainWindowLibrary, ASchemeMadeOrOpenedWhileALibraryWindowIsOpenShowsItsWindow) {
  InstallProgramHosts();
  const uint8_t savedNoBoxes = NoMessageBoxes;
  NoMessageBoxes = 1;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString file = folder.filePath(QStringLiteral("first.zpx"));
  {
    TMainForm form;
    form.show();
    InstallSchemeWindowHosts();
    ASSERT_NE(form.LibraryWindows().OpenLibraryWindow(0, QString()), nullptr);
    form.Item("M_NewSystem")->trigger();
    QApplication::processEvents();
    ASSERT_NE(form.State().SchemeRoot, nullptr);
    ASSERT_NE(form.State().SchemeRoot->Window, nullptr);
    EXPECT_TRUE(form.State().SchemeRoot->Window->isVisible());
    ASSERT_TRUE(form.Scheme().Document.SaveAs(false, file, false));

    ASSERT_TRUE(form.FileCommands().OpenSchemeFile(file));
    QApplication::processEvents();
    ASSERT_NE(form.State().SchemeRoot, nullptr);
    ASSERT_NE(form.State().SchemeRoot->Window, nullptr);
    EXPECT_TRUE(form.State().SchemeRoot->Window->isVisible());
    EXPECT_EQ(form.State().Windows.CountSchemeWindows(), 1);
    ASSERT_EQ(LibFormsList()->Windows.size(), 1);

    // An open reads the library windows again: what came on disk meanwhile
    // is listed.
    auto* library = dynamic_cast<TLibForm*>(LibFormsList()->Windows[0]);
    ASSERT_NE(library, nullptr);
    const int listed = library->ListView1->topLevelItemCount();
    Lib(QStringLiteral("Extra.blk"));
    ASSERT_TRUE(form.FileCommands().OpenSchemeFile(file));
    QApplication::processEvents();
    EXPECT_EQ(library->ListView1->topLevelItemCount(), listed + 1);
  }
  InstallSubsystemWindowHooks(nullptr);
  NoMessageBoxes = savedNoBoxes;
}

// Copying or cutting blocks in a scheme window enables the Paste command of
// an open library window at once, without waiting for that window to be
// activated.
TEST_F(MainWindowLibrary, BlocksCopiedOrCutInASchemeWindowArePasteableInAnOpenLibraryWindow) {
  InstallProgramHosts();
  const uint8_t savedNoBoxes = NoMessageBoxes;
  NoMessageBoxes = 1;
  {
    TMainForm form;
    form.show();
    InstallSchemeWindowHosts();
    TLibForm* library = form.LibraryWindows().OpenLibraryWindow(0, QString());
    ASSERT_NE(library, nullptr);
    form.Item("M_NewSystem")->trigger();
    QApplication::processEvents();
    TMacroBlock* root = form.State().SchemeRoot;
    ASSERT_NE(root, nullptr);
    TSysWinForm* window = root->Window;
    ASSERT_NE(window, nullptr);
    for (QAction* item : {window->Widgets().M_Copy1, window->Widgets().M_Cut1}) {
      SCOPED_TRACE(item->objectName().toStdString());
      auto* block = new TMacroBlock(root, "Sub", false);
      root->DeselectAll();
      block->SetSelected(1);
      window->UpdateControls(false);
      QApplication::clipboard()->clear();
      library->UpdatePasteCommand();
      ASSERT_FALSE(library->Action("M_Paste")->isEnabled());
      ASSERT_TRUE(item->isEnabled());
      item->trigger();
      EXPECT_TRUE(library->Action("M_Paste")->isEnabled());
      EXPECT_TRUE(library->Action("TB_Paste")->isEnabled());
    }
  }
  InstallSubsystemWindowHooks(nullptr);
  NoMessageBoxes = savedNoBoxes;
}

int gLibraryCloseAnswer = 2;
QStringList gLibraryCloseBoxes;
int AnswerLibraryCloseBox(const QString& text, const QString&, int) {
  gLibraryCloseBoxes << text;
  return gLibraryCloseAnswer;
}

// The window system's close of the scheme's last window (Alt+F4) ends the
// program, as the option says, also while a library window is open beside
// it: a modified scheme is asked about while its window is still there,
// Cancel keeps window, scheme and library window, and "No" ends the program
// without saving.
TEST_F(MainWindowLibrary, ClosingTheSchemesLastWindowAsksAlsoBesideALibraryWindow) {
  InstallProgramHosts();
  const TProgramOptions savedOptions = ProgramOptions;
  ProgramOptions.CloseWithLastWindow = true;
  ProgramOptions.EnableEdit = true;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString file = folder.filePath(QStringLiteral("kept.zpx"));
  gLibraryCloseBoxes.clear();
  {
    TMainForm form;
    form.show();
    InstallSchemeWindowHosts();
    // After the main window, which installs its own boxes.
    SetMessageBoxPresenter(&AnswerLibraryCloseBox);
    form.FileCommands().NewScheme(false, 0);
    TMacroBlock* root = form.State().SchemeRoot;
    ASSERT_NE(root, nullptr);
    root->ShowWindow();
    QApplication::processEvents();
    const QPointer<TSysWinForm> window(root->Window);
    ASSERT_FALSE(window.isNull());
    const QPointer<TLibForm> library(form.LibraryWindows().OpenLibraryWindow(0, QString()));
    ASSERT_FALSE(library.isNull());
    ASSERT_TRUE(form.Scheme().Document.SaveAs(false, file, false));
    const QByteArray stored = ReadFile(file);
    new TDllBlock(root, "Added");
    form.SetModified(true);
    // Closed as the window system closes it: through its native window.
    ASSERT_NE(window->windowHandle(), nullptr);

    gLibraryCloseAnswer = 2;  // Cancel
    window->windowHandle()->close();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    ASSERT_EQ(gLibraryCloseBoxes.size(), 1);
    EXPECT_TRUE(gLibraryCloseBoxes[0].startsWith(QStringLiteral("Сохранить систему")));
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(form.State().SchemeRoot, root);
    EXPECT_TRUE(form.IsModified());
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(library.isNull());

    gLibraryCloseAnswer = 7;  // No
    gLibraryCloseBoxes.clear();
    window->windowHandle()->close();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(gLibraryCloseBoxes.size(), 1);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(form.State().SchemeRoot, nullptr);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(ReadFile(file), stored);
  }
  SetMessageBoxPresenter(nullptr);
  InstallSubsystemWindowHooks(nullptr);
  ProgramOptions = savedOptions;
}

}  // namespace
