// The main window's service commands: the block-panel configuration menus,
// the service window's close request, the outside programs, the block
// selection from the command line and the scheme translation commands.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>

#include <map>
#include <string>

#include "foundation/app_ini_file.h"
#include "foundation/installed_slot.h"
#include "foundation/ui/menu_group_index.h"
#include "tests/common/fake_document_opener.h"
#include "tests/shell/shell_test_files.h"
#include "foundation/document_opening.h"
#include "foundation/own_copy_arguments.h"
#include "platform/process_launch.h"
#include "foundation/shell_services.h"
#include "interface_texts/message_boxes.h"
#include "library/block_panel_configs.h"
#include "picture_editor/ui/pic_edit_options.h"
#include "editor/sys_undo_holder.h"
#include "scheme_files/scheme_languages.h"
#include "scheme/global_scheme_params.h"
#include "scheme/macro_block.h"
#include "scheme/translation_table.h"
#include "scheme/subsystem_window_hooks.h"
#include "scheme_services/ui/transl_languages_form.h"
#include "scheme_services/ui/transl_save_form.h"
#include "shell/program_options.h"
#include "shell/program_settings.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_scheme.h"
#include "menu_click.h"
#include "tests/common/main_form_peer.h"

namespace {

// The list is global because the message presenter is a plain function and can carry no state of
// its own. SetUp empties it for each test of the fixture.
QStringList gServiceMessages;

// It answers 1 at once, so a message neither waits for a user nor blocks the test.
int RecordServiceMessage(const QString& text, const QString&, int) {
  gServiceMessages.append(text);
  return 1;
}

// The settings, the message flag, the presenter and the list of panel configurations are shared by
// the whole program. The fixture saves or clears them around each test, so a test may change them
// freely, but other globals it touches are its own to restore.
class MainFormServiceCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedSettings_ = ProgramSettings;
    gServiceMessages.clear();
    savedNoBoxes_ = NoMessageBoxes;
    NoMessageBoxes = 0;
    SetMessageBoxPresenter(RecordServiceMessage);
  }
  void TearDown() override {
    SetMessageBoxPresenter(nullptr);
    NoMessageBoxes = savedNoBoxes_;
    ProgramSettings = savedSettings_;
    // The list outlives the window, so configurations added by a test would otherwise show up in
    // the menus of the next one.
    BlockPanelConfigs().Clear();
  }
  QString IniText() const { return settings_.IniText(); }
  static void AddConfig(const char* id, const char* name, bool enabled) {
    TBlockPanelConfig* config = BlockPanelConfigs().AddNew();
    config->Id = QString::fromLatin1(id);
    config->Name = name;
    config->Enabled = enabled;
  }
  // Per menu: the captions with "*" before the checked ones.
  static QStringList Checks(QMenu* menu) {
    // An item without data gives 0 from toInt and is left out, so the lists compared in the tests
    // hold just the entries that carry a value.
    QStringList items;
    for (QAction* item : menu->actions())
      if (item->data().toInt() != 0) items << (item->isChecked() ? "*" : "") + item->text();
    return items;
  }

  TTestSettingsFolder settings_;
  TProgramSettings savedSettings_;
  uint8_t savedNoBoxes_ = 0;
};

// A configuration is chosen in the first menu and "all blocks" in the second. After each choice
// the test looks at both the stored settings and the checks of all menus, so a menu that was not
// clicked has to follow as well.
TEST_F(MainFormServiceCommandsTest, PanelConfigurationChoiceIsStoredAndCheckedInEveryMenu) {
  ProgramSettings.AllBlocks = true;
  // The window loads the panel's configurations when it is made: the test's
  // own come after it.
  TMainForm form;
  // Three configurations are added and the middle one is disabled, so the expected menus have
  // three entries: "all blocks" and the two enabled ones.
  AddConfig("basic", "Основные", true);
  AddConfig("off", "Выключенная", false);
  AddConfig("extra", "Дополнительные", true);
  const std::vector<QMenu*> menus = form.ServiceCommands().PanelConfigMenus();
  ASSERT_GE(menus.size(), 2u);
  for (QMenu* menu : menus) form.ServiceCommands().FillPanelConfigMenu(menu, true);
  // A switched-off configuration is not offered.
  EXPECT_EQ(Checks(menus[0]),
            (QStringList{"*Все блоки", "Основные", "Дополнительные"}));

  // The item is looked up by its caption, so the test does not depend on its position in the menu.
  QAction* extra = nullptr;
  for (QAction* item : menus[0]->actions())
    if (item->text() == QStringLiteral("Дополнительные")) extra = item;
  ASSERT_NE(extra, nullptr);
  ClickMenuItem(menus[0], extra);
  QString text = IniText();
  EXPECT_TRUE(text.contains(QStringLiteral("Config=extra"))) << text.toStdString();
  // Choosing one configuration must also end the "all blocks" state the test began with, and both
  // values have to reach the file.
  EXPECT_TRUE(text.contains(QStringLiteral("AllBlocks=0"))) << text.toStdString();
  for (QMenu* menu : menus)
    EXPECT_EQ(Checks(menu), (QStringList{"Все блоки", "Основные", "*Дополнительные"}));

  QAction* all = form.Item("M_NoBlockPanelConfigs1");
  ASSERT_NE(all, nullptr);
  ClickMenuItem(menus[1], all);
  text = IniText();
  EXPECT_TRUE(text.contains(QStringLiteral("AllBlocks=1"))) << text.toStdString();
  // The empty id leaves no configuration behind (an empty key is not kept).
  EXPECT_FALSE(text.contains(QStringLiteral("Config=extra"))) << text.toStdString();
  for (QMenu* menu : menus)
    EXPECT_EQ(Checks(menu), (QStringList{"*Все блоки", "Основные", "Дополнительные"}));
}

// A close request for a modified scheme must queue nothing. For an unmodified one it queues the
// closing of the modal windows ahead of the closing of the main window.
TEST_F(MainFormServiceCommandsTest, CloseRequestWaitsForAnUnmodifiedIdleScheme) {
  TMainForm form;
  TMacroBlock root(nullptr, "root", false);
  // The form borrows this root, which lives on the stack. It is declared after the form and so
  // destroyed first, which is why the pointer is set back to null at the end.
  MainFormState(form).SchemeRoot = &root;
  form.SetModified(true);
  form.ServiceCommands().ServiceCloseRequest();
  EXPECT_EQ(form.State().CommandQueue.Count(), 0u);

  form.SetModified(false);
  MainFormState(form).CommandQueue.EnableCommandQueue(false);  // keep the commands waiting
  MainFormState(form).CommandQueue.EnableCommandQueue(false);
  {
    // The box is opened with show, not exec, so the test keeps control and can send the request
    // while a modal window is open.
    QDialog box(&form);
    box.setModal(true);
    box.show();
    form.ServiceCommands().ServiceCloseRequest();
  }
  // The order matters: the modal window has to be closed before the main window can be.
  const std::deque<int32_t> kinds = form.State().CommandQueue.Kinds();
  EXPECT_EQ(kinds, (std::deque<int32_t>{cqCloseModalWindows, cqCloseMainWindow}));
  // The waiting commands are dropped, so they cannot close anything once the checks are over.
  MainFormState(form).CommandQueue.ClearCommandQueue();
  MainFormState(form).SchemeRoot = nullptr;
}

// The program folder is pointed at the empty test folder, where the two outside programs are
// missing at first. The same menu commands are then given again after files with the right names
// have been made there.
TEST_F(MainFormServiceCommandsTest, OutsideProgramsStartOnlyWhenFound) {
  const QString savedProgram = ProgramFolderPath.GetUnicode();
  ProgramFolderPath.SetUnicode(settings_.Path() + u'/');
  TMainForm form;
  TFakeDocumentOpener spy;
  // The present opener is read before the spy is installed, since afterwards this call would
  // return the spy.
  TDocumentOpener* savedOpener = DocumentOpener();
  const TInstallScope documentOpenerInstalled(InstallDocumentOpener, &spy);
  form.M_CheckForUpdatesClick();
  form.M_UninstallClick();
  EXPECT_TRUE(spy.Commands.isEmpty());
  for (const char* name : {"zpxget", "zpxremove"}) {
    QFile program(QDir(settings_.Path()).filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    // The files must be executable by their owner, as programs are, and not merely exist.
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  form.M_CheckForUpdatesClick();
  form.M_ZpxGetClick();
  form.M_UninstallClick();
  ASSERT_EQ(spy.Commands.size(), 3);
  // The spy notes a start as the program, a bar and the arguments. The update check and the plain
  // command start the same program and differ in the word "check" after the bar. The folder in
  // front varies, so just the end is compared.
  EXPECT_TRUE(spy.Commands[0].endsWith(QStringLiteral("zpxget|check")));
  EXPECT_TRUE(spy.Commands[1].endsWith(QStringLiteral("zpxget|")));
  EXPECT_TRUE(spy.Commands[2].endsWith(QStringLiteral("zpxremove|")));
  const TInstallScope documentOpenerInstalled2(InstallDocumentOpener, savedOpener);
  ProgramFolderPath.SetUnicode(savedProgram);
}

// "Загрузить, не закрывая..." starts a copy on the chosen file that never
// hands it back, in the settings folder this program was started with.
TEST_F(MainFormServiceCommandsTest, LoadingInACopyKeepsTheSettingsFolderSwitches) {
  // Both the file name and the settings folder contain a space, so the command line matches below
  // only if its arguments are quoted properly.
  const QString scheme = QDir(settings_.Path()).filePath(QStringLiteral("my scheme.zpx"));
  WriteTestFile(scheme, "scheme");
  const QString folder = settings_.Path() + QStringLiteral("/other settings/");
  TMainForm form;
  TFakeDocumentOpener spy;
  TDocumentOpener* savedOpener = DocumentOpener();
  const TInstallScope documentOpenerInstalled(InstallDocumentOpener, &spy);
  // The first round has a settings folder switch and the second has none, which shows that the
  // copy gets exactly what was set for this program.
  for (const QStringList& switches : {QStringList{"/ini", folder}, QStringList{}}) {
    SetSettingsFolderSwitches(switches);
    QTimer chooser;
    // The file dialog blocks the trigger call in its own event loop, so this timer has to be
    // running beforehand. It types the path into the dialog's name field and confirms it with
    // Return.
    QObject::connect(&chooser, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      chooser.stop();
      auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      // Without the name field the dialog is dismissed, so the test fails on the number of
      // commands and does not hang.
      if (!edit) return dialog->reject();
      edit->setText(scheme);
      QTest::keyClick(edit, Qt::Key_Return);
    });
    chooser.start(10);
    form.Item("M_LoadInCopy")->trigger();
  }
  // The switches are global and are emptied again for the tests that follow.
  SetSettingsFolderSwitches({});
  const TInstallScope documentOpenerInstalled2(InstallDocumentOpener, savedOpener);
  ASSERT_EQ(spy.Commands.size(), 2);
  const QString self = QCoreApplication::applicationFilePath();
  // Everything after the first bar is the copy's command line. Split again, the first round must
  // give the program itself, "/ini", the folder, "/noreuse" and the scheme; the second must give
  // the same without the two settings parts.
  EXPECT_EQ(SplitWindowsCommandLine(spy.Commands[0].section(u'|', 1)),
            QStringList({self, "/ini", folder, "/noreuse", scheme}));
  EXPECT_EQ(SplitWindowsCommandLine(spy.Commands[1].section(u'|', 1)),
            QStringList({self, "/noreuse", scheme}));
}

TEST_F(MainFormServiceCommandsTest, TheTranslationMenuSetsLoadingApartFromTheLanguageItems) {
  TMainForm form;
  QStringList shown;
  // A separator has no caption worth comparing, so it is written as "-" and its place is checked
  // along with the items.
  for (QAction* item : form.Menu("M_Translation")->actions())
    shown << (item->isSeparator() ? QStringLiteral("-") : item->text());
  EXPECT_EQ(shown, QStringList({"Языки схемы...", "Сохранить файл перевода...", "-",
                                "Загрузить перевод..."}));
}

// Saving needs languages, a current language and an unmodified scheme. Each case in the table
// lacks one of these, in that order, and the last has them all and reaches the save dialog.
TEST_F(MainFormServiceCommandsTest, SavingATranslationFirstAsksForWhatIsMissing) {
  TMainForm form;
  TMacroBlock root(nullptr, "root", false);
  MainFormState(form).SchemeRoot = &root;
  TTranslLanguages& languages = SchemeLanguages();
  languages.Clear();
  // The dialog each case opens, closed again at once.
  QString opened;
  // This timer keeps running through all the cases, since two of them show a message and then open
  // a dialog, one opens a dialog alone and one opens none. It notes the dialog's type before
  // rejecting it, because M_SaveTranslClick returns only when the dialog has ended.
  QTimer closer;
  closer.setInterval(10);
  QObject::connect(&closer, &QTimer::timeout, [&opened] {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!modal) return;
    if (dynamic_cast<TTranslLanguagesForm*>(modal)) opened = QStringLiteral("languages");
    if (dynamic_cast<TTranslSaveForm*>(modal)) opened = QStringLiteral("save");
    modal->reject();
  });
  closer.start();
  const struct {
    // Current is an index into Names: -1 means that no language is set, and 1 stands for "DE".
    std::vector<std::string> Names;
    int32_t Current;
    bool Modified;
    const char* MessageStart;  // null: no message
    const char* Dialog;        // empty: none
  } cases[] = {
      {{}, -1, false, "Для сохранения файла перевода необходимо добавить", "languages"},
      {{"EN", "DE"}, -1, false, "Для сохранения файла перевода необходимо установить",
       "languages"},
      {{"EN", "DE"}, 1, true, "В схеме есть изменения", ""},
      {{"EN", "DE"}, 1, false, nullptr, "save"},
  };
  for (const auto& c : cases) {
    // Both records are emptied before each command, so a message or a dialog left from the case
    // before cannot pass for this one's.
    gServiceMessages.clear();
    opened.clear();
    languages.Names = c.Names;
    languages.Current = c.Current;
    form.SetModified(c.Modified);
    form.M_SaveTranslClick();
    EXPECT_EQ(opened, QString::fromUtf8(c.Dialog));
    if (!c.MessageStart) {
      EXPECT_TRUE(gServiceMessages.isEmpty());
      continue;
    }
    ASSERT_EQ(gServiceMessages.size(), 1);
    EXPECT_TRUE(gServiceMessages[0].startsWith(QString::fromUtf8(c.MessageStart)))
        << gServiceMessages[0].toStdString();
  }
  languages.Clear();
  form.SetModified(false);
  // A root without blocks counts 6 steps and no scheme counts 0. The walk test further down adds
  // one block and gets 7.
  EXPECT_EQ(form.TranslationCommands().TranslationStepCount(), 6);
  MainFormState(form).SchemeRoot = nullptr;
  EXPECT_EQ(form.TranslationCommands().TranslationStepCount(), 0);
}

// The settings are changed before the window is made, because it is the making of the window that
// must carry them over to the picture editor's options.
TEST_F(MainFormServiceCommandsTest, ThePictureEditorFollowsTheSettings) {
  ProgramSettings.StdCursorsOnly = true;
  ProgramSettings.TextFormatIndents = false;
  const int32_t savedZoom = ProgramOptions.MouseWheelZoomPercent;
  ProgramOptions.MouseWheelZoomPercent = 40;
  TMainForm form;
  EXPECT_EQ(PicEditOptions().MouseWheelZoomPercent, 40);
  EXPECT_TRUE(PicEditOptions().StdCursorsOnly);
  EXPECT_FALSE(PicEditOptions().TextFormatIndents);
  // The fixture puts back ProgramSettings but neither of these two, so the test restores the zoom
  // and resets the picture editor's options itself.
  ProgramOptions.MouseWheelZoomPercent = savedZoom;
  PicEditOptions() = TPicEditOptions();
}

}  // namespace

namespace {

// The main menu's groups are 0, 0, 0, 8, 9, 9. Window items of groups 1 and 2 belong after the
// last 0 and before the 8, so they take places 3 and 4 and the main item from place 3 moves to 5.
TEST(MainFormMenuCopy, WindowItemsMergeIntoTheMainMenuByGroup) {
  TMainForm form;
  // The main menu's own groups, as the form builds them.
  std::vector<QString> mainTitles;
  std::vector<int> mainGroups;
  for (QAction* item : form.MainMenu1->actions()) {
    // Hidden items are skipped here because the copy leaves them out too, and the places compared
    // below must agree.
    if (!item->isVisible()) continue;
    mainTitles.push_back(item->text());
    mainGroups.push_back(MenuGroupIndex(item));
  }
  EXPECT_EQ(mainGroups, (std::vector<int>{0, 0, 0, 8, 9, 9}));
  const int g = static_cast<int>(mainTitles.size());
  ASSERT_EQ(g, 6);
  QMenu windowMenu;
  QMenu* objects = windowMenu.addMenu(QStringLiteral("Объекты"));
  SetMenuGroupIndex(objects->menuAction(), 1);
  bool chosen = false;
  QAction* pick = objects->addAction(QStringLiteral("Выбрать"));
  QObject::connect(pick, &QAction::triggered, [&chosen] { chosen = true; });
  QAction* view = windowMenu.addAction(QStringLiteral("Вид"));
  SetMenuGroupIndex(view, 2);
  // With this item hidden, the copy must have 6 + 2 = 8 entries and not 9.
  QAction* hidden = windowMenu.addAction(QStringLiteral("Скрытый"));
  hidden->setVisible(false);

  QMenu popup;
  form.ServiceCommands().BuildMainMenuCopy(&popup, windowMenu.actions());
  QStringList titles;
  for (QAction* item : popup.actions()) titles << item->text();
  ASSERT_EQ(titles.size(), g + 2);
  EXPECT_EQ(titles[2], mainTitles[2]);
  EXPECT_EQ(titles[3], QStringLiteral("Объекты"));
  EXPECT_EQ(titles[4], QStringLiteral("Вид"));
  EXPECT_EQ(titles[5], mainTitles[3]);
  // Choosing a copied item chooses the window's item.
  QMenu* copied = popup.actions()[3]->menu();
  ASSERT_NE(copied, nullptr);
  // The copied entry is triggered, while the flag hangs on the window's own action, so it is set
  // only if the copy passes the choice on.
  copied->actions()[0]->trigger();
  EXPECT_TRUE(chosen);
  EXPECT_EQ(titles.back(), mainTitles.back());
}

// A window item of a group the main menu has takes that item's place.
TEST(MainFormMenuCopy, AWindowItemOfAMainGroupReplacesTheLastItemOfIt) {
  // Group 9 stands at places 4 and 5 of the main menu. The window's help item takes place 5, the
  // one at place 4 stays, and the number of entries remains 6.
  TMainForm form;
  QMenu windowMenu;
  QAction* help = windowMenu.addAction(QStringLiteral("Справка окна"));
  SetMenuGroupIndex(help, 9);
  QMenu popup;
  form.ServiceCommands().BuildMainMenuCopy(&popup, windowMenu.actions());
  QStringList titles;
  for (QAction* item : popup.actions()) titles << item->text();
  ASSERT_EQ(titles.size(), 6);
  EXPECT_EQ(titles[4], form.Item("M_Windows1")->text());
  EXPECT_EQ(titles[5], QStringLiteral("Справка окна"));
}

}  // namespace

namespace {

// The search goes by the model's file and function names, so giving these is enough and no library
// is loaded from here.
void SetSelectTestModel(TBlock* block, const char* file, const char* function) {
  block->Model.SetSlotNames(1, file, function);
}

// A "name=" line gives the path from the root, so ":A:X" is block X inside A. A "func=" line gives
// the function, a colon and the file. The file is compared without regard to case, as "/M/LIB.SO"
// finds "/m/lib.so".
TEST(MainFormSelectByList, NameAndModelLinesChooseTheBlock) {
  TMainForm form;
  TSubsystemWindowHooks* hooks = SubsystemWindowHooks();
  InstallSubsystemWindowHooks(nullptr);  // no windows open in this test
  TMacroBlock root(nullptr, "root", false);
  auto* a = new TMacroBlock(&root, "A", false);
  auto* x = new TBlock(a, "X");
  auto* z = new TBlock(a, "Z");
  auto* y = new TBlock(&root, "Y");
  // X alone has function F, while Z inside A and Y at the top level share G. That makes a search
  // for G ambiguous and lets the cases show which block is preferred.
  SetSelectTestModel(x, "/m/lib.so", "F");
  SetSelectTestModel(z, "/m/lib.so", "G");
  SetSelectTestModel(y, "/m/lib.so", "G");
  // When both lines are given, the model has to fit: with an unknown file the right name alone
  // chooses nothing. A name that is not found chooses nothing either, and of two names the last
  // one counts, so Z followed by X gives X.
  const struct {
    QStringList Lines;
    TBlock* Chosen;
  } cases[] = {
      {{"name=:A:X", "func=F:/M/LIB.SO"}, x},
      // X's model is not G: the first block with that model, the upper
      // level before the nested one.
      {{"name=:A:X", "func=G:/m/lib.so"}, y},
      {{"name=:A:X", "func=F:/m/other.so"}, nullptr},
      {{"name=:A:X"}, x},
      {{"func=G:/m/lib.so", "other line"}, y},
      {{"name=:A:Nope"}, nullptr},
      {{"name=:A:Z", "name=:A:X"}, x},
  };
  MainFormState(form).SchemeRoot = &root;
  for (const auto& c : cases) {
    form.ServiceCommands().SelectObjectsByList(c.Lines);
    EXPECT_EQ(form.State().LastSelectedByList, c.Chosen) << c.Lines.join(u'|').toStdString();
  }
  MainFormState(form).SchemeRoot = nullptr;
  // The last case left X chosen, so the null below shows that a call without a scheme clears the
  // earlier choice and does not just return.
  form.ServiceCommands().SelectObjectsByList({QStringLiteral("name=:A:X")});
  EXPECT_EQ(form.State().LastSelectedByList, nullptr);
  const TInstallScope subsystemWindowHooksInstalled(InstallSubsystemWindowHooks, hooks);
}

}  // namespace

namespace {

// Counts the progress steps; has no translations.
class TTranslationStepTable : public TTranslTextList {
 public:
  void CollectText(bool, const std::string& text, const TLongUID*, int32_t,
                   const std::string&) override {
    // The texts are kept as well as the steps counted, so the test can tell that the walk reached
    // the block's name.
    collected.push_back(text);
  }
  // Returning false reports that there is no translation, so a walk with this table has no new
  // text to put into the scheme.
  bool TranslateText(bool, const std::string&, const TLongUID*, int32_t, const std::string&,
                     std::string&, int32_t& row) override {
    row = -2;
    return false;
  }
  void NotifyChanged() override { ++steps; }
  int steps = 0;
  std::vector<std::string> collected;
};

TEST(MainFormTranslationWalk, EverySourceIsOneProgressStep) {
  TMainForm form;
  TTranslationStepTable table;
  // The first walk runs before SchemeRoot is set and must not report a single step.
  form.TranslationCommands().CollectSchemeTranslations(&table, true, nullptr, nullptr);
  EXPECT_EQ(table.steps, 0);  // no scheme, no walk
  TMacroBlock root(nullptr, "root", false);
  TBlock* named = new TBlock(&root, "Named block");
  // The option marks the block's name as a text to translate. The check at the end relies on it to
  // find "Named block" among the collected texts.
  named->Options |= boNameTranslated;
  MainFormState(form).SchemeRoot = &root;
  bool changed = false;
  form.TranslationCommands().CollectSchemeTranslations(&table, true, &changed, nullptr);
  // One step per block from the root's walk, then one after each further
  // source but the last.
  EXPECT_GE(table.steps, 6);
  // The count is 7 for the root and its one block, but the walk may report only 6, because no step
  // follows the last source. Hence the lower bound above and the exact number here.
  EXPECT_EQ(form.TranslationCommands().TranslationStepCount(), 7);
  EXPECT_NE(std::find(table.collected.begin(), table.collected.end(), "Named block"),
            table.collected.end());
  MainFormState(form).SchemeRoot = nullptr;
}

// Translates by a fixed map.
class TTranslationMapTable : public TTranslTextList {
 public:
  // Nothing is collected, because this table is used just for walks that put translations in, with
  // false as the second argument.
  void CollectText(bool, const std::string&, const TLongUID*, int32_t,
                   const std::string&) override {}
  bool TranslateText(bool, const std::string& text, const TLongUID*, int32_t, const std::string&,
                     std::string& translation, int32_t& row) override {
    // The whole text must match a key exactly. A text that is not in the map returns false and
    // leaves the caller's translation untouched.
    const auto found = map.find(text);
    row = -2;
    if (found == map.end()) return false;
    translation = found->second;
    return true;
  }
  std::map<std::string, std::string> map;
};

// A loaded translation that changes a block's name and a global parameter
// of the scheme is one undo step, and undoing it restores both.
TEST(MainFormTranslationWalk, ALoadedTranslationIsOneUndoStepWithTheGlobalParameters) {
  const int32_t sizeBefore = ProgramSettings.UndoBufferSize;
  ProgramSettings.UndoBufferSize = 10;
  TMainForm form;
  // The new size of the undo buffer is set before this call, so that the options read here include
  // it. The test's last lines restore the old size and read the options once more.
  form.Scheme().ReadOptions();
  // The undo buffer is shared by the program. Emptying it lets the checks on Top count this test's
  // own steps from zero.
  SysUndoHolder().Clear();
  TMacroBlock root(nullptr, "root", false);
  TBlock* named = new TBlock(&root, "Pump");
  named->Options |= boNameTranslated;
  MainFormState(form).SchemeRoot = &root;
  TGlobalSchemeParamsHolder& globals = SchemeGlobalParams();
  // The global parameters outlive the test, so a copy is taken before one is added and is assigned
  // back at the end.
  TGlobalSchemeParamsHolder globalsBefore;
  globalsBefore.Assign(globals);
  // The id asked for grows with the number of parameters: with none present it is 9001, with three
  // it is 9004. The id in use is then read from the parameter itself, as the later lookups need
  // it.
  TGlobalSchemeParam* title = globals.GetOrAdd(globals.Count() + 9001, "TranslatedTitle");
  title->SetString("Hello");
  title->Flags = 1;
  const int32_t titleId = title->Id;

  TTranslationMapTable table;
  table.map = {{"Pump", "Насос"}, {"Hello", "Привет"}};
  bool changed = false;
  form.TranslationCommands().CollectSchemeTranslations(&table, false, &changed, nullptr);
  EXPECT_EQ(named->NameUtf8(), "Насос");
  EXPECT_EQ(globals.Find(titleId)->StrValue.GetUtf8(), "Привет");
  // The block's name and the parameter have both changed by now, yet there must be one step. With
  // two, a single undo would leave the scheme half translated.
  ASSERT_EQ(SysUndoHolder().Top, 1);

  SysUndoHolder().Undo();
  EXPECT_EQ(named->NameUtf8(), "Pump");
  EXPECT_EQ(globals.Find(titleId)->StrValue.GetUtf8(), "Hello");
  // Redo must bring both translations back from that same step, so it has to hold the new texts as
  // well as the old ones.
  SysUndoHolder().Redo();
  EXPECT_EQ(named->NameUtf8(), "Насос");
  EXPECT_EQ(globals.Find(titleId)->StrValue.GetUtf8(), "Привет");

  // Only the global parameter translated: still one step that restores it.
  SysUndoHolder().Clear();
  // After the redo the parameter holds the first translation, so its source text is set again. The
  // block is now named "Насос", which the new map lacks, and so the parameter is the only thing
  // that changes.
  title->SetString("Hello");
  table.map = {{"Hello", "Bonjour"}};
  form.TranslationCommands().CollectSchemeTranslations(&table, false, &changed, nullptr);
  ASSERT_EQ(SysUndoHolder().Top, 1);
  SysUndoHolder().Undo();
  EXPECT_EQ(globals.Find(titleId)->StrValue.GetUtf8(), "Hello");

  // The steps describe a scheme that is about to go, so they are dropped while the root still
  // exists.
  SysUndoHolder().Clear();
  globals.Assign(globalsBefore);
  MainFormState(form).SchemeRoot = nullptr;
  ProgramSettings.UndoBufferSize = sizeBefore;
  form.Scheme().ReadOptions();
}

}  // namespace

namespace {

// These boxes have a list of their own, apart from the fixture's, since the test below is a plain
// one.
QStringList gPanelLinkBoxes;
// Unlike the fixture's recorder, which answers 1, this one answers 7. It too returns at once, so
// the test does not wait on a box.
int AnswerPanelLinkBoxNo(const QString& text, const QString&, int) {
  gPanelLinkBoxes.append(text);
  return 7;
}

// Both links name a file in a folder that is not there, so opening them must end in a message box
// each, first for the help and then for the example.
TEST(MainFormPanelPopupLinks, AMissingHelpOrExampleIsAnswered) {
  TMainForm form;
  gPanelLinkBoxes.clear();
  const uint8_t savedNoBoxes = NoMessageBoxes;
  NoMessageBoxes = 0;
  SetMessageBoxPresenter(AnswerPanelLinkBoxNo);
  MainFormState(form).PanelPopupBlockHelp = "/nowhere/missing.ui|topic";
  MainFormState(form).PanelPopupBlockExample = "/nowhere/missing.ui|topic";
  // The two fields hold the same text, yet different messages are expected. The links are
  // therefore passed as the state's own fields and not as copies of the text.
  form.OpenPanelPopupLink(form.State().PanelPopupBlockHelp);
  form.OpenPanelPopupLink(form.State().PanelPopupBlockExample);
  ASSERT_EQ(gPanelLinkBoxes.size(), 2);
  EXPECT_TRUE(gPanelLinkBoxes[0].startsWith(QStringLiteral("Не найдена справка")));
  EXPECT_EQ(gPanelLinkBoxes[1], QStringLiteral("Не найден пример для выбранного блока"));
  // There is no fixture here to put these back, so the presenter and the message flag are restored
  // by hand.
  SetMessageBoxPresenter(nullptr);
  NoMessageBoxes = savedNoBoxes;
}

}  // namespace
