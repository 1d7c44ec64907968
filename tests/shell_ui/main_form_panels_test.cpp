// The main window's dockable tool bars, the panels pop-up, registered
// sub-windows and their placement, and the undo commands of the tool bar.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editor/sys_undo_holder.h"
#include "editor/ui/control_bar.h"
#include "execution/ui/run_tool_bar_form.h"
#include "foundation/app_ini_file.h"
#include "foundation/interface_binary_file.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "shell/program_options.h"
#include "shell/program_settings.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_scheme.h"
#include "shell/ui/main_tool_bar_form.h"
#include "shell/ui/reg_window_placement.h"
#include "shell/ui/sub_form.h"
#include "menu_click.h"
#include "tests/shell/shell_test_files.h"

namespace {

// The settings text of one bar section, written by SaveSettings and read
// back into another placement.
struct TIniFixture : ::testing::Test {
  // A test gets its own temporary folder, and QTemporaryDir deletes it together with the ini file
  // when the fixture goes.
  QTemporaryDir dir;
  QString Path() const { return dir.filePath(QStringLiteral("Zpx.ini")); }
};

// One bar is saved and another loads the same section, once with a free width and once with a
// fixed one. The free bar takes the saved 300; the fixed one comes back floating too, but keeps
// the 120 it had before loading.
TEST_F(TIniFixture, AFloatingBarComesBackFloatingWithItsWidthUnlessFixed) {
  TMainForm form;
  for (bool fixed : {false, true}) {
    auto* bar = new QToolBar(form.ControlBar1);
    bar->addAction(QStringLiteral("x"));
    TMainToolBarForm saved(&form, bar, QStringLiteral("TestBar"));
    saved.Placement.FixedWidth = fixed;
    saved.Placement.SavedDocked = false;
    saved.Placement.SavedLeft = 40;
    saved.Placement.SavedTop = 50;
    saved.Placement.SavedWidth = 300;
    saved.RestorePlacement();
    ASSERT_TRUE(saved.Floating());
    if (!fixed) {
      EXPECT_EQ(bar->width(), 300);
    }
    {
      // Opening with WriteOnly creates the file, or truncates an old one, so SaveSettings starts
      // from an ini without sections. The inner scope ends this ini object before a second one
      // opens the same path.
      QFile empty(Path());
      empty.open(QIODevice::WriteOnly);
      empty.close();
      TAppIniFile ini;
      ini.OpenFile(Path(), false);
      saved.SaveSettings(ini);
      ASSERT_TRUE(ini.Close(true));
    }
    auto* other = new QToolBar(form.ControlBar1);
    other->addAction(QStringLiteral("y"));
    // A starting width other than 300 lets the last width check tell a loaded width from an
    // untouched one.
    other->resize(120, other->height());
    TMainToolBarForm loaded(&form, other, QStringLiteral("TestBar"));
    loaded.Placement.FixedWidth = fixed;
    TAppIniFile ini;
    ini.OpenFile(Path(), false);
    loaded.LoadSettings(ini, 11, 2);
    loaded.RestorePlacement();
    EXPECT_TRUE(loaded.Floating()) << fixed;
    EXPECT_TRUE(other->isWindow()) << fixed;
    EXPECT_EQ(other->width(), fixed ? 120 : 300) << fixed;
    ini.Close(false);
    // The second round uses the same path, so the first round's section must not be left for it to
    // read.
    QFile::remove(Path());
    // The bars are deleted while saved and loaded still exist, because those two go at the end of
    // the loop body. The destructor of TMainToolBarForm therefore runs here after its bar is gone.
    delete bar;
    delete other;
  }
}

TEST(MainFormPanelsTest, EveryBarNamesItsOwnSettingsSection) {
  TMainForm form;
  ASSERT_TRUE(form.State().GeneralToolbarForm && form.State().RunToolbarForm);
  EXPECT_EQ(form.State().GeneralToolbarForm->GetSettingsSection(),
            QStringLiteral("GeneralToolBar"));
  EXPECT_EQ(form.State().RunToolbarForm->GetSettingsSection(), QStringLiteral("RunToolBar"));
  // The block panel's form may be null, so its section is checked when it exists, while the other
  // two bars are required above.
  if (form.State().BlockPanelToolbarForm)
    EXPECT_EQ(form.State().BlockPanelToolbarForm->GetSettingsSection(),
              QStringLiteral("BlockPanel"));
}

TEST(MainFormPanelsTest, ADockedHiddenBarStaysHiddenAfterRestoreDocking) {
  TMainForm form;
  TMainToolBarForm& run = *form.State().RunToolbarForm;
  // The Placement fields stand in for loaded settings. They have to be filled before
  // RestorePlacement, which acts on them.
  run.Placement.SavedDocked = true;
  run.Placement.SavedVisible = false;
  run.Placement.SavedLeft = 11;
  run.Placement.SavedTop = 33;
  run.RestorePlacement();
  EXPECT_FALSE(run.Floating());
  EXPECT_EQ(form.RunToolbar->parentWidget(), form.ControlBar1);
  // isHidden tells the bar's own state. isVisible would also be false for a shown bar whose parent
  // window is not on screen, so it could not tell the two cases apart.
  EXPECT_TRUE(form.RunToolbar->isHidden());
  // Docking again must not show the bar as a side effect: the hidden state belongs to the
  // placement, not to the docking.
  run.RestoreDocking();
  EXPECT_TRUE(form.RunToolbar->isHidden());
  // Back to the default place: docked and shown.
  run.DockAtDefault();
  EXPECT_FALSE(form.RunToolbar->isHidden());
}

TEST(MainFormPanelsTest, ClosingAFloatingBarUnchecksItsMenuItem) {
  TMainForm form;
  TGeneralToolbarForm& general = *form.State().GeneralToolbarForm;
  general.Placement.SavedDocked = false;
  general.Placement.SavedVisible = true;
  general.RestorePlacement();
  // The check mark is brought up to date by hand here, so that it starts out checked. There is no
  // such call after close() below, so closing the bar must itself clear the mark.
  form.Panels().UpdatePanelChecks();
  ASSERT_TRUE(general.Floating());
  ASSERT_TRUE(form.Item("M_GeneralButtons")->isChecked());
  form.GeneralToolbar->close();
  EXPECT_FALSE(form.Item("M_GeneralButtons")->isChecked());
  EXPECT_FALSE(general.Shown());
}

TEST(MainFormPanelsTest, OptionsThatHideTheRunInterfaceKeepTheRunBarHidden) {
  // ProgramOptions is shared by the whole process, so it is copied here and put back at the end.
  // The form lives in an inner scope: it is built after the change and destroyed before the old
  // options return.
  const TProgramOptions saved = ProgramOptions;
  ProgramOptions.RunInterface = false;
  {
    TMainForm form;
    EXPECT_FALSE(form.State().RunToolbarForm->Placement.PlacementRestored);
    // Arranging the bars shows the general bar but must pass over the run bar, whose placement was
    // not restored at construction.
    form.Panels().ArrangeToolBars();
    EXPECT_TRUE(form.RunToolbar->isHidden());
    EXPECT_FALSE(form.Item("M_RunButtons")->isChecked());
    EXPECT_FALSE(form.GeneralToolbar->isHidden());
  }
  ProgramOptions = saved;
}

TEST(MainFormPanelsTest, PanelItemsToggleTheirBarsAndItsCheckMark) {
  TMainForm form;
  form.Panels().ArrangeToolBars();
  // Pointers to members let the table name the bars without being tied to one form; form.*c.Bar
  // picks the actual bar in the loop.
  const struct {
    const char* Item;
    QToolBar* TMainForm::*Bar;
  } cases[] = {{"M_GeneralButtons", &TMainForm::GeneralToolbar},
               {"M_RunButtons", &TMainForm::RunToolbar}};
  for (const auto& c : cases) {
    QToolBar* bar = form.*c.Bar;
    // The first click is expected to hide the bar, which holds only if it starts out shown. The
    // second click then has to bring back both the bar and the check mark.
    ASSERT_FALSE(bar->isHidden()) << c.Item;
    ClickMenuItem(form.Menu("M_Panels"), form.Item(c.Item));
    EXPECT_TRUE(bar->isHidden()) << c.Item;
    EXPECT_FALSE(form.Item(c.Item)->isChecked()) << c.Item;
    ClickMenuItem(form.Menu("M_Panels"), form.Item(c.Item));
    EXPECT_FALSE(bar->isHidden()) << c.Item;
    EXPECT_TRUE(form.Item(c.Item)->isChecked()) << c.Item;
  }
}

TEST(MainFormPanelsTest, ThePopupOfTheControlBarShowsTheBarsAndNoBlockItems) {
  TMainForm form;
  form.Panels().ArrangeToolBars();
  // With one bar hidden the two check marks in the pop-up must differ, so marks that are merely
  // all set or all clear would fail.
  form.State().RunToolbarForm->SetToolbarVisible(false);
  const QPoint at(form.ControlBar1->width() - 2, 2);
  QContextMenuEvent click(QContextMenuEvent::Mouse, at, form.ControlBar1->mapToGlobal(at));
  // sendEvent delivers the click at once and returns after it is handled. The menu must therefore
  // open without waiting for a choice, or the test would stop here.
  QApplication::sendEvent(form.ControlBar1, &click);
  EXPECT_TRUE(form.State().PanelPopupMenu->isVisible());
  EXPECT_TRUE(form.Item("M_GeneralButtons1")->isChecked());
  EXPECT_FALSE(form.Item("M_RunButtons1")->isChecked());
  for (const char* hidden :
       {"M_BlockPanelLibrary", "M_BlockPanelConfigs1", "M_BlockPanelBlockHelp", "M_Example"})
    EXPECT_FALSE(form.Item(hidden)->isVisible()) << hidden;
  // The pop-up's twin of a panel item does what the menu's does.
  form.State().PanelPopupMenu->hide();
  // The run bar was hidden above, so this click has to show it again.
  ClickMenuItem(form.State().PanelPopupMenu, form.Item("M_RunButtons1"));
  EXPECT_FALSE(form.RunToolbar->isHidden());
}

// The control bar is 400 wide and the run bar is placed at 390, so a bar wider than 10 sticks out
// on the right. It must move to x 0 one row down, while the general bar stays at (11, 0).
TEST(MainFormPanelsTest, ABarBeyondTheRightEndStartsANewRow) {
  TMainForm form;
  form.Panels().ArrangeToolBars();
  form.ControlBar1->resize(400, form.ControlBar1->height());
  form.ControlBar1->PlaceBar(form.RunToolbar, 390, 0);
  form.ControlBar1->PlaceBar(form.GeneralToolbar, 11, 0);
  // Releasing the mouse on the control bar puts the bars in order.
  const QPointF at(5, 5);
  // The button that was let go is the left one, but the set of buttons still held is empty, as in
  // a real release.
  QMouseEvent release(QEvent::MouseButtonRelease, at, form.ControlBar1->mapToGlobal(at),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(form.ControlBar1, &release);
  EXPECT_EQ(form.RunToolbar->x(), 0);
  EXPECT_EQ(form.RunToolbar->y(), form.ControlBar1->RowSize());
  EXPECT_EQ(form.GeneralToolbar->pos(), QPoint(11, 0));
}

// At start the bars come back in the order of their saved places (by
// rows, then from the left), at those places, and the general and the run
// bar as wide as the wider of them needs.
TEST(MainFormPanelsTest, AtStartTheBarsComeInTheOrderOfTheirPlacesEquallyWide) {
  // The settings folder has to be in place, with its ini file written, before the form is built.
  // Declared first, it also outlives the form.
  TTestSettingsFolder settings;
  {
    QFile ini(QDir(settings.Path()).filePath(QStringLiteral("Zpx.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The general bar comes first in the file but has the lower place, 33 against 2. Left is 11
    // for both, so the row alone decides that the run bar comes first.
    ini.write("[GeneralToolBar]\nLeft=11\nTop=33\nDocked=1\nVisible=1\n"
              "[RunToolBar]\nLeft=11\nTop=2\nDocked=1\nVisible=1\n");
  }
  TMainForm form;
  // Neither bar has yet been fitted to the other; the run bar's row is
  // 185 wide at least.
  QToolBar* runRow = RunToolBarForm->ToolBar1;
  ASSERT_EQ(RunToolBarForm, form.RunToolbar);
  // Both bars should end up as wide as the largest of the three values. With hints of 150 and 170
  // the minimum of 185 would win; with a hint of 240 both bars would become 240 wide.
  const int32_t needed =
      std::max({form.GeneralToolbar->sizeHint().width(), runRow->sizeHint().width(),
                int32_t(TRunToolBarForm::kDefaultBarWidth)});
  // The widths must differ at this point, otherwise finding them equal later would not show that
  // the bars were fitted to each other.
  ASSERT_NE(form.GeneralToolbar->width(), runRow->width());
  // No event loop runs in a test, so queued work has to be driven by hand. Several passes give a
  // turn to work that was itself queued by an earlier pass.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();  // the post-start actions
  ASSERT_GE(form.State().ToolBars.size(), 2u);
  EXPECT_EQ(form.State().ToolBars.front(), form.State().RunToolbarForm.get());
  EXPECT_EQ(form.State().ToolBars.back(), form.State().GeneralToolbarForm.get());
  // Saved tops are brought to whole rows: 2 becomes 0 and 33 becomes one RowSize(). The saved Left
  // of 11 is kept as it is.
  EXPECT_EQ(form.RunToolbar->pos(), QPoint(11, 0));
  EXPECT_EQ(form.GeneralToolbar->pos(), QPoint(11, form.ControlBar1->RowSize()));
  EXPECT_EQ(form.GeneralToolbar->width(), needed);
  EXPECT_EQ(runRow->width(), needed);
  // The run bar's form is just its button row.
  EXPECT_EQ(form.RunToolbar->width(), needed);
  for (QToolBar* bar : {form.GeneralToolbar, form.RunToolbar}) {
    EXPECT_FALSE(bar->isHidden()) << bar->objectName().toStdString();
    EXPECT_EQ(bar->parentWidget(), form.ControlBar1) << bar->objectName().toStdString();
  }
  EXPECT_TRUE(form.Item("M_GeneralButtons")->isChecked());
  EXPECT_TRUE(form.Item("M_RunButtons")->isChecked());
}

// A sub-window that records what it hears of activations.
class TRecordingSubForm : public TSubForm {
 public:
  using TSubForm::TSubForm;
  // Handles are kept in the order they arrive, so comparing the whole vector also catches a notice
  // sent twice.
  void ActiveWindowChanged(uintptr_t handle) override { Heard.push_back(handle); }
  std::vector<uintptr_t> Heard;
};

// Follows two sub-windows through registration, one activation and the destruction of the first.
// The form is declared before them and so outlives both.
TEST(MainFormPanelsTest, SubFormsRegisterHearActivationsAndLeaveWhenTheyGo) {
  TMainForm form;
  auto first = std::make_unique<TRecordingSubForm>();
  first->setObjectName(QStringLiteral("LibForm1"));
  first->Kind = 2;
  auto second = std::make_unique<TRecordingSubForm>();
  EXPECT_EQ(second->WindowKind(), 0);
  EXPECT_EQ(second->GetConfigKey(), "SubForm");
  EXPECT_TRUE(first->RegisterSubWindow(nullptr, QStringLiteral("Library")));
  // Registering the same window twice is refused with false and adds no entry, which is why the
  // count below is 2 and not 3.
  EXPECT_FALSE(first->RegisterSubWindow(nullptr, QStringLiteral("Library")));
  EXPECT_TRUE(second->RegisterSubWindow(nullptr, QStringLiteral("Other")));
  ASSERT_EQ(form.State().Windows.Count(), 2);
  EXPECT_EQ(form.State().Windows.At(0).WindowKind(), 2);
  EXPECT_EQ(RegisteredWindowKey(form.State().Windows.At(0)), "LibForm1");
  EXPECT_EQ(form.WindowCommands().RegWindowItem(0)->text(), QStringLiteral("Library"));

  // Every registered window hears of the activation once, the activated one included, and both get
  // the handle of the first.
  first->SubWindowActivated();
  EXPECT_EQ(form.CurrentWindowIndex(), 0);
  EXPECT_EQ(first->Heard, std::vector<uintptr_t>{first->Handle()});
  EXPECT_EQ(second->Heard, std::vector<uintptr_t>{first->Handle()});

  // Destroying the window is enough to take it off the list; the test does not unregister it by
  // hand.
  first.reset();
  ASSERT_EQ(form.State().Windows.Count(), 1);
  EXPECT_EQ(form.State().Windows.At(0).Handle, second->Handle());
  // The menu item's data holds the index of its window. The second window has moved from 1 to 0,
  // so its item must be renumbered, or it would point past the end of the list.
  EXPECT_EQ(form.WindowCommands().RegWindowItem(0)->data().toInt(), 0);
}

TEST(MainFormPanelsTest, PlacementMovesAlwaysAndResizesOnlyWhatMayChangeSize) {
  TMainForm form;
  TSubForm sizeable;
  TSubForm fixedSize;
  fixedSize.setFixedSize(200, 100);
  for (TSubForm* window : {&sizeable, &fixedSize})
    ASSERT_TRUE(window->RegisterSubWindow(nullptr, QStringLiteral("W")));
  const struct {
    int32_t Index;
    QSize After;
    bool Resizable;
  } cases[] = {{0, QSize(320, 240), true}, {1, QSize(200, 100), false}};
  for (const auto& c : cases) {
    const TWinRegEntry& entry = form.State().Windows.At(c.Index);
    // The height comes before the width in this call: 240, 320 gives a window 320 wide and 240
    // high. The fixed window moves to (30, 40) as well but keeps its 200 by 100.
    SetRegWindowPlacement(entry, 30, 40, 240, 320);
    TRegWindowPlacement placement;
    ASSERT_TRUE(GetRegWindowPlacement(entry, placement));
    EXPECT_EQ(placement.Left, 30) << c.Index;
    EXPECT_EQ(placement.Top, 40) << c.Index;
    EXPECT_EQ(QSize(placement.Width, placement.Height), c.After) << c.Index;
    EXPECT_EQ(placement.Resizable, c.Resizable) << c.Index;
    EXPECT_FALSE(placement.Maximized);
  }
  // A size of 0 keeps the window's size.
  SetRegWindowPlacement(form.State().Windows.At(0), 5, 6, 0, 500);
  EXPECT_EQ(sizeable.size(), QSize(320, 240));
  TWinRegEntry none;
  TRegWindowPlacement placement;
  // An entry that belongs to no window gives false, so callers must check the result before using
  // the placement.
  EXPECT_FALSE(GetRegWindowPlacement(none, placement));
}

TEST(MainFormPanelsTest, AMaximisedWindowsPlaceReadAndSetAgainStaysWhereItWas) {
  TMainForm form;
  TSubForm window;
  ASSERT_TRUE(window.RegisterSubWindow(nullptr, QStringLiteral("W")));
  // setGeometry places the area inside the frame, while Left and Top of a placement are the corner
  // of the frame. Mixing the two up would shift the window by the frame's thickness on each read
  // and set, hence the three rounds.
  window.setGeometry(60, 80, 300, 200);
  window.show();
  const QPoint frameCorner = window.frameGeometry().topLeft();
  const TWinRegEntry& entry = form.State().Windows.At(0);
  for (int round = 0; round < 3; ++round) {
    window.showMaximized();
    TRegWindowPlacement placement;
    // While maximised, the placement must report the normal place and size, not those of the full
    // screen.
    ASSERT_TRUE(GetRegWindowPlacement(entry, placement));
    EXPECT_TRUE(placement.Maximized);
    EXPECT_EQ(QPoint(placement.Left, placement.Top), frameCorner) << round;
    EXPECT_EQ(QSize(placement.Width, placement.Height), QSize(300, 200)) << round;
    // Setting a placement also ends the maximised state. The height again goes before the width.
    SetRegWindowPlacement(entry, placement.Left, placement.Top, placement.Height, placement.Width);
    EXPECT_FALSE(window.isMaximized());
    EXPECT_EQ(window.geometry(), QRect(60, 80, 300, 200)) << round;
  }
}

TEST(MainFormPanelsTest, TheUndoButtonUndoesAStepWithARealClick) {
  const int32_t sizeBefore = ProgramSettings.UndoBufferSize;
  // The setting is changed before the form is built and ReadOptions is called after it; the end of
  // the test repeats the pair to put the old size back.
  ProgramSettings.UndoBufferSize = 10;
  TMainForm form;
  form.Scheme().ReadOptions();
  // The undo holder is shared by the process, so steps left by earlier work would otherwise be
  // undone in place of the one added here.
  SysUndoHolder().Clear();
  // One recorded step that counts how often it was undone.
  struct TCountingStep : TUndoOperation {
    int* Undone;
    explicit TCountingStep(int* undone) : Undone(undone) {}
    // Undo adds one and Redo takes one away, so 1 means undone and 0 means redone or untouched.
    void Undo(bool) override { ++*Undone; }
    void Redo(bool) override { --*Undone; }
  };
  int undone = 0;
  SysUndoHolder().Add(std::make_unique<TCountingStep>(&undone));
  // The button's enabled state follows the undo list only after this call, and a disabled button
  // would ignore the click.
  form.UpdateControls();
  auto* button = qobject_cast<QToolButton*>(
      form.GeneralToolbar->widgetForAction(form.Item("B_Undo")));
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isEnabled());
  // Press and release share a point inside the button, because Qt counts a click only when the
  // release falls on the button that was pressed.
  const QPointF at = QRectF(button->rect()).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(button, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(button, &release);
  EXPECT_EQ(undone, 1);
  // The menu item redoes it.
  form.UpdateControls();
  // Redo becomes available through the undo just made, so the controls are refreshed first.
  ClickMenuItem(form.Menu("M_System1"), form.Item("M_Redo1"));
  EXPECT_EQ(undone, 0);
  // The recorded step points at the local counter, so it must leave the shared holder before this
  // function returns.
  SysUndoHolder().Clear();
  ProgramSettings.UndoBufferSize = sizeBefore;
  form.Scheme().ReadOptions();
}

}  // namespace

namespace {

TEST(MainFormConstructionTest, StartMenuStatesFollowTheSettingsAndThePrograms) {
  const bool helperBefore = ProgramSettings.UTF8CodingHelper;
  for (bool helper : {false, true}) {
    // The setting goes in before the form is built, since the menu states are checked right after
    // construction with no refresh between.
    ProgramSettings.UTF8CodingHelper = helper;
    TMainForm form;
    EXPECT_EQ(form.Item("M_UTF8CCoding")->isVisible(), helper);
    EXPECT_FALSE(form.Item("M_ChangeLog")->isVisible());
    // The installer and the updater are one program: both items or none.
    EXPECT_EQ(form.Item("M_ZpxGet")->isVisible(), form.Item("M_CheckForUpdates")->isVisible());
  }
  ProgramSettings.UTF8CodingHelper = helperBefore;
}

}  // namespace

// The run bar's buttons by name, "|" for a separator.
static QStringList RunBarOrder(const QToolBar* bar) {
  QStringList order;
  for (QAction* action : bar->actions()) {
    const QWidget* button = bar->widgetForAction(action);
    // The separator test comes first, as a separator may have no name either. A button added as a
    // widget can have an unnamed action, and then the name of the button itself is used.
    order << (action->isSeparator()         ? QStringLiteral("|")
              : action->objectName().isEmpty() && button ? button->objectName()
                                                        : action->objectName());
  }
  return order;
}

TEST(MainFormPanelsTest, TheRunBarsOfferTheModesThenStartStepStopAndReset) {
  const QStringList expected = {"EditModeButton", "CalcModeButton", "|", "RunButton",
                                "StepButton",     "|",              "StopButton", "|",
                                "ResetButton"};
  TMainForm form;
  TRunToolBarForm runBar(nullptr);
  const struct {
    const char* Name;
    const QToolBar* Bar;
  } cases[] = {{"the main window's run bar", RunToolBarForm->ToolBar1},
               {"the run tool bar form", runBar.ToolBar1}};
  // The main window's run bar is the run tool bar form.
  ASSERT_EQ(RunToolBarForm, form.RunToolbar);
  for (const auto& c : cases) EXPECT_EQ(RunBarOrder(c.Bar), expected) << c.Name;
  // Floating, the main window's run bar is a window with the bar's caption.
  TMainToolBarForm& run = *form.State().RunToolbarForm;
  run.Placement.SavedDocked = false;
  run.Placement.SavedVisible = true;
  run.RestorePlacement();
  ASSERT_TRUE(run.Floating());
  ASSERT_TRUE(form.RunToolbar->isWindow());
  EXPECT_EQ(form.RunToolbar->windowTitle(), QStringLiteral("Расчет"));
  // The general bar likewise.
  TMainToolBarForm& general = *form.State().GeneralToolbarForm;
  general.Placement.SavedDocked = false;
  general.Placement.SavedVisible = true;
  general.RestorePlacement();
  ASSERT_TRUE(general.Floating());
  ASSERT_TRUE(form.GeneralToolbar->isWindow());
  EXPECT_EQ(form.GeneralToolbar->windowTitle(), QStringLiteral("Общие"));
}

// The run bar takes its caption and hints from the interface language;
// a hint the language file lacks keeps the built-in text. Each hint still
// names the shortcut of its menu item, the scheme windows' Start too.
TEST(MainFormPanelsTest, TheRunBarSpeaksTheInterfaceLanguage) {
  QTemporaryDir settings;
  ASSERT_TRUE(settings.isValid());
  // The folder and the language are process-wide, so both are kept here and restored before the
  // last form is built.
  const QString savedSettings = SettingsFolderPath.GetUnicode();
  const QString savedLanguage = CurrentInterfaceLanguage.GetUnicode();
  TInterfaceGroups groups;
  const auto put = [&](const char* object, int32_t kind, const char* text) {
    // Groups and objects are found or added, so repeated calls fill the same run bar group. The
    // general bar has a group of its own and is therefore written out separately below.
    TInterfaceObjectParam* p =
        groups.FindOrAddGroup("TRunToolBarForm")->FindOrAddObject(object)->AddParam();
    p->Kind = kind;
    p->SetText(text);
  };
  put("TRunToolBarForm", 1, "Run");
  TInterfaceObjectParam* generalCaption =
      groups.FindOrAddGroup("TGeneralToolbarForm")->FindOrAddObject("TGeneralToolbarForm")->AddParam();
  generalCaption->Kind = 1;
  generalCaption->SetText("General");
  put("EditModeButton", 3, "Editing mode");
  put("RunButton", 3, "Start");
  put("StepButton", 3, "One cycle");
  // Kind 1 is a caption and kind 3 a hint. The text given here must not turn up as a hint, so the
  // stop button keeps its built-in one.
  put("StopButton", 1, "not a hint");
  const QString folder = settings.path() + QStringLiteral("/Interface/Language/XX");
  QDir().mkpath(folder);
  ASSERT_TRUE(WriteInterfaceBinaryFile(groups, folder + QStringLiteral("/zpx.bin")));
  // The language file is looked up through these two values, so both must be set before the form
  // is built.
  SettingsFolderPath.SetUnicode(settings.path() + u'/');
  CurrentInterfaceLanguage.SetUtf8("XX");
  {
    TMainForm form;
    const struct {
      const char* Button;
      const char* Hint;
    } cases[] = {
        {"EditModeButton", "Editing mode (F2)"},
        {"RunButton", "Start (F9)"},
        {"StepButton", "One cycle (F8)"},
        {"StopButton", "Стоп (F7)"},
        {"ResetButton", "Сброс (Ctrl+F2)"},
    };
    for (const auto& c : cases) {
      EXPECT_EQ(form.Item(c.Button)->toolTip(), QString::fromUtf8(c.Hint)) << c.Button;
      EXPECT_EQ(form.ToolButtonHint(c.Button), QString::fromUtf8(c.Hint)) << c.Button;
    }
    EXPECT_EQ(form.RunToolbar->windowTitle(), QStringLiteral("Run"));
    EXPECT_EQ(form.GeneralToolbar->windowTitle(), QStringLiteral("General"));
    // The general bar is not the run bar's group.
    EXPECT_TRUE(form.Item("B_Save")->toolTip().startsWith(QStringLiteral("Сохранить")));
  }
  CurrentInterfaceLanguage.SetUnicode(savedLanguage);
  SettingsFolderPath.SetUnicode(savedSettings);
  // Without the file the built-in texts are back.
  TMainForm form;
  EXPECT_EQ(form.Item("RunButton")->toolTip(), QStringLiteral("Старт (F9)"));
  EXPECT_EQ(form.RunToolbar->windowTitle(), QStringLiteral("Расчет"));
  EXPECT_EQ(form.GeneralToolbar->windowTitle(), QStringLiteral("Общие"));
}
