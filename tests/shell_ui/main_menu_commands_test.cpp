// The main menu's commands, its tool-module and help menus, the models'
// menu items and the services the main window gives the program, driven
// offscreen through the real form.

#include <gtest/gtest.h>

#include <QTest>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "connections/conn_drawing.h"
#include "connections/conn_end_points.h"
#include "connections/conn_point.h"
#include "connections/conn_segment_drawing.h"
#include "connections/conn_style.h"
#include "editor/sys_win_shell_host.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "foundation/document_opening.h"
#include "foundation/installed_slot.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/layer_choosers.h"
#include "scheme/block.h"
#include "scheme/ui/var_tree_form.h"
#include "tests/common/fake_document_opener.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"
#include "scheme/macro_block.h"
#include "scheme/model_menu_items.h"
#include "scheme/object_class_holder.h"
#include "scheme/subsystem_window_hooks.h"
#include "scheme/sys_menu_block_item.h"
#include "service_api/auto_comp_holder.h"
#include "service_api/available_methods.h"
#include "service_api/model_menu_commands.h"
#include "service_api/tool_module_descriptions.h"
#include "service_api/xg_drawing_hooks.h"
#include "shell/main_image_lists.h"
#include "shell/program_options.h"
#include "shell/ui/command_walk.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_scheme.h"
#include "shell/unbuilt_commands.h"
#include "connections/conn_external_params.h"
#include "connections/ui/conn_ext_param_frame.h"
#include "interface_texts/ui/two_level_check_frame.h"
#include "scheme_services/ui/batch_process_form.h"
#include "scheme_services/ui/search_form.h"
#include "scheme_services/ui/layer_form.h"
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include "menu_click.h"
#include "model_api/zpx_call_modes.h"
#include "service_api/ui/auto_comp_setup_form.h"
#include "tests/scheme/block_services_support.h"
#include "tests/common/main_form_peer.h"

namespace {

// Message boxes answer Cancel and keep their texts.
std::vector<QString>& ShownBoxes() {
  // A static inside the function is built on first use. It outlives each test, so the fixture
  // clears it, and tests clear it again when only later boxes matter.
  static std::vector<QString> texts;
  return texts;
}

// Returns at once without opening a window, so code that asks a question does not block the test.
// The answer is 2 whatever kind of box was asked for.
int RecordMainMenuBox(const QString& text, const QString&, int) {
  ShownBoxes().push_back(text);
  return 2;
}

// The saved values are member initialisers, so they are taken before the constructor body changes
// anything. NoMessageBoxes is set to 0 because a box that is suppressed earlier would not reach
// the recorder.
struct MainMenuCommands : ::testing::Test {
  TProgramOptions savedOptions = ProgramOptions;
  uint8_t savedNoBoxes = NoMessageBoxes;
  MainMenuCommands() {
    ShownBoxes().clear();
    NoMessageBoxes = 0;
    SetMessageBoxPresenter(&RecordMainMenuBox);
  }
  ~MainMenuCommands() override {
    SetMessageBoxPresenter(nullptr);
    NoMessageBoxes = savedNoBoxes;
    ProgramOptions = savedOptions;
  }
};

// Answers every modal window with Cancel while it lives.
class TModalCanceller {
 public:
  // A modal window runs its own event loop, in which this timer still fires. That is how a command
  // blocked in a dialog gets released without the test having control.
  TModalCanceller() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      ++Closed;
      // A dialog is rejected, so its caller sees a Cancel result; another kind of modal window has
      // no such result and is just closed.
      if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
      else
        modal->close();
    });
    timer_.start();
  }
  // Counts each request to leave that was sent to a modal window.
  int Closed = 0;

 private:
  QTimer timer_;
};

// Appends the actions below the menu in menu order, going down into submenus. A submenu's own
// action is not added, since triggering it is not a command.
void CollectMainMenuLeaves(QMenu* menu, std::vector<QAction*>& out) {
  // Emitted by hand because the menu is not really opened here; items that are filled in or
  // updated on opening are then in place before the walk.
  Q_EMIT menu->aboutToShow();
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    if (QMenu* sub = action->menu())
      CollectMainMenuLeaves(sub, out);
    else
      out.push_back(action);
  }
}

// Entries of the menu bar that have no menu are skipped, so the result holds only actions found
// inside menus.
std::vector<QAction*> MainMenuLeaves(TMainForm& form) {
  std::vector<QAction*> leaves;
  for (QAction* top : form.menuBar()->actions())
    if (top->menu()) CollectMainMenuLeaves(top->menu(), leaves);
  return leaves;
}

// The run commands start threads and are driven by the scheme tests; the
// Exit command ends the test program.
bool LeftToOtherTests(const QString& name) {
  return TCommandWalk::NeverRun(name) || name == u"M_Start" || name == u"M_Step" ||
         name == u"M_Stop" || name == u"M_Reset";
}

// Hidden actions are included and a divider becomes a dash, so a comparison covers the order and
// the dividers as well as the captions.
QStringList MenuCaptions(QMenu* menu) {
  QStringList captions;
  for (QAction* action : menu->actions())
    captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
  return captions;
}

// Compares the caption exactly, with case, and looks at one level only. A plain action with the
// same caption does not match; ActionNamed finds those.
QMenu* SubmenuNamed(QMenu* menu, const QString& caption) {
  for (QAction* action : menu->actions())
    if (action->menu() && action->text() == caption) return action->menu();
  return nullptr;
}

QAction* ActionNamed(QMenu* menu, const QString& caption) {
  for (QAction* action : menu->actions())
    if (!action->menu() && action->text() == caption) return action;
  return nullptr;
}

}  // namespace

// The commands run once without a scheme and once with one. The canceller is made after the form,
// so it is destroyed first and watches for the whole of the form's command run.
TEST_F(MainMenuCommands, EveryCommandRunsWithoutAndWithAScheme) {
  for (const bool withScheme : {false, true}) {
    TMainForm form;
    if (withScheme) form.FileCommands().NewScheme(false, 0);
    ASSERT_EQ(form.State().SchemeRoot != nullptr, withScheme);
    form.UpdateControls();
    TModalCanceller canceller;
    int ran = 0;
    for (QAction* leaf : MainMenuLeaves(form)) {
      const QString name = leaf->objectName();
      // Visibility and enabled state are read just before each trigger rather than when the list
      // was made, because an earlier command can change them.
      if (!leaf->isVisible() || !leaf->isEnabled() || LeftToOtherTests(name)) continue;
      leaf->trigger();
      // Work that a command has queued runs now, so a window it opens is blamed on this command
      // and not on the next.
      QCoreApplication::processEvents();
      ++ran;
      // No command leaves a modal window behind.
      EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << name.toStdString();
    }
    // Guards against an empty pass: if the walk found few enabled commands, the checks inside the
    // loop would prove nothing.
    EXPECT_GT(ran, 20) << withScheme;
    // The window still answers after every command.
    form.UpdateControls();
    EXPECT_EQ(MainForm, &form);
    // Windows opened by the commands are closed here, so that the round with a scheme does not
    // start with those of the round without one.
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window != &form && window->isVisible() && window->parent() == nullptr) window->close();
  }
}

TEST_F(MainMenuCommands, CommandsThatNeedASchemeAreDisabledWithoutOne) {
  TMainForm form;
  // Each name is looked up with an assertion first, so a renamed item stops the test instead of
  // being dereferenced as null.
  const char* const needScheme[] = {"M_SaveSystem", "M_SaveAs", "M_SaveTemplate", "M_Print",
                                    "M_Search",     "M_Stat",   "M_BatchProcess", "M_Classes",
                                    "M_SchemeGlobal", "M_ClassFilters", "M_Start", "M_Reset"};
  for (const char* name : needScheme) {
    ASSERT_NE(form.Item(name), nullptr) << name;
    EXPECT_FALSE(form.Item(name)->isEnabled()) << name;
  }
  // Triggered all the same (a shortcut of a stale state), they do nothing.
  form.M_StatClick();
  form.M_SearchClick();
  form.M_BatchProcessClick();
  EXPECT_FALSE(form.State().Modified);
  form.FileCommands().NewScheme(false, 0);
  for (const char* name : {"M_SaveSystem", "M_Stat", "M_Search", "M_BatchProcess"})
    EXPECT_TRUE(form.Item(name)->isEnabled()) << name;
  // An empty reason means that the command is not listed as unbuilt.
  EXPECT_TRUE(UnbuiltCommandReason("M_BatchProcess").isEmpty());
}

TEST_F(MainMenuCommands, BatchProcessingOpensItsWindowOnTheScheme) {
  TMainForm form;
  form.FileCommands().NewScheme(false, 0);
  ASSERT_NE(form.State().SchemeRoot, nullptr);
  bool shown = false;
  // The trigger below does not return while the window is open. The zero timer fires inside the
  // window's event loop, checks it there and rejects it, which lets the trigger return.
  QTimer::singleShot(0, [&shown] {
    auto* window = dynamic_cast<TBatchProcessForm*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    // The global pointer names the window while it is open; after the trigger it must be null
    // again.
    EXPECT_EQ(BatchProcessForm, window);
    EXPECT_GE(window->CheckListBox1->count(), 1) << "the scheme's subsystems are offered";
    shown = true;
    window->reject();
  });
  // Cleared by hand, because making the scheme may have set it. The last check then sees only what
  // opening and closing the window did.
  MainFormState(form).Modified = false;
  form.Item("M_BatchProcess")->trigger();
  // Shows that the timer's checks ran to their end; without this, a window that never opened would
  // pass unnoticed.
  EXPECT_TRUE(shown);
  EXPECT_EQ(BatchProcessForm, nullptr);
  EXPECT_FALSE(form.State().Modified) << "closed without a run";
}

TEST_F(MainMenuCommands, ItemsFollowTheSchemesClassesConfigurationsAndRootWindow) {
  TMainForm form;
  InstallSchemeWindowHosts();
  form.FileCommands().NewScheme(false, 0);
  ASSERT_NE(form.State().SchemeRoot, nullptr);
  // Each row names an item, which of its two states to read, the values expected before and after,
  // and the change between them. For example, M_MainSystemWin is visible until the root's window
  // is shown and hidden afterwards.
  struct Case {
    const char* item;
    bool enabledState;  // else the visible state
    bool before, after;
    std::function<void()> change;
  } cases[] = {
      {"M_ClassFilters", true, false, true,
       [] { SchemeClasses().AddClass(nullptr, true)->Name.SetUtf8("Pumps"); }},
      {"M_DeleteWinConfig", true, false, true,
       [&form] { form.Scheme().WindowConfigs.FindOrAdd("Saved"); }},
      {"M_MainSystemWin", false, true, false, [&form] { form.State().SchemeRoot->ShowWindow(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    QAction* item = form.Item(c.item);
    ASSERT_NE(item, nullptr);
    auto state = [&] { return c.enabledState ? item->isEnabled() : item->isVisible(); };
    // The item states are worked out by UpdateControls, so it runs before each of the two
    // readings.
    form.UpdateControls();
    EXPECT_EQ(state(), c.before);
    c.change();
    QApplication::processEvents();
    form.UpdateControls();
    EXPECT_EQ(state(), c.after);
  }
  // The class list is program-wide and would carry the added class into later tests. The root's
  // window is deleted by hand before the window hooks are taken out.
  SchemeClasses().Clear();
  form.Scheme().WindowConfigs.Items.clear();
  delete form.State().SchemeRoot->Window;
  InstallSubsystemWindowHooks(nullptr);
}

TEST_F(MainMenuCommands, ToolModulesStandInTheServiceMenuByTheirMenuPaths) {
  // The window reads the description folders when it is built; the list is
  // then made here and the menu built again.
  TMainForm form;
  TAvailableMethodsHolder& holder = ToolModuleHolder();
  holder.Clear();
  // Appends an entry at the end of the holder. The position matters: the menu items below are
  // checked against the order of these calls, disabled entries included.
  auto add = [&holder](const char* name, bool enabled = true) {
    auto entry = std::make_unique<TAvailableMethod>();
    entry->OtherName = QString::fromUtf8(name);
    entry->Enabled = enabled ? 1 : 0;
    holder.Append(std::move(entry));
  };
  add("A/B|C");
  add("Off", false);
  add("A\\B\\D");
  add("$Service");
  add("a/B|E");
  add("Top");
  RefreshToolModuleDescriptions();
  form.ToolHelpMenus().BuildToolModulesMenu();
  QMenu* service = form.Menu("M_Service");
  QMenu* a = SubmenuNamed(service, "A");
  ASSERT_NE(a, nullptr);
  QMenu* b = SubmenuNamed(a, "B");
  ASSERT_NE(b, nullptr);
  // The slash, the bar and the backslash all part menu levels, so A/B|C and A\B\D meet in one
  // submenu.
  EXPECT_EQ(MenuCaptions(b), (QStringList{"C", "D"}));
  // The item data is the entry's position in the holder counted from 1. C is first and D third,
  // because the disabled Off between them keeps number 2 although it has no item; likewise
  // $Service keeps 4, so E has 5.
  EXPECT_EQ(ActionNamed(b, "C")->data().toInt(), 1);
  EXPECT_EQ(ActionNamed(b, "D")->data().toInt(), 3);
  // A submenu's own action carries -1, which is no module's number.
  EXPECT_EQ(a->menuAction()->data().toInt(), -1);
  QMenu* lower = SubmenuNamed(service, "a");
  ASSERT_NE(lower, nullptr);
  // Menu levels are matched with case, so a and A are two submenus.
  EXPECT_NE(lower, a);
  EXPECT_EQ(ActionNamed(SubmenuNamed(lower, "B"), "E")->data().toInt(), 5);
  ASSERT_NE(ActionNamed(service, "Top"), nullptr);
  EXPECT_EQ(ActionNamed(service, "Top")->data().toInt(), 6);
  EXPECT_EQ(ActionNamed(service, "Off"), nullptr);
  EXPECT_EQ(ActionNamed(service, "$Service"), nullptr);
  // Building again gives the same menu, the fixed items first.
  const QStringList before = MenuCaptions(service);
  // A second build has to remove what the first one added, or the modules would appear twice.
  form.ToolHelpMenus().BuildToolModulesMenu();
  EXPECT_EQ(MenuCaptions(service), before);
  EXPECT_EQ(before.first(), QStringLiteral("Настройки ZPX..."));
  holder.Clear();
  RefreshToolModuleDescriptions();
  form.ToolHelpMenus().BuildToolModulesMenu();
  EXPECT_EQ(SubmenuNamed(service, "A"), nullptr);
  // The divider belongs to the modules and goes with them; an empty holder leaves only the fixed
  // items.
  EXPECT_FALSE(MenuCaptions(service).contains(QStringLiteral("-")));
}

namespace {

// The folder is made first, since opening a file for writing does not create missing folders. A
// failed assertion here ends this helper only, not the test that called it.
void WriteModuleDescription(const QString& path, const QByteArray& text) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}

}  // namespace

// The folders are set before the form is constructed, because the constructor reads the
// descriptions. The form stands in a block of its own, so it is gone before the old folders come
// back.
TEST_F(MainMenuCommands, TheModulesOfBothExtensionFoldersAreReadWhileTheWindowIsBuilt) {
  QTemporaryDir program, settings;
  const QString programPath = program.path() + u'/';
  const QString settingsPath = settings.path() + u'/';
  WriteModuleDescription(programPath + "Extensions/tools/a.ext",
                         "tools\ntitle default \"Report/First\"\nfile64 a.so\nfunc64 A\nname t.a\n");
  WriteModuleDescription(settingsPath + "UserExtensions/b.ext",
                         "tools\ntitle default \"Report|Second\"\nfile64 b.so\nfunc64 B\nname t.b\n");
  WriteModuleDescription(programPath + "Extensions/c.acm",
                         "autocomp\nfile64 c.so\nfunc64 C\nname fmt.c\n");
  const TDualString savedProgram = ProgramFolderPath;
  const TDualString savedSettings = SettingsFolderPath;
  ProgramFolderPath.SetUnicode(programPath);
  SettingsFolderPath.SetUnicode(settingsPath);
  {
    TMainForm form;
    // The menu has the modules as soon as the window exists.
    QMenu* report = SubmenuNamed(form.Menu("M_Service"), "Report");
    ASSERT_NE(report, nullptr);
    // One description lies in a subfolder of the program's extensions and the other in the user's
    // folder. Their titles share the level Report, so both end up in a single submenu.
    EXPECT_EQ(MenuCaptions(report), (QStringList{"First", "Second"}));
    // The description that begins with autocomp goes to the compiler modules' holder and adds
    // nothing to the Service submenu.
    EXPECT_EQ(AutoCompHolder().Count(), 1);
    // The settings files are those of the settings folder.
    EXPECT_EQ(QFileInfo(form.State().ToolModulesFileName).fileName(), QStringLiteral("Tools.dat"));
    EXPECT_EQ(QFileInfo(form.State().CompilerModulesFileName).fileName(),
              QStringLiteral("AutoComp.dat"));
    // Both sides are made absolute before comparing, so a trailing slash in the folder setting
    // makes no difference.
    EXPECT_EQ(QFileInfo(form.State().ToolModulesFileName).absolutePath(),
              QFileInfo(settings.path()).absoluteFilePath());
  }
  ProgramFolderPath = savedProgram;
  SettingsFolderPath = savedSettings;
  // Without folders the window reads nothing and names no settings file
  // (never one of the working folder).
  {
    SettingsFolderPath.SetUnicode(QString());
    TMainForm form;
    EXPECT_EQ(ToolModuleHolder().Count(), 0);
    EXPECT_TRUE(form.State().ToolModulesFileName.isEmpty());
    EXPECT_TRUE(form.State().CompilerModulesFileName.isEmpty());
  }
  SettingsFolderPath = savedSettings;
  // This holder is program-wide and still has the module read above, which must not reach the next
  // test.
  AutoCompHolder().Clear();
}

// "Автокомпиляция..." offers the setup of the selected compiler module; a
// module whose library cannot be loaded shows why instead.
TEST_F(MainMenuCommands, TheCompilerModulesSetupButtonShowsAModulesLoadError) {
  QTemporaryDir program, settings;
  const QString programPath = program.path() + u'/';
  WriteModuleDescription(programPath + "Extensions/c.acm",
                         "autocomp\ntitle default \"Compiler C\"\nfile64 missing_c.so\nfunc64 C\n"
                         "name fmt.c\n");
  const TDualString savedProgram = ProgramFolderPath;
  const TDualString savedSettings = SettingsFolderPath;
  ProgramFolderPath.SetUnicode(programPath);
  SettingsFolderPath.SetUnicode(settings.path() + u'/');
  {
    TMainForm form;
    // Boxes shown while the window was being built are dropped; the count below concerns the setup
    // button alone.
    ShownBoxes().clear();
    bool seen = false;
    QTimer::singleShot(0, [&seen] {
      auto* dialog = dynamic_cast<TAutoCompSetupForm*>(QApplication::activeModalWidget());
      // If another window or none is open, seen stays false and the check after the trigger
      // reports it.
      if (!dialog) return;
      seen = true;
      EXPECT_EQ(dialog->CheckListBox1->count(), 1);
      EXPECT_TRUE(dialog->B_Properties->isEnabled());
      // The click tries to load the module's library, which does not exist. The resulting box goes
      // to the recorder, so the click returns and the dialog can be rejected next.
      dialog->B_Properties->click();
      dialog->reject();
    });
    form.Item("M_AutoCompSetup")->trigger();
    EXPECT_TRUE(seen);
    // Exactly one box is expected, and it must name the library file, so the user can tell which
    // one failed to load.
    ASSERT_EQ(ShownBoxes().size(), 1u);
    EXPECT_TRUE(ShownBoxes()[0].contains(QStringLiteral("missing_c.so"))) << ShownBoxes()[0].toStdString();
    // The module was released again.
    EXPECT_EQ(AutoCompHolder().Modules().size(), 0u);
  }
  ProgramFolderPath = savedProgram;
  SettingsFolderPath = savedSettings;
  AutoCompHolder().Clear();
}

// The upper 16 bits of a code choose the list and the lower 16 the picture in it: 0x00040001 is
// picture 1 of list 4, the one 32 pixels wide. List 6 does not exist, and -1 has 0xFFFF in its
// upper word, so both give null.
TEST_F(MainMenuCommands, AnIconCodesUpperWordChoosesTheImageList) {
  TMainForm form;
  struct Case {
    int32_t Code;
    int32_t Width;  // 0: no list
  } const cases[] = {{0x00000000, 16}, {0x00010002, 16}, {0x00020000, 16}, {0x00030005, 16},
                     {0x00040001, 32}, {0x00050000, 16}, {0x00060000, 0},  {-1, 0}};
  for (const Case& c : cases) {
    const TStdImageList* list = form.GetImageListByCode(c.Code);
    EXPECT_EQ(list != nullptr, c.Width != 0) << std::hex << c.Code;
    if (list) {
      EXPECT_EQ(list->Width, c.Width) << std::hex << c.Code;
    }
  }
  // List 3 is the disabled pictures' list, and the same picture number under list 2 leads to a
  // different one.
  EXPECT_EQ(form.GetImageListByCode(0x00030005), &form.State().ImageLists->DisImageList);
  EXPECT_NE(form.GetImageListByCode(0x00030005), form.GetImageListByCode(0x00020005));
  // The models' drawing functions reach the same lists.
  EXPECT_EQ(XGDrawingHooks()->StdImageList(silDisabled), &form.State().ImageLists->DisImageList);
}

// Unbound ends and link errors show the main window's marks in the scheme.
TEST_F(MainMenuCommands, TheConnectionEndMarksComeFromTheMainWindowsImages) {
  // Draws a single point on a white canvas and counts the pixels that are no longer white. The
  // result shows whether there is a mark, not which one.
  const auto markPixels = [](const TConnPoint& point) {
    QImage canvas(40, 40, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    {
      // The painter lives in an inner block so that it has finished with the image before the
      // pixels are read.
      QPainter painter(&canvas);
      DrawConnPoint(point, &painter, TConnectionStyle(), 1.0, false, true, nullptr);
    }
    int count = 0;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x) count += canvas.pixel(x, y) != qRgb(255, 255, 255);
    return count;
  };
  TConnBlockPoint unbound(20, 20, "Gone", "u");
  TConnBlockPoint faulty(20, 20, "B", "u");
  // This end gets its mark from the error flag, while the one above names a block that is not
  // there. Both must show something.
  faulty.Flags |= cpfLinkError;
  TConnInternalPoint bend(20, 20);
  TMainForm form;
  EXPECT_GT(markPixels(unbound), 0);
  EXPECT_GT(markPixels(faulty), 0);
  EXPECT_EQ(markPixels(bend), 0) << "a bend has no mark";
  // The dialogs' end and error images are the same list's.
  for (const int32_t index : {20, 21, kConnImageLinkError})
    EXPECT_FALSE(VarTreeImage(index).isNull()) << index;
}

// The variable tree dialog draws its nodes' marks from the main window's
// variable image list: every mark the nodes name is drawn there, each its
// own picture, and each node shows the state and fit marks it carries.
TEST(MainImageLists, TheVariableTreeShowsTheMarksOfTheMainWindowsList) {
  // The kinds must be registered before NewVarOfType is asked for a variable of type D. This test
  // does not use the fixture and sets up what it needs itself.
  RegisterBuiltInVarKinds();
  TMainForm form;
  std::vector<QImage> marks;
  for (int32_t index = 0; index <= 6; ++index) {
    const QPixmap mark = VarTreeImage(index);
    ASSERT_FALSE(mark.isNull()) << index;
    EXPECT_EQ(mark.size(), QSize(16, 16)) << index;
    marks.push_back(mark.toImage().convertToFormat(QImage::Format_ARGB32));
    // Compares the new picture with each earlier one, so two numbers that share a picture are
    // caught and named in the message.
    for (int32_t before = 0; before < index; ++before)
      EXPECT_NE(marks[size_t(before)], marks[size_t(index)]) << before << " and " << index;
  }
  TBlock block(nullptr, "B");
  for (const auto& [name, type, dir] : {std::tuple{"in", 'D', 'I'}, std::tuple{"out", 'D', 'O'}}) {
    TVar* var = NewVarOfType(type, "", nullptr, false);
    var->Name.SetUtf8(name);
    var->SetDirLetter(static_cast<uint8_t>(dir));
    block.AddVar(var);
  }
  std::string path;
  bool notInput = false;
  TVarTreeForm dialog(nullptr, &block, true, false, "D", &path, &notInput);
  // With all variables shown, the output is listed too although it may not be chosen, so the
  // second expected pair of marks can appear.
  dialog.CB_ShowAllVars->setChecked(true);
  const auto& nodes = dialog.Choice.Tree().Nodes;
  // The loop below uses the row number as an index into the nodes, which holds only if the two
  // have the same length.
  ASSERT_EQ(dialog.TreeView1->topLevelItemCount(), int(nodes.size()));
  // A set, so repeated pairs count once. The final comparison fails both when an expected pair is
  // absent and when another one turns up.
  std::set<std::pair<int32_t, int32_t>> seen;
  for (int i = 0; i < dialog.TreeView1->topLevelItemCount(); ++i) {
    const TVarTreeNode& node = nodes[size_t(i)];
    ASSERT_GE(node.State, 0);
    ASSERT_LE(node.State, 6);
    ASSERT_GE(node.Image, 0);
    ASSERT_LE(node.Image, 2);
    seen.insert({node.State, node.Image});
    // The icon is 32 by 16 pixels and holds two pictures side by side: the state mark in the left
    // half and the fit mark in the right half.
    const QImage picture = dialog.TreeView1->topLevelItem(i)->icon(0).pixmap(QSize(32, 16))
                               .toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(picture.copy(0, 0, 16, 16), marks[size_t(node.State)]) << node.Text;
    EXPECT_EQ(picture.copy(16, 0, 16, 16), marks[size_t(node.Image)]) << node.Text;
  }
  // An input that fits, and an output where none may be chosen.
  EXPECT_EQ(seen, (std::set<std::pair<int32_t, int32_t>>{{3, 0}, {6, 2}}));
}

namespace {

// The folder is temporary and is removed with this object, so the object has to outlive the form's
// use of the documents.
struct THelpDocs {
  QTemporaryDir Dir;
  QString Path() const { return Dir.path() + u'/'; }
  void Write(const QString& name, const QByteArray& text) {
    const QString path = Path() + name;
    // The name may contain a subfolder, as in Sub/c.ui; the part before the last slash is created
    // before the file is opened.
    QDir().mkpath(path.left(path.lastIndexOf(u'/')));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
};

}  // namespace

TEST_F(MainMenuCommands, HelpDocumentsBeginTheHelpMenuInTheirOrder) {
  THelpDocs docs;
  docs.Write("b.ui", "[Main]\nFile=https://example.org/b\nMenu=Guides|Second\nOrder=20\n");
  docs.Write("a.ui", "[Main]\nFile=a.pdf\nMenu=Guides/First\nOrder=10\n");
  docs.Write("Sub/c.ui", "[Main]\nFile=Manual\nOrder=5\n");  // no menu: no item
  // Without an Order line the document comes after those that have one, so it stands third, behind
  // 10 and 20.
  docs.Write("last.ui", "[Main]\nFile=x.pdf\nMenu=Last\n");
  TMainForm form;
  QMenu* help = form.Menu("M_HelpSubMenu");
  // The form already built its help menu during construction, so the menu is built again after the
  // folder is replaced. Doing it twice shows that a rebuild does not add the items a second time.
  MainFormState(form).HelpFolderOverride = docs.Path();
  form.ToolHelpMenus().BuildHelpMenu();
  form.ToolHelpMenus().BuildHelpMenu();
  EXPECT_EQ(MenuCaptions(help), (QStringList{"Guides", "Last", "-", "Загрузить пример...",
                                         "Список изменений", "О программе..."}));
  QMenu* guides = SubmenuNamed(help, "Guides");
  ASSERT_NE(guides, nullptr);
  EXPECT_EQ(MenuCaptions(guides), (QStringList{"First", "Second"}));
  // The sequence keeps the file names in upper case and in menu order. The document without a menu
  // is left out although its order, 5, is the lowest.
  EXPECT_EQ(form.State().HelpSequence, (QStringList{"A.UI", "B.UI", "LAST.UI"}));
  // The item data is the place in that sequence counted from 1: LAST.UI is third, so 3.
  EXPECT_EQ(ActionNamed(help, "Last")->data().toInt(), 3);

  // A web link goes to the desktop as it stands.
  TFakeDocumentOpener opener;
  // From here on document openings are recorded instead of reaching the desktop.
  const TInstallScope documentOpenerInstalled(InstallDocumentOpener, &opener);
  ActionNamed(guides, "Second")->trigger();
  InstallDocumentOpener(nullptr);
  EXPECT_EQ(opener.Opened, QStringList{"https://example.org/b"});

  // A description gone since the build is reported.
  ASSERT_TRUE(QFile::remove(docs.Path() + "last.ui"));
  // The menu still has the item from the last build. The click needs the description file again,
  // finds it gone and says so in one box.
  ActionNamed(help, "Last")->trigger();
  ASSERT_EQ(ShownBoxes().size(), 1u);
  EXPECT_TRUE(ShownBoxes()[0].contains(QStringLiteral("LAST.UI"), Qt::CaseInsensitive));

  // Without documents only the form's own items remain, with no divider.
  MainFormState(form).HelpFolderOverride = docs.Path() + "Sub/";
  form.ToolHelpMenus().BuildHelpMenu();
  EXPECT_EQ(MenuCaptions(help),
            (QStringList{"Загрузить пример...", "Список изменений", "О программе..."}));
  EXPECT_TRUE(form.State().HelpSequence.isEmpty());
}

namespace {

class TMenuOwnerBlock : public TBlock {
 public:
  using TBlock::TBlock;
  // Being of the model kind makes this block an owner of menu items in these tests without a real
  // model behind it.
  int32_t GetKind() const override { return bkModel; }
};

}  // namespace

TEST_F(MainMenuCommands, ModelItemsAreSortedPlacedAndTakeTheSearchShortcut) {
  TMainForm form;
  auto* root = new TMacroBlock(nullptr, "", false);
  auto* owner = new TMenuOwnerBlock(root, "M");
  MainFormState(form).SchemeRoot = root;
  QMenu* functions = form.Menu("M_RegBlockFunctions");
  // The functions submenu is hidden as long as no item stands in it, and the same is checked again
  // once the items are unregistered.
  EXPECT_FALSE(functions->menuAction()->isVisible());
  EXPECT_EQ(form.Item("M_Search")->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));

  TModelMenuCommands& commands = ModelMenuCommands();
  TSysMenuBlockItem* zeta = commands.RegisterMainItem(owner, "Zeta", 0, 0, 0, 1, 2);
  TSysMenuBlockItem* find =
      commands.RegisterMainItem(owner, "Find", smfStandardShortcut, 0, 0, 3, 4);
  TSysMenuBlockItem* tail = commands.RegisterMainItem(owner, "Tail", smfSystemMenu, 0, 0, 5, 6);
  ASSERT_TRUE(zeta && find && tail);
  // With the unique-caption option a caption already in use is refused: the call returns null and
  // adds no second Zeta.
  EXPECT_EQ(commands.RegisterMainItem(owner, "Zeta", smoUniqueCaption, 0, 0, 0, 0), nullptr);
  // A function-call item no block serves stays hidden.
  const int32_t id = commands.RegisterFuncCallItem("Alpha", 0, 0, 0, 77, 0);
  // Asking again for the same function item returns the same id. The repeat is counted, which
  // shows in the two releases at the end of the test.
  EXPECT_EQ(commands.RegisterFuncCallItem("Alpha", 0, 0, 0, 77, 0), id);

  EXPECT_TRUE(functions->menuAction()->isVisible());
  QStringList captions = MenuCaptions(functions);
  captions.removeFirst();  // the hidden template
  // The items stand in caption order, not in the order of registration, where Zeta came first.
  // Tail is absent because its flag sends it to the system menu.
  EXPECT_EQ(captions, (QStringList{"Alpha", "Find", "Zeta"}));
  EXPECT_FALSE(ActionNamed(functions, "Alpha")->isVisible());
  QMenu* system = form.Menu("M_System1");
  EXPECT_EQ(system->actions().last()->text(), QStringLiteral("Tail"));
  EXPECT_EQ(form.State().MenuFunctionsTag, 1);
  // The search command gives up Ctrl+F when a model's item takes it. Qt treats a shortcut held by
  // two active actions as ambiguous, so only one may have it.
  EXPECT_EQ(form.Item("M_Search")->shortcut(), QKeySequence());
  ASSERT_NE(form.State().ShortCutTag, nullptr);
  EXPECT_EQ(form.State().ShortCutTag->text(), QStringLiteral("Find"));
  EXPECT_EQ(form.State().ShortCutTag->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));

  // A model disables an item: the menu follows.
  EXPECT_TRUE(commands.EnableItem(owner, zeta, false, true));
  EXPECT_FALSE(ActionNamed(functions, "Zeta")->isEnabled());

  // A second model's search item earlier in caption order takes Ctrl+F
  // (the service functions let one item hold the flag at a time; the
  // second claim is made by hand here).
  TSysMenuBlockItem* browse = commands.RegisterMainItem(owner, "Browse", 0, 0, 0, 7, 8);
  ASSERT_NE(browse, nullptr);
  // Writing the field directly tells nobody, so the menu is rebuilt by hand on the next line. Now
  // Browse and Find both claim the shortcut, and Browse comes first by caption.
  browse->StandardShortcut = 1;
  form.ModelMenu().RebuildBlockMenu();
  ASSERT_NE(form.State().ShortCutTag, nullptr);
  EXPECT_EQ(form.State().ShortCutTag->text(), QStringLiteral("Browse"));
  EXPECT_EQ(form.Item("M_Search")->shortcut(), QKeySequence());
  // Unregistering rebuilds the menu by itself: Find still has its flag and takes the shortcut back
  // without a further call.
  commands.UnregisterItem(owner, browse);
  ASSERT_NE(form.State().ShortCutTag, nullptr);
  EXPECT_EQ(form.State().ShortCutTag->text(), QStringLiteral("Find"));

  // The search item gone, the search command has Ctrl+F again.
  commands.UnregisterItem(owner, find);
  EXPECT_EQ(form.State().ShortCutTag, nullptr);
  EXPECT_EQ(form.Item("M_Search")->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
  // The item was registered twice, so the first release leaves one use and returns 1; the second
  // leaves none and returns 0.
  EXPECT_EQ(commands.ReleaseMenuItemSlot(id), 1);
  EXPECT_EQ(commands.ReleaseMenuItemSlot(id), 0);
  commands.UnregisterItem(owner, zeta);
  EXPECT_FALSE(functions->menuAction()->isVisible());
  commands.UnregisterItem(owner, tail);
  EXPECT_EQ(form.State().MenuFunctionsTag, 0);
  // The form lets go of the root before it is deleted, so it is not left with a dangling pointer
  // when it is destroyed itself.
  MainFormState(form).SchemeRoot = nullptr;
  delete root;
  commands.Clear();
}

TEST_F(MainMenuCommands, FunctionItemsAreFoundByTheirFunctionAndGoWithTheScheme) {
  TMainForm form;
  auto* root = new TMacroBlock(nullptr, "", false);
  auto* owner = new TMenuOwnerBlock(root, "M");
  MainFormState(form).SchemeRoot = root;
  TModelMenuCommands& commands = ModelMenuCommands();
  ASSERT_TRUE(commands.RegisterMainItem(owner, "Plain", 0, 0, 0, 1, 2));
  const int32_t first = commands.RegisterFuncCallItem("Zulu", 0, 0, 0, 51, 0);
  const int32_t second = commands.RegisterFuncCallItem("Bravo", 0, 0, 0, 52, 0);
  ASSERT_EQ(second, first + 1);

  // In the menu list the items stand in caption order; among the
  // registered ones by id. A plain item is never a function's.
  struct TCase {
    bool inMenuList;
    int32_t function;
    const char* caption;  // null: none
    int32_t position;
  };
  // In the menu list the order is Bravo, Plain, Zulu, counted from 1, so Bravo is at 1 and Zulu at
  // 3. Among the registered items the position is the id. Function 0 must not match Plain, which
  // has no function.
  const TCase cases[] = {
      {true, 52, "Bravo", 1},    {true, 51, "Zulu", 3},    {false, 51, "Zulu", first},
      {false, 52, "Bravo", second}, {true, 0, nullptr, 0}, {false, 53, nullptr, 0},
  };
  for (const TCase& c : cases) {
    // Starts at -1, so the 0 expected for an item not found must have been written by the call.
    int32_t position = -1;
    TSysMenuBlockItem* item =
        form.ModelMenu().FindMenuItemByKey(c.inMenuList, c.function, position);
    EXPECT_EQ(item ? item->Caption : std::string("(none)"), c.caption ? c.caption : "(none)")
        << c.inMenuList << " " << c.function;
    EXPECT_EQ(position, c.position) << c.inMenuList << " " << c.function;
  }

  // Closing the scheme deletes the function-call items and builds the
  // menus without them.
  form.Scheme().Document.UnloadScheme(0, true);
  EXPECT_TRUE(commands.FuncCallItems().empty());
  QMenu* functions = form.Menu("M_RegBlockFunctions");
  EXPECT_EQ(ActionNamed(functions, "Zulu"), nullptr);
  EXPECT_EQ(ActionNamed(functions, "Bravo"), nullptr);
  EXPECT_NE(ActionNamed(functions, "Plain"), nullptr);
  int32_t position = -1;
  EXPECT_EQ(form.ModelMenu().FindMenuItemByKey(false, 51, position), nullptr);
  EXPECT_EQ(position, 0);
  MainFormState(form).SchemeRoot = nullptr;
  delete root;
  commands.Clear();
}

TEST_F(MainMenuCommands, OpeningTheSystemMenuTellsTheModelsAndRefreshesFunctionItems) {
  TMainForm form;
  TRecordingModelGate gate;
  TModelScript script;
  auto* root = new TMacroBlock(nullptr, "", false);
  auto* asker = new TMenuOwnerBlock(root, "A");
  auto* quiet = new TMenuOwnerBlock(root, "B");
  for (TBlock* block : {static_cast<TBlock*>(root), static_cast<TBlock*>(asker),
                        static_cast<TBlock*>(quiet)})
    AttachFakeModel(*block);
  // The answer below captures this variable by reference, so changing it later changes what the
  // fake model replies.
  bool serves = true;
  // Model A answers 1 only to the support question, only for function 77 and only while serves is
  // true; everything else gets 0.
  script.Answers["A"] = [&serves](int32_t mode, void* record) -> int32_t {
    return mode == ZPX_BFM_CHECKFUNCSUPPORT && serves && *static_cast<int32_t*>(record) == 77;
  };
  MainFormState(form).SchemeRoot = root;

  TModelMenuCommands& commands = ModelMenuCommands();
  // Two items of one block ask for the notice: the block hears it once.
  ASSERT_TRUE(commands.RegisterMainItem(asker, "One", smfMenuOpenNotice, 0, 0, 1, 0));
  ASSERT_TRUE(
      commands.RegisterMainItem(asker, "Two", smfMenuOpenNotice | smfSystemMenu, 0, 0, 2, 0));
  ASSERT_TRUE(commands.RegisterMainItem(quiet, "Three", 0, 0, 0, 3, 0));
  const int32_t id = commands.RegisterFuncCallItem("Call", smfSystemMenu, 0, 0, 77, 0);
  QMenu* system = form.Menu("M_System1");
  QAction* call = ActionNamed(system, "Call");
  ASSERT_NE(call, nullptr);
  EXPECT_TRUE(call->isVisible());

  // The earlier calls are forgotten first, so the counts cover one opening. Popup returns at once,
  // unlike a blocking menu, and opening is what sends the notices.
  const auto open = [&] {
    script.Calls.clear();
    system->popup(QPoint(0, 0));
    system->hide();
  };
  serves = false;  // the serving block no longer offers the function
  open();
  const auto notices = [&](const char* name) {
    const std::vector<int32_t> modes = script.ModesOf(name);
    return std::count(modes.begin(), modes.end(), ZPX_BFM_MENUOPENING);
  };
  // A registered two items with the notice flag and still gets one notice; B's item lacks the
  // flag, so B gets none.
  EXPECT_EQ(notices("A"), 1);
  EXPECT_EQ(notices("B"), 0);
  ASSERT_FALSE(script.ModesOf("A").empty());
  EXPECT_EQ(script.ModesOf("A").front(), ZPX_BFM_MENUOPENING);  // before the refresh
  EXPECT_FALSE(call->isVisible());

  serves = true;
  open();
  EXPECT_TRUE(call->isVisible());

  // Released, the item leaves the menu the window rebuilds, which the next
  // opening walks.
  const TSysMenuBlockItem* released = commands.FuncCallItem(id);
  // This item was registered once, so the first release already returns 0 and removes it.
  EXPECT_EQ(commands.ReleaseMenuItemSlot(id), 0);
  const std::vector<TSysMenuBlockItem*>& shown = MainFormState(form).MenuFunctions;
  // The list that the next opening walks must not keep the released item, since it would then
  // reach an object that is gone.
  EXPECT_EQ(std::find(shown.begin(), shown.end(), released), shown.end());
  open();
  EXPECT_EQ(notices("A"), 1);
  MainFormState(form).SchemeRoot = nullptr;
  delete root;
  commands.Clear();
}

namespace {

// Every caption the window takes, in order.
class TCaptionLog : public QObject {
 public:
  // Watches the window from outside through an event filter. Qt drops the filter when this object
  // is destroyed, so the log may go before the window does.
  explicit TCaptionLog(QWidget* window) { window->installEventFilter(this); }
  QStringList Captions;

 protected:
  // Qt sends the event after the new title is set, so reading the title here gives the new one.
  // Returning false lets the window handle the event as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowTitleChange)
      Captions << static_cast<QWidget*>(watched)->windowTitle();
    return false;
  }
};

// Keeps only the digits of captions that carry a percentage; a caption such as the opening one,
// with dots instead of a number, is skipped.
QStringList SavingPercents(const QStringList& captions) {
  QStringList percents;
  const QRegularExpression percent(QStringLiteral("Сохранение: (\\d+)%"));
  for (const QString& caption : captions) {
    const QRegularExpressionMatch match = percent.match(caption);
    if (match.hasMatch()) percents << match.captured(1);
  }
  return percents;
}

}  // namespace

TEST_F(MainMenuCommands, SavingProgressMovesTheCaptionInFivePercentSteps) {
  TMainForm form;
  TCaptionLog log(&form);
  form.StartProgress(7);
  for (int i = 0; i < 7; ++i) form.StepProgress();
  // Each share is cut down to a multiple of 5. Of 7 steps the first is 14.3 percent, shown as 10,
  // the second 28.6, shown as 25, and the seventh exactly 100.
  EXPECT_EQ(SavingPercents(log.Captions),
            (QStringList{"10", "25", "40", "55", "70", "85", "100"}));
  // One step more than announced: the count goes on to 8, but the caption stays at 100 and is not
  // set again.
  form.StepProgress();
  EXPECT_EQ(form.State().ProgressCount, 8);
  EXPECT_EQ(SavingPercents(log.Captions).size(), 7);
  EXPECT_TRUE(form.windowTitle().contains(QStringLiteral("100%")));
  // Switched off, the count goes on and the caption stays.
  form.StartProgress(2);
  MainFormState(form).ShowProgress = false;
  form.StepProgress();
  // Starting anew has put the count back from 8 to 0, so this single step makes it 1.
  EXPECT_EQ(form.State().ProgressCount, 1);
  EXPECT_EQ(SavingPercents(log.Captions).size(), 7);
  MainFormState(form).ShowProgress = true;
  // Without a scheme a counted save has nothing to count.
  form.StartProgress(-1);
  // A total of -1 asks for the blocks to be counted; with no root there are none, so the total is
  // 0.
  EXPECT_EQ(form.State().ProgressTotal, 0);
}

TEST_F(MainMenuCommands, SavingTheSchemeShowsItsProgressAndEndsWithThePlainCaption) {
  QTemporaryDir dir;
  TMainForm form;
  form.FileCommands().NewScheme(false, 0);
  // The parent given to the constructor takes the new block in, so the pointer need not be kept.
  for (const char* name : {"A", "B", "C", "D"})
    new TMacroBlock(form.State().SchemeRoot, name, false);
  TCaptionLog log(&form);
  ASSERT_TRUE(form.Scheme().Document.SaveAs(false, dir.filePath("s.zpx"), false));
  ASSERT_FALSE(log.Captions.isEmpty());
  EXPECT_TRUE(log.Captions.first().contains(QStringLiteral("Сохранение...")))
      << log.Captions.first().toStdString();
  // Four subsystems make four steps of 25 percent, so each of them moves the caption.
  EXPECT_EQ(SavingPercents(log.Captions), (QStringList{"25", "50", "75", "100"}));
  EXPECT_FALSE(form.windowTitle().contains(QStringLiteral("Сохранение")));
  // Writing a copy of blocks afterwards counts nothing of the save.
  EXPECT_EQ(form.State().ProgressTotal, 0);
}

TEST_F(MainMenuCommands, CompileSaysWhenNothingNeedsItRebuildNever) {
  TMainForm form;
  form.FileCommands().NewScheme(false, 0);
  // A new scheme has no model waiting to be compiled, so the command answers with a box.
  // Rebuilding is asked for explicitly and must leave the number of boxes at one.
  form.M_CompileModelsClick();
  ASSERT_EQ(ShownBoxes().size(), 1u);
  EXPECT_EQ(ShownBoxes()[0],
            QStringLiteral("Все модели блоков скомпилированы, повторная компиляция не требуется"));
  form.M_RebuildModelsClick();
  EXPECT_EQ(ShownBoxes().size(), 1u);
}

TEST_F(MainMenuCommands, ShowBlockByFullNameOpensTheWindowOfTheBlocksSubsystem) {
  TMainForm form;
  InstallSchemeWindowHosts();
  auto* root = new TMacroBlock(nullptr, "", false);
  root->FieldWidth = 400;
  root->FieldHeight = 300;
  auto* inner = new TMacroBlock(root, "S", false);
  inner->FieldWidth = 400;
  inner->FieldHeight = 300;
  new TMenuOwnerBlock(inner, "B");
  MainFormState(form).SchemeRoot = root;
  // The root itself and a missing block show nothing.
  form.ShowBlockByFullName("");
  form.ShowBlockByFullName(":S:Missing");
  EXPECT_EQ(root->Window, nullptr);
  EXPECT_EQ(inner->Window, nullptr);
  form.ShowBlockByFullName(":S:B");
  QCoreApplication::processEvents();
  // The window that opens is that of the subsystem holding the block; the levels above it stay
  // closed.
  EXPECT_NE(inner->Window, nullptr);
  EXPECT_EQ(root->Window, nullptr);
  MainFormState(form).SchemeRoot = nullptr;
  // The window shows the subsystem, so it is deleted before the blocks are.
  delete inner->Window;
  delete root;
  InstallSubsystemWindowHooks(nullptr);
}

// Refreshing every window after a global change also refills the layer
// window for the active scheme window.
TEST_F(MainMenuCommands, RefreshingAllWindowsRefillsTheLayerWindow) {
  // The layer window depends on this option. The fixture's destructor puts the saved options back.
  ProgramOptions.EnableLayerEdit = true;
  TMainForm form;
  InstallSchemeWindowHosts();
  auto* root = new TMacroBlock(nullptr, "", false);
  root->FieldWidth = 400;
  root->FieldHeight = 300;
  MainFormState(form).SchemeRoot = root;
  root->ShowWindow();
  QCoreApplication::processEvents();
  ASSERT_NE(root->Window, nullptr);
  form.ShowLayerEditor();
  ASSERT_NE(form.State().LayerForm, nullptr);
  ASSERT_TRUE(form.State().LayerForm->isVisible());
  QComboBox* windows = form.State().LayerForm->CB_OpenSysWindowsList;
  const int listed = windows->count();
  ASSERT_EQ(listed, 1);
  // An entry left over from before the change.
  windows->addItem(QStringLiteral("stale"));
  form.RefreshAllWindows(true, 0);
  EXPECT_EQ(windows->findText(QStringLiteral("stale")), -1);
  // The count is the same as before the planting, so the refill has neither lost the real window
  // nor listed it twice.
  EXPECT_EQ(windows->count(), listed);
  form.State().LayerForm->close();
  MainFormState(form).SchemeRoot = nullptr;
  delete root->Window;
  delete root;
  InstallSubsystemWindowHooks(nullptr);
}

// "Поиск..." finds a block, "Показать" opens its subsystem's window, and
// the search comes back with its results until it is left.
TEST_F(MainMenuCommands, SearchShowsTheFoundBlockAndComesBack) {
  TMainForm form;
  InstallSchemeWindowHosts();
  auto* root = new TMacroBlock(nullptr, "", false);
  root->FieldWidth = 400;
  root->FieldHeight = 300;
  auto* inner = new TMacroBlock(root, "S", false);
  inner->FieldWidth = 400;
  inner->FieldHeight = 300;
  new TMenuOwnerBlock(inner, "Pump");
  MainFormState(form).SchemeRoot = root;
  int shown = 0;
  // Kept in a named function object because it schedules itself again. It runs twice, each time
  // inside the search dialog's event loop, and shown tells the two visits apart.
  std::function<void()> step = [&] {
    auto* dialog = dynamic_cast<TSearchForm*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    ++shown;
    if (shown == 1) {
      // Two lower-case letters are enough to find Pump: the search takes part of a name and
      // ignores case.
      dialog->ComboBox1->setEditText(QStringLiteral("pu"));
      dialog->SearchButton->click();
      ASSERT_EQ(dialog->ResultsListBox->count(), 1);
      // The second visit is scheduled before the click, since the click leaves the dialog and the
      // search comes back within the same command call.
      QTimer::singleShot(0, step);
      dialog->ShowButton->click();
    } else {
      EXPECT_NE(inner->Window, nullptr) << "the block's window opened in between";
      // The result is still listed without a new search, so the dialog has kept its state between
      // the two visits.
      EXPECT_EQ(dialog->ResultsListBox->count(), 1);
      dialog->ExitButton->click();
    }
  };
  QTimer::singleShot(0, step);
  form.M_SearchClick();
  EXPECT_EQ(shown, 2);
  EXPECT_NE(inner->Window, nullptr);
  MainFormState(form).SchemeRoot = nullptr;
  delete inner->Window;
  delete root;
  InstallSubsystemWindowHooks(nullptr);
}

// Minimising the root subsystem's window while the main window is hidden
// records the window to bring back when the program is restored.
TEST_F(MainMenuCommands, MinimisingFromTheRootWindowRecordsTheWindowToRestore) {
  TMainForm form;
  std::vector<std::unique_ptr<QWidget>> windows;
  for (const char* caption : {"W1", "W2"}) {
    windows.push_back(std::make_unique<QWidget>());
    // The address of a plain widget serves as the window's handle. The widgets are held by the
    // vector until the end of the test, so the handles stay valid.
    ASSERT_TRUE(form.WindowCommands().RegisterWindow(
        nullptr, reinterpret_cast<uintptr_t>(windows.back().get()), nullptr, caption));
  }
  // Activating the second window makes index 1 the one to restore. Nothing is recorded yet, which
  // the -1 below shows, until the program is minimised.
  form.WindowCommands().RegWinActivated(reinterpret_cast<uintptr_t>(windows[1].get()));
  EXPECT_EQ(form.State().PreviousWindowIndex, -1);
  form.show();
  // Waits until the window is really on the screen, so that the minimising that follows starts
  // from a shown window.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  SysWinShellHost().MinimizeApplicationFromRoot();
  EXPECT_TRUE(form.isMinimized());
  EXPECT_EQ(form.State().PreviousWindowIndex, 1);
  // Minimised on its own, the main window forgets the window to restore.
  form.showNormal();
  form.WindowCommands().RegWinActivated(reinterpret_cast<uintptr_t>(windows[1].get()));
  // Set by hand to a valid index, so the -1 at the end must come from the main window's own
  // minimising.
  MainFormState(form).PreviousWindowIndex = 1;
  form.showMinimized();
  EXPECT_EQ(form.State().PreviousWindowIndex, -1);
}

#ifdef ZPX_WV3_LIBRARY
// The descriptions the Wv3 library ships beside the program put its tool
// modules in a "Wv3" submenu of the Service menu, and a click on an item
// calls the library's module.
TEST_F(MainMenuCommands, Wv3ToolModulesStandInTheirSubmenuAndAClickCallsTheModule) {
  QTemporaryDir program, settings;
  const QString programPath = program.path() + u'/';
  const QString shipped = QStringLiteral(ZPX_SOURCE_DIR "/models/wv3/extensions/");
  ASSERT_TRUE(QDir().mkpath(programPath + "Extensions"));
  ASSERT_TRUE(QDir().mkpath(programPath + "Dll"));
  for (const QString& name : QDir(shipped).entryList({"*.ext"}))
    ASSERT_TRUE(QFile::copy(shipped + name, programPath + "Extensions/" + name));
  // The built library is linked into the temporary Dll folder under the name Wv3.so rather than
  // copied.
  ASSERT_TRUE(QFile::link(QStringLiteral(ZPX_WV3_LIBRARY), programPath + "Dll/Wv3.so"));
  const TDualString savedProgram = ProgramFolderPath;
  const TDualString savedSettings = SettingsFolderPath;
  const TDualString savedLanguage = CurrentInterfaceLanguage;
  ProgramFolderPath.SetUnicode(programPath);
  SettingsFolderPath.SetUnicode(settings.path() + u'/');
  // The program folder has been changed, so the folders worked out from it are updated before the
  // form reads them. The same call is needed after the old paths are put back.
  UpdateProgramFolders();
  const QStringList items = {
      "Переключить автокомпилируемые модели схемы на универсальный модуль",
      "Обновить полуавтокомпилируемые модели схемы",
      "Обновить полуавтокомпилируемые модели в папке...",
      "Обновить все полуавтокомпилируемые модели в папке...",
      "Обновить все полуавтокомпилируемые модели схемы",
      "Симуляция нажатий"};
  CurrentInterfaceLanguage.SetUtf8("");
  {
    TMainForm form;
    QMenu* service = form.Menu("M_Service");
    QMenu* wv3 = SubmenuNamed(service, "Wv3");
    ASSERT_NE(wv3, nullptr) << MenuCaptions(service).join(" ; ").toStdString();
    QStringList shown = MenuCaptions(wv3);
    // Both lists are sorted, so this test checks which items are there and leaves their order
    // open.
    shown.sort();
    QStringList expected = items;
    expected.sort();
    EXPECT_EQ(shown, expected);
    // No scheme is loaded: the scheme's updater says so in a box of its own.
    ShownBoxes().clear();
    // The menus are really opened, because the click is made with the mouse on the item's place
    // and needs it laid out on the screen.
    service->popup(QPoint(0, 0));
    wv3->popup(QPoint(0, 0));
    ReleaseOnMenuItem(wv3, ActionNamed(wv3, "Обновить полуавтокомпилируемые модели схемы"));
    wv3->hide();
    service->hide();
    QApplication::processEvents();
    // The recorder answers the module's box, so the click returns; a single box shows that the
    // module was called once.
    ASSERT_EQ(ShownBoxes().size(), 1u);
    EXPECT_EQ(ShownBoxes()[0].toStdString(), "Обновить модели можно только в загруженной с диска схеме");
  }
  CurrentInterfaceLanguage = savedLanguage;
  ProgramFolderPath = savedProgram;
  SettingsFolderPath = savedSettings;
  UpdateProgramFolders();
}

// "Расширения..." lists the shipped modules with their menu items, and its
// setup button asks the selected module about itself: the Wv3 module says
// what it does.
TEST_F(MainMenuCommands, TheExtensionsDialogsSetupButtonAsksTheModuleAboutItself) {
  QTemporaryDir program, settings;
  const QString programPath = program.path() + u'/';
  const QString shipped = QStringLiteral(ZPX_SOURCE_DIR "/models/wv3/extensions/");
  ASSERT_TRUE(QDir().mkpath(programPath + "Extensions"));
  ASSERT_TRUE(QDir().mkpath(programPath + "Dll"));
  ASSERT_TRUE(QFile::copy(shipped + "UpdateACModels.ext", programPath + "Extensions/UpdateACModels.ext"));
  ASSERT_TRUE(QFile::link(QStringLiteral(ZPX_WV3_LIBRARY), programPath + "Dll/Wv3.so"));
  const TDualString savedProgram = ProgramFolderPath;
  const TDualString savedSettings = SettingsFolderPath;
  const TDualString savedLanguage = CurrentInterfaceLanguage;
  ProgramFolderPath.SetUnicode(programPath);
  SettingsFolderPath.SetUnicode(settings.path() + u'/');
  UpdateProgramFolders();
  CurrentInterfaceLanguage.SetUtf8("");
  {
    TMainForm form;
    ShownBoxes().clear();
    bool seen = false;
    QTimer::singleShot(0, [&seen] {
      auto* dialog = dynamic_cast<TAutoCompSetupForm*>(QApplication::activeModalWidget());
      if (!dialog) return;
      seen = true;
      // Only one description was copied into the folder, so the list has one row, and that row is
      // the module the button asks.
      EXPECT_EQ(dialog->CheckListBox1->count(), 1);
      // The title from the description appears as the placeholder, with its menu path, and not as
      // text typed by the user.
      EXPECT_EQ(dialog->E_Title->placeholderText(),
                QStringLiteral("Wv3|Обновить полуавтокомпилируемые модели схемы"));
      EXPECT_TRUE(dialog->B_Properties->isEnabled());
      // The module's answer comes as a box that the recorder takes, so the dialog can be rejected
      // straight after the click.
      dialog->B_Properties->click();
      dialog->reject();
    });
    form.Item("M_Tools")->trigger();
    EXPECT_TRUE(seen);
    ASSERT_EQ(ShownBoxes().size(), 1u);
    EXPECT_EQ(ShownBoxes()[0].toStdString(),
              "Этот служебный модуль позволяет обновить все полуавтокомпилируемые модели в "
              "загруженной схеме");
  }
  CurrentInterfaceLanguage = savedLanguage;
  ProgramFolderPath = savedProgram;
  SettingsFolderPath = savedSettings;
  UpdateProgramFolders();
}
#endif

// The pictures the trees and check lists name stand in the main window's
// variable image list, each its own; a hint parameter of a connection shows
// the hint picture at the right end of its row, a plain one none.
TEST(MainImageLists, TreesAndListsFindTheirPicturesInTheMainWindowsList) {
  TMainForm form;
  const int32_t named[] = {7, 8, 9, 10, 12, 13, 14, 19, 37, 38, 65, 66, 67};
  std::vector<QImage> pictures;
  for (const int32_t index : named) {
    const QPixmap picture = VarTreeImage(index);
    ASSERT_FALSE(picture.isNull()) << index;
    EXPECT_EQ(picture.size(), QSize(16, 16)) << index;
    pictures.push_back(picture.toImage().convertToFormat(QImage::Format_ARGB32));
    // Compares the newest picture with all earlier ones and leaves out itself. Adding 1 on the
    // left avoids subtracting from an unsigned size.
    for (size_t before = 0; before + 1 < pictures.size(); ++before)
      EXPECT_NE(pictures[before], pictures.back()) << named[before] << " and " << index;
  }

  TConnectionExternalParams set;
  set.AddFromText("plain", 'I', nullptr, false, 0, "1");
  // Differs from the first parameter in the hint flag, the only thing that should give its row a
  // picture.
  set.AddFromText("shown", 'I', nullptr, false, cepHint, "2");
  TConnExtParamFrame frame(nullptr);
  frame.resize(300, 120);
  frame.LoadParams(set);
  ASSERT_EQ(frame.ListBox1->count(), 2);
  EXPECT_TRUE(frame.ListBox1->item(0)->icon().isNull());
  ASSERT_FALSE(frame.ListBox1->item(1)->icon().isNull());
  frame.show();
  QCoreApplication::processEvents();
  // The list is grabbed as an image because an icon that is set does not tell where the row draws
  // it.
  const QImage shot = frame.ListBox1->viewport()->grab().toImage();
  const QImage hint = VarTreeImage(38).toImage().convertToFormat(QImage::Format_ARGB32);
  const QRgb face = hint.pixel(8, 6);  // the bubble's face
  // Collects the columns of a row in which the hint's face colour occurs, from left to right. The
  // break counts a column once, and the first entry is the picture's left edge.
  auto faceColumns = [&](int row) {
    const QRect r = frame.ListBox1->visualItemRect(frame.ListBox1->item(row));
    std::vector<int> xs;
    for (int x = r.left(); x <= r.right(); ++x)
      for (int y = r.top(); y <= r.bottom(); ++y)
        if (shot.pixel(x, y) == face) {
          xs.push_back(x);
          break;
        }
    return std::pair{r, xs};
  };
  EXPECT_TRUE(faceColumns(0).second.empty()) << "a plain parameter shows no hint picture";
  const auto [rect, xs] = faceColumns(1);
  ASSERT_FALSE(xs.empty()) << "the hint parameter shows no hint picture";
  // The leftmost coloured column lies past the middle of the row, so the whole picture stands in
  // the right half.
  EXPECT_GT(xs.front(), rect.left() + rect.width() / 2) << "the hint picture stands at the row's right";
}

// A two-level check list draws a marked entry of which any may be chosen
// with the shared list's box and its own mark over it, a marked plain
// entry without that mark; a row without id shows picture 0 after its mark.
TEST(MainImageLists, TwoLevelListsDrawTheirMarksFromTheMainWindowsList) {
  TMainForm form;
  TTwoLevelCheckFrame frame;
  frame.resize(300, 150);
  frame.MarkRowsWithoutId = true;
  // Three rows with one difference each: row 0 is marked, of the second style and without id; row
  // 1 is marked but of the plain style; row 2 has the second style but no mark.
  const uint8_t styles[] = {TTwoLevelListItem::StyleCheck2, TTwoLevelListItem::StyleCheck,
                            TTwoLevelListItem::StyleCheck2};
  for (size_t i = 0; i < 3; ++i) {
    TTwoLevelListItem* entry = frame.Items().AddItem();
    entry->Text = "entry";
    entry->Style = styles[i];
    entry->Marked = i < 2;
    // Row 0 gets -1, which means no id; the others get 1 and 2.
    entry->Id = i == 0 ? -1 : int32_t(i);
  }
  frame.Refresh(false);
  frame.show();
  QCoreApplication::processEvents();
  const QImage shot = frame.DrawGrid1->viewport()->grab().toImage();
  // The face of the mark, and the ink of picture 0 (a green tick).
  const QRgb markFace = VarTreeImage(67).toImage().pixel(8, 8);
  const QRgb tickInk = qRgb(20, 150, 40);
  // Counts the pixels of a row close to the colour, in a strip from its left edge that includes
  // from and leaves out to. Each channel may differ by up to 7, which allows for blended edges.
  auto count = [&](int row, QRgb colour, int from, int to) {
    const QRect r = frame.DrawGrid1->visualRect(frame.DrawGrid1->model()->index(row, 0));
    int n = 0;
    for (int x = r.left() + from; x < r.left() + to; ++x)
      for (int y = r.top(); y <= r.bottom(); ++y) {
        const QRgb p = shot.pixel(x, y);
        n += qAbs(qRed(p) - qRed(colour)) < 8 && qAbs(qGreen(p) - qGreen(colour)) < 8 &&
                     qAbs(qBlue(p) - qBlue(colour)) < 8
                 ? 1
                 : 0;
      }
    return n;
  };
  // The mark takes 16 pixels. The tick is looked for in the 16 pixels that start 4 pixels after
  // it, so the two strips do not overlap.
  const int markLeft = frame.EntryMarkLeft(), markRight = markLeft + 16;
  EXPECT_GE(count(0, markFace, markLeft, markRight), 16) << "the marked entry of style 1";
  EXPECT_EQ(count(1, markFace, markLeft, markRight), 0) << "the marked entry of style 0";
  EXPECT_EQ(count(2, markFace, markLeft, markRight), 0) << "the unmarked entry of style 1";
  EXPECT_GT(count(0, tickInk, markRight + 4, markRight + 20), 0) << "the row without id";
  EXPECT_EQ(count(1, tickInk, markRight + 4, markRight + 20), 0) << "a row with its id";
}


// The main and the disabled image lists hold the pictures the tool bars
// name, as models draw them by their icon codes: the run button's picture
// at 23, greyed in the disabled list.
TEST(MainImageLists, TheMainListsHoldTheToolBarsPictures) {
  TMainForm form;
  // The lower word of these codes is 0: they are used to get the lists, 2 and 3, and the pictures
  // are then taken by index.
  const TStdImageList* main = form.GetImageListByCode(0x20000);
  const TStdImageList* disabled = form.GetImageListByCode(0x30000);
  ASSERT_NE(main, nullptr);
  ASSERT_NE(disabled, nullptr);
  for (const int32_t index : {4, 5, 14, 16, 18, 21, 22, 23, 24, 25, 26, 27, 28}) {
    // The size is asserted before the index is used, so a short list stops the test instead of
    // reading past its end.
    ASSERT_GT(main->Images.size(), size_t(index)) << index;
    EXPECT_FALSE(main->Images[size_t(index)].isNull()) << index;
  }
  ASSERT_GT(disabled->Images.size(), size_t(23));
  const QImage run = main->Images[23].toImage();
  // The button's icon is asked for at the picture's own size, so that scaling cannot make equal
  // pictures differ.
  EXPECT_EQ(run, form.Item("RunButton")->icon().pixmap(run.size()).toImage());
  EXPECT_NE(disabled->Images[23].toImage(), run) << "the disabled picture is greyed";
}
