// The scheme window's run control, scroll dragging, messages, keys, panels
// and refresh timer, driven with real mouse, key, wheel and window events.

#include <gtest/gtest.h>

#include "foundation/installed_slot.h"
#include "scheme/model_call_gate.h"
#include "scheme/subsystem_refresh_hooks.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <string>
#include <vector>

#include "../editor/editor_test_scheme.h"
#include "connections/bus.h"
#include "editor/scheme_window_host.h"
#include "editor/print_zone_editing.h"
#include "editor/sys_win_shell_host.h"
#include "editor/ui/control_bar.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "execution/calc_timers.h"
#include "foundation/debug_log.h"
#include "foundation/ui/custom_cursors.h"
#include "interface_texts/message_boxes.h"
#include "platform/window_messages.h"
#include "scheme/subsystem_window_hooks.h"
#include "tests/common/fake_model_call_gate.h"
#include "tests/common/fake_scheme_window_host.h"
#include "tests/common/sys_win_form_peer.h"
#include "tests/editor_ui/fake_sys_win_shell_host.h"

namespace {

// Sends the event straight to the widget and returns when it has been handled. As in Qt's own
// events, a release names its button but reports none as held, while presses and moves report the
// given button as held.
void SendCommandMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint at,
                      Qt::KeyboardModifiers modifiers = {}) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::MouseButtons()
                                                                   : Qt::MouseButtons(button);
  QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, modifiers);
  QApplication::sendEvent(w, &event);
}

// The click goes through the widget's normal event handling, so a disabled button does not react.
// Tests that want to get past the disabled state call the handler directly.
void ClickWidget(QWidget* w) {
  const QPoint centre(w->width() / 2, w->height() / 2);
  SendCommandMouse(w, QEvent::MouseButtonPress, Qt::LeftButton, centre);
  SendCommandMouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, centre);
}

// The key goes to the given widget whether or not it has the focus, so the tests do not depend on
// which window is active.
void SendKey(QWidget* w, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  QKeyEvent event(type, key, modifiers);
  QApplication::sendEvent(w, &event);
}

// Shows a root window with two blocks and replaces the engine, the main window, the shell and the
// message boxes by fakes. Tests set the fakes' fields, act on the window, and compare what the
// shell recorded with a list of texts.
class SysWinWindowCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    shell.HelpExists = true;
    shell.MenuItemClicked = true;
    // The hosts have to be in place before ShowWindow below, for it is through them that the
    // scheme gets a window.
    InstallSchemeWindowHosts();
    SetMessageBoxPresenter(&RecordBox);
    Boxes().clear();
    root = new TMacroBlock(nullptr, "root", false);
    // The workspace is much larger than the 700 by 500 window, which leaves room to scroll both
    // ways. Block B at (1500, 1200) starts out of sight.
    SetEditorTestWorkspace(root, 2000, 1500);
    // The print and layer bars are left off, so tests that toggle bars meet both starting states.
    root->EditorFlags = efStatusBar | efCalcBar | efZoomBar | efDisplayBar;
    root->WinLeft = 10;
    root->WinTop = 10;
    root->WinWidth = 700;
    root->WinHeight = 500;
    a = AddEditorTestBlock(root, "A", 100, 100);
    b = AddEditorTestBlock(root, "B", 1500, 1200);
    root->ShowWindow();
    QApplication::processEvents();
    window = root->Window;
    // A fatal failure here ends SetUp, and Google Test then skips the test's body, so no test runs
    // with a null window. TearDown still runs and deletes the scheme.
    ASSERT_NE(window, nullptr);
    window->UpdateControls(false);
    // The viewport, not the scroll box, receives the mouse in the work area, and its points are
    // the ones the tests use.
    box = window->Widgets().ScrollBox1->viewport();
  }
  // The scheme goes first, while the hooks its window relies on are still installed. The fakes are
  // members and outlive this function, so the closing window can still reach them.
  void TearDown() override {
    delete root;
    InstallSubsystemWindowHooks(nullptr);
    SetMessageBoxPresenter(nullptr);
  }
  // A function-local static behind a static method, because the presenter is a plain function
  // without access to the fixture object. It outlives each test, so SetUp empties it.
  static std::vector<QString>& Boxes() {
    static std::vector<QString> boxes;
    return boxes;
  }
  // Records the text and gives a fixed answer at once, so no dialog stops the test to wait for a
  // user.
  static int RecordBox(const QString& text, const QString&, int) {
    Boxes().push_back(text);
    return 7;
  }
  QPoint Scroll() const { return QPoint(window->View().ScrollX, window->View().ScrollY); }
  // Works together with MarkScreen: the buffer is filled with magenta, the refresh is asked for,
  // and a changed pixel shows that something was drawn. Without the marking beforehand the answer
  // means nothing.
  bool ScreenRepainted() const { return window->View().Screen.pixelColor(5, 5) != QColor(Qt::magenta); }
  void MarkScreen() { window->View().Screen.fill(Qt::magenta); }

  TFakeEngineHost engine;
  TFakeSchemeWindowHost windowHost;
  TFakeSysWinShellHost shell;
  // Declared after shell on purpose: members are constructed in order and destroyed in reverse, so
  // the installation ends before the object it points to does.
  const TInstallScope<TSysWinShellHost*> shellInstalled{InstallSysWinShellHost, &shell};
  TMacroBlock* root = nullptr;
  TBlock* a = nullptr;
  TBlock* b = nullptr;
  TSysWinForm* window = nullptr;
  QWidget* box = nullptr;
};

// ------------------------------------------------------------ run control

TEST_F(SysWinWindowCommands, StartStopFollowsTheRunStateOnlyWhileRunControlsArePermitted) {
  struct Case {
    bool running, allowed;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {false, true, {"start"}},
      {true, true, {"stop"}},
      {false, false, {}},
      {true, false, {}},
  };
  for (const Case& c : cases) {
    engine.Running = c.running;
    engine.InCalcMode = c.running;
    shell.RunAllowed = c.allowed;
    shell.Calls.clear();
    // Carries the faked run state and permissions over to the buttons; without it the click below
    // would meet the state of the previous case.
    window->UpdateControls(false);
    EXPECT_EQ(window->Widgets().TB_StartStop->isEnabled(), c.allowed);
    ClickWidget(window->Widgets().TB_StartStop);
    // A click that arrives all the same (a stale state) changes nothing either.
    window->TB_StartStopClick();
    std::vector<std::string> expected = c.calls;
    // The command is asked for twice, by the click and by the direct call. The fake engine does
    // not change its state in between, so a permitted case records the same call twice, as in
    // {"start", "start"}; a forbidden one records none.
    if (!expected.empty()) expected.push_back(expected.front());
    EXPECT_EQ(shell.Calls, expected) << c.running << c.allowed;
  }
}

TEST_F(SysWinWindowCommands, TheEditButtonIsOffWithoutEditingModeAndAStaleClickDoesNothing) {
  shell.EditAllowed = false;
  window->UpdateControls(false);
  EXPECT_FALSE(window->Widgets().TB_Edit->isEnabled());
  // The calculation button goes off too, although only editing is forbidden: the two mode buttons
  // are enabled together.
  EXPECT_FALSE(window->Widgets().TB_Calc->isEnabled());
  // The click shows that the disabled button is silent; the direct call then shows that the
  // handler checks the permission by itself.
  ClickWidget(window->Widgets().TB_Edit);
  window->TB_EditClick();
  EXPECT_TRUE(shell.Calls.empty());
  shell.EditAllowed = true;
  window->UpdateControls(false);
  ASSERT_TRUE(window->Widgets().TB_Edit->isEnabled());
  ClickWidget(window->Widgets().TB_Edit);
  ClickWidget(window->Widgets().TB_Calc);
  EXPECT_EQ(shell.Calls, (std::vector<std::string>{"edit(ask)", "calc"}));
}

// The mode buttons need calc and edit; the start button needs calc, run and menu. Each case after
// the first withdraws one permission: without edit, for example, the mode buttons go off but the
// start button stays on.
TEST_F(SysWinWindowCommands, RunButtonsNeedEveryPermissionTheyDependOn) {
  struct Case {
    bool calc, edit, run, menu;
    bool modeButtons, startStop;
  };
  const std::vector<Case> cases = {
      {true, true, true, true, true, true},   {false, true, true, true, false, false},
      {true, false, true, true, false, true}, {true, true, false, true, true, false},
      {true, true, true, false, true, false},
  };
  for (const Case& c : cases) {
    shell.CalcAllowed = c.calc;
    shell.EditAllowed = c.edit;
    shell.RunAllowed = c.run;
    shell.MenuAllowed = c.menu;
    window->UpdateControls(false);
    EXPECT_EQ(window->Widgets().TB_Edit->isEnabled(), c.modeButtons);
    EXPECT_EQ(window->Widgets().TB_Calc->isEnabled(), c.modeButtons);
    EXPECT_EQ(window->Widgets().TB_StartStop->isEnabled(), c.startStop);
  }
}

TEST_F(SysWinWindowCommands, ResetAndStartStopOfTheContextMenuClickTheMainWindowsItems) {
  window->Widgets().M_Reset->trigger();
  ClickWidget(window->Widgets().TB_Reset);
  window->Widgets().M_StartStop->trigger();
  // No update of the controls follows: the item looks at the engine when it is triggered, so the
  // same item now asks for M_Stop.
  engine.Running = true;
  window->Widgets().M_StartStop->trigger();
  EXPECT_EQ(shell.Calls, (std::vector<std::string>{"click M_Reset", "click M_Reset",
                                                   "click M_Start", "click M_Stop"}));
}

// The modes are written straight into the state, without a real drag. Modes 2, 11, 13, 14 and 16
// hold a repaint back unless OutlineOff says the outline is gone; the others tried here never do.
TEST_F(SysWinWindowCommands, ARepaintWaitsOnlyWhileADragOutlineIsOnTheScreen) {
  struct Case {
    int32_t mode;
    bool outlineOff;
    bool refresh;
  };
  const std::vector<Case> cases = {
      {2, false, false},  {11, false, false}, {13, false, false}, {14, false, false},
      {16, false, false}, {2, true, true},    {16, true, true},   {0, false, true},
      {3, false, true},   {15, false, true},
  };
  for (const Case& c : cases) {
    SysWinState(*window).MouseMode = c.mode;
    SysWinState(*window).OutlineOff = c.outlineOff;
    EXPECT_EQ(window->CanRefreshNow(), c.refresh) << c.mode << " " << c.outlineOff;
  }
  // A separate question with its own answer: mode 3 counts as an operation under way and yet
  // allows a repaint, while mode 11 is the reverse. All modes from 0 to 16 are tried, so a change
  // in either set shows up.
  for (int32_t mode = 0; mode <= 16; ++mode) {
    SysWinState(*window).MouseMode = mode;
    EXPECT_EQ(window->IsMouseOperationActive(), mode == 3 || mode == 7 || mode == 8 || mode == 10)
        << mode;
  }
  // No drag was really begun, so the mode is put back before the window is closed.
  SysWinState(*window).MouseMode = 0;
}

// Drives the same rule by real events: the button gives mode 1, a press and a move give mode 11,
// and the release ends the band.
TEST_F(SysWinWindowCommands, ATimerRefreshDuringAZoomBandWaitsUntilTheBandIsGone) {
  engine.InCalcMode = true;
  window->Refresh(true);
  ClickWidget(window->Widgets().TB_Zoom);
  ASSERT_EQ(window->State().MouseMode, 1);
  SendCommandMouse(box, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(300, 300));
  SendCommandMouse(box, QEvent::MouseMove, Qt::LeftButton, QPoint(340, 330));
  ASSERT_EQ(window->State().MouseMode, 11);
  // Marked just before each timer call, so that drawing done by the mouse events themselves is not
  // taken for the timer's.
  MarkScreen();
  window->TimerRefresh();
  EXPECT_FALSE(ScreenRepainted());
  SendCommandMouse(box, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(340, 330));
  ASSERT_TRUE(window->CanRefreshNow());
  MarkScreen();
  window->TimerRefresh();
  EXPECT_TRUE(ScreenRepainted());
}

TEST_F(SysWinWindowCommands, TheMainWindowButtonShowsTheMainWindowOrItsMenu) {
  ClickWidget(window->Widgets().TB_MainWindow);
  // A double click on the bar that holds the tool bars does the same as the button; that is why
  // the first text is expected twice.
  SendCommandMouse(window->Widgets().ControlBar1, QEvent::MouseButtonDblClick, Qt::LeftButton,
                   QPoint(2, 2));
  windowHost.MainHidden = true;
  ClickWidget(window->Widgets().TB_MainWindow);
  EXPECT_EQ(shell.Calls, (std::vector<std::string>{"main window to front", "main window to front",
                                                   "main menu copy + &Редактирование/1 + &Подсистема/2"}));
  // The button changes what it does as soon as the main window is hidden. Its hint is looked at
  // after the controls have been updated.
  window->UpdateControls(false);
  EXPECT_EQ(window->Widgets().TB_MainWindow->toolTip(), QStringLiteral("Главное меню"));
}

// ------------------------------------------------------------ scroll dragging

TEST_F(SysWinWindowCommands, APressAndReleaseWithoutMovingReturnsToScrollMode) {
  window->SetScrollPos(300, 200);
  ClickWidget(window->Widgets().ScrollToolButton);
  // Mode 15 waits for a drag and mode 16 is the drag itself, so the release below has to lead back
  // to 15 and not to 0.
  ASSERT_EQ(window->State().MouseMode, 15);
  SendCommandMouse(box, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(200, 150));
  EXPECT_EQ(window->State().MouseMode, 16);
  SendCommandMouse(box, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(200, 150));
  EXPECT_EQ(window->State().MouseMode, 15);
  EXPECT_EQ(Scroll(), QPoint(300, 200));
  // A right press leaves scroll mode.
  SendCommandMouse(box, QEvent::MouseButtonPress, Qt::RightButton, QPoint(200, 150));
  EXPECT_EQ(window->State().MouseMode, 0);
}

TEST_F(SysWinWindowCommands, ABufferedDragScrollsOnReleaseAndStopsAtTheWorkspaceEdges) {
  // The limits depend on the size the window really got, so they are read from the window and not
  // written as numbers.
  const int32_t maxX = window->State().ScrollMaxX, maxY = window->State().ScrollMaxY;
  // The middle case has to reach x 360 without meeting the limit, so the test insists on enough
  // room first.
  ASSERT_GT(maxX, 500);
  struct Case {
    const char* what;
    QPoint by;  // mouse movement
    QPoint expected;
  };
  // The scheme follows the mouse, so the position changes by the movement with its sign turned:
  // 300 - (-60) = 360 and 200 - (-40) = 240. In the second case 300 - 400 = -100 is held at 0, and
  // in the third 3300 is held at the largest position.
  const std::vector<Case> cases = {
      {"inside", QPoint(-60, -40), QPoint(360, 240)},
      {"past the left and top edges", QPoint(400, 300), QPoint(0, 0)},
      {"past the right and bottom edges", QPoint(-3000, -3000), QPoint(maxX, maxY)},
  };
  for (const Case& c : cases) {
    window->SetScrollPos(300, 200);
    ClickWidget(window->Widgets().ScrollToolButton);
    ASSERT_EQ(window->State().MouseMode, 15) << c.what;
    const QPoint from(250, 200);
    SendCommandMouse(box, QEvent::MouseButtonPress, Qt::LeftButton, from);
    // Two moves, one to the middle and one to the end. The release must count the whole way from
    // the press; adding the moves up would give one and a half times the distance.
    SendCommandMouse(box, QEvent::MouseMove, Qt::LeftButton, from + c.by / 2);
    SendCommandMouse(box, QEvent::MouseMove, Qt::LeftButton, from + c.by);
    // The picture moves; the scroll position waits for the release.
    EXPECT_EQ(Scroll(), QPoint(300, 200)) << c.what;
    SendCommandMouse(box, QEvent::MouseButtonRelease, Qt::LeftButton, from + c.by);
    EXPECT_EQ(Scroll(), c.expected) << c.what;
    EXPECT_EQ(window->State().MouseMode, 15) << c.what;
    // The scroll bar has to agree with the window's own position, or its next use would make the
    // scheme jump.
    EXPECT_EQ(window->Widgets().ScrollBox1->horizontalScrollBar()->value(), c.expected.x())
        << c.what;
    ClickWidget(window->Widgets().ScrollToolButton);
  }
}

TEST_F(SysWinWindowCommands, TheDraggedBufferShowsTheSchemeWhereTheMouseTookIt) {
  // No margins: whatever the drag uncovers shows the scroll box's colour.
  shell.Border = 0;
  window->SetScrollPos(50, 50);
  window->Refresh(true);
  const TERect r = a->GetDrawRect(0, 0, 1.0, false, false, false);
  // The block's centre in scheme coordinates less the scroll position of 50 gives its place in the
  // screen buffer.
  const QPoint inside(r.Left + r.Width / 2 - 50, r.Top + r.Height / 2 - 50);
  const QColor field = window->View().Screen.pixelColor(300, 300);
  const QColor blockColour = window->View().Screen.pixelColor(inside);
  // If the block and the empty field had the same colour, the comparison after the drag would hold
  // even for a picture that had not moved.
  ASSERT_NE(blockColour, field);
  ClickWidget(window->Widgets().ScrollToolButton);
  SendCommandMouse(box, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(300, 300));
  SendCommandMouse(box, QEvent::MouseMove, Qt::LeftButton, QPoint(315, 310));
  SendCommandMouse(box, QEvent::MouseMove, Qt::LeftButton, QPoint(330, 320));
  // Dragged 30 right and 20 down: the block's picture follows the mouse,
  // and the strip uncovered at the left edge shows the scroll box's colour.
  EXPECT_EQ(window->View().Screen.pixelColor(inside + QPoint(30, 20)), blockColour);
  // x = 10 lies in the strip from 0 to 30 that the move to the right has uncovered.
  EXPECT_EQ(window->View().Screen.pixel(10, 200), window->View().ScrollBoxColor.rgb());
  EXPECT_EQ(Scroll(), QPoint(50, 50));
  SendCommandMouse(box, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(330, 320));
  // Only the release changes the position: 50 - 30 = 20 and 50 - 20 = 30.
  EXPECT_EQ(Scroll(), QPoint(20, 30));
}

TEST_F(SysWinWindowCommands, DirectDraggingScrollsOnEveryMove) {
  // This setting makes the scroll position follow each move instead of waiting for the release, as
  // it does in the two tests before.
  shell.AutoUpdate = true;
  window->SetScrollPos(300, 200);
  ClickWidget(window->Widgets().ScrollToolButton);
  SendCommandMouse(box, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(250, 200));
  SendCommandMouse(box, QEvent::MouseMove, Qt::LeftButton, QPoint(230, 190));
  // Each position is reckoned from the press at (250, 200): 20 to the left and 10 up turn (300,
  // 200) into (320, 210). The next move is 50 both ways from the press, which gives (350, 250).
  EXPECT_EQ(Scroll(), QPoint(320, 210));
  SendCommandMouse(box, QEvent::MouseMove, Qt::LeftButton, QPoint(200, 150));
  EXPECT_EQ(Scroll(), QPoint(350, 250));
  SendCommandMouse(box, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(200, 150));
  EXPECT_EQ(window->State().MouseMode, 15);
  EXPECT_EQ(Scroll(), QPoint(350, 250));
}

// ------------------------------------------------------------ messages and keys

TEST_F(SysWinWindowCommands, AHorizontalWheelScrollsOnlyWithoutShiftOrCtrl) {
  struct Case {
    Qt::KeyboardModifiers modifiers;
    bool scrolls;
  };
  for (const Case& c : {Case{Qt::NoModifier, true}, Case{Qt::ShiftModifier, false},
                        Case{Qt::ControlModifier, false}}) {
    // Well away from the edges, so scrolling in either direction would be seen.
    window->SetScrollPos(500, 500);
    // The angle delta of -120 in x is one notch of a horizontal wheel; its vertical part is zero,
    // so the y position must stay.
    QWheelEvent wheel(QPointF(100, 100), QPointF(box->mapToGlobal(QPoint(100, 100))), QPoint(),
                      QPoint(-120, 0), Qt::NoButton, c.modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
    EXPECT_EQ(Scroll().x() != 500, c.scrolls) << int(c.modifiers);
    EXPECT_EQ(Scroll().y(), 500);
    // Ctrl with the wheel must not zoom here either, so the zoom is checked for all three cases.
    EXPECT_EQ(window->State().System->Zoom, 1.0);
  }
}

TEST_F(SysWinWindowCommands, MinimisingTheRootWindowMinimisesTheApplicationOnlyWhileTheMainWindowIsHidden) {
  windowHost.MainHidden = false;
  window->showMinimized();
  QApplication::processEvents();
  EXPECT_TRUE(shell.Calls.empty());
  // The window is restored first so that the second minimising is a real change of state and sends
  // its event again.
  window->showNormal();
  QApplication::processEvents();
  windowHost.MainHidden = true;
  window->showMinimized();
  QApplication::processEvents();
  EXPECT_EQ(shell.Calls, std::vector<std::string>{"minimise application"});
}

TEST_F(SysWinWindowCommands, CtrlCReachesTheWindowsCopyCommandWithTheMainWindowShownOrHidden) {
  int copies = 0;
  QObject::connect(window->Widgets().M_Copy1, &QAction::triggered, [&copies] { ++copies; });
  // The block is selected and the controls updated before the key is sent, so the copy command has
  // something to act on and is in the state that goes with a selection.
  a->SetSelected(1);
  window->UpdateControls(false);
  windowHost.MainHidden = false;
  SendKey(window->Widgets().ScrollBox1, QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(copies, 1);
  windowHost.MainHidden = true;
  SendKey(window->Widgets().ScrollBox1, QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(copies, 2);
}

// A selection of a single sort leads to that sort's topic. Nothing selected, or a line together
// with a bus, leads to the window's general topic. Without a help file nothing is asked for.
TEST_F(SysWinWindowCommands, F1OpensTheHelpTopicOfTheSelection) {
  auto* line = AddEditorTestLine(root, {{300, 300}, {400, 300}});
  auto* bus = new TBus(root);
  struct Case {
    const char* what;
    std::vector<TConnection*> selected;
    bool helpFile;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {"nothing", {}, true, {"help m_SysWinForm"}},
      {"a connection", {line}, true, {"help m_ConnGeneral"}},
      {"a bus", {bus}, true, {"help m_BusGeneral"}},
      {"both", {line, bus}, true, {"help m_SysWinForm"}},
      {"no help file", {}, false, {}},
  };
  for (const Case& c : cases) {
    // Selections add up, so the previous case's connections are released first; otherwise the bus
    // case would still hold the line and count as mixed.
    root->DeselectAll();
    for (TConnection* connection : c.selected) connection->SetSelected(1);
    shell.HelpExists = c.helpFile;
    shell.Calls.clear();
    SendKey(window->Widgets().ScrollBox1, QEvent::KeyPress, Qt::Key_F1);
    EXPECT_EQ(shell.Calls, c.calls) << c.what;
  }
  // With Ctrl held F1 is no help key.
  shell.Calls.clear();
  SendKey(window->Widgets().ScrollBox1, QEvent::KeyPress, Qt::Key_F1, Qt::ControlModifier);
  EXPECT_TRUE(shell.Calls.empty());
}

TEST_F(SysWinWindowCommands, PanelMessagesArePoppedUpOrTakenByTheWindow) {
  // This event is sent, which finishes before the call returns, so it may live on the stack. The
  // one below is posted, and Qt deletes posted events itself, so it must come from new.
  TUserMessageEvent freeFrames(TSysWinForm::kSysWinMsgFreeHiddenFrames, 0, 0);
  EXPECT_TRUE(QApplication::sendEvent(window, &freeFrames));
  QCoreApplication::postEvent(window,
                              new TUserMessageEvent(TSysWinForm::kSysWinMsgPopupMenu, 0, 0));
  QApplication::processEvents();
  EXPECT_TRUE(window->Widgets().PopupMenu1->isVisible());
  window->Widgets().PopupMenu1->hide();
}

TEST_F(SysWinWindowCommands, TheMenuEntryRegistryAnswersOnlyForItsItems) {
  QAction known(nullptr), unknown(nullptr);
  // Starts with some text so that the empty result proves that a failed search clears it and does
  // not just leave it alone.
  std::string text = "x";
  EXPECT_EQ(window->FindVarMenuItem(&unknown, &text), -1);
  EXPECT_EQ(text, "");
  // Both entries are filed under the same action. The search returns the first of them, 7 with
  // "y1", so the later one does not replace it.
  window->AddVarMenuItem(&known, "y1", 7);
  window->AddVarMenuItem(&known, "y2", 8);
  EXPECT_EQ(window->FindVarMenuItem(&known, &text), 7);
  EXPECT_EQ(text, "y1");
  EXPECT_EQ(window->FindVarMenuItem(&unknown, &text), -1);
  EXPECT_EQ(text, "");
  // The registry holds pointers to actions that live on this function's stack, so it is emptied
  // before they go.
  window->ClearVarMenuItems();
  // The text is optional: a null pointer is accepted when only the number is wanted.
  EXPECT_EQ(window->FindVarMenuItem(&known, nullptr), -1);
}

TEST_F(SysWinWindowCommands, ThePrintZoneHandleHasItsHintWhereHintsAreAsked) {
  root->PrintZone = {true, 200, 200, 300, 200};
  root->EditorFlags |= efShowPrintZone;
  // With no scrolling, and at the zoom of 1 the window starts with, points of the scheme are
  // points of the work area, so the handle found below can be used for both.
  window->SetScrollPos(0, 0);
  QPoint handle(-1, -1);
  // Looks for the handle near the zone's corner at (200, 200) instead of relying on its exact
  // shape. Both loops stop at the first point that hits it.
  for (int32_t y = 190; y < 210 && handle.x() < 0; ++y)
    for (int32_t x = 190; x < 210 && handle.x() < 0; ++x)
      if (PrintZoneHandleAt(root, x, y) != pzhNone) handle = QPoint(x, y);
  ASSERT_GE(handle.x(), 0);
  struct Case {
    const char* what;
    bool calc, editHints;
    QPoint at;
    bool found;
  };
  const std::vector<Case> cases = {
      {"calculation mode", true, false, handle, true},
      {"editing mode without model hints", false, false, handle, false},
      {"editing mode with model hints", false, true, handle, true},
      {"nothing there", true, false, QPoint(700, 100), false},
  };
  for (const Case& c : cases) {
    engine.InCalcMode = c.calc;
    shell.EditHints = c.editHints;
    QString text;
    // Preset to true, so the cases without a hint pass only if the window really writes false.
    bool found = true;
    QRect cursor;
    window->GetHintAt(text, found, cursor, c.at);
    EXPECT_EQ(found, c.found) << c.what;
    if (c.found) {
      EXPECT_EQ(text, QStringLiteral("Зона печати")) << c.what;
    }
    // Any move of the mouse asks again.
    EXPECT_EQ(cursor, QRect(c.at, QSize(1, 1))) << c.what;
  }
  // The window's tool-tip event shows it.
  engine.InCalcMode = true;
  QHelpEvent help(QEvent::ToolTip, handle, box->mapToGlobal(handle));
  QApplication::sendEvent(box, &help);
  EXPECT_EQ(QToolTip::text(), QStringLiteral("Зона печати"));
  QToolTip::hideText();
}

// ------------------------------------------------------------ panels, modes, refresh timer

TEST_F(SysWinWindowCommands, HidingAndShowingAllPanelsBringsFivePackedBarsBack) {
  // Wider than the bars need, yet narrower than 3000, so the bar moved below certainly lies
  // outside.
  window->resize(1600, 500);
  QApplication::processEvents();
  window->Widgets().ToolBar4->move(3000, 0);
  window->Widgets().M_HideAllPanels->trigger();
  for (QToolBar* bar :
       {window->Widgets().ToolBar1, window->Widgets().ToolBar2, window->Widgets().ToolBar3,
        window->Widgets().ToolBar4, window->Widgets().ToolBar5})
    EXPECT_FALSE(bar->isVisibleTo(window));
  EXPECT_EQ(root->EditorFlags & (efCalcBar | efPrintBar | efLayerBar | efZoomBar | efDisplayBar),
            0u);
  window->Widgets().M_ShowAllPanels->trigger();
  // Looks for the right edge of the other bars in ToolBar4's row. Bars in other rows, told apart
  // by y, do not count.
  int32_t othersRight = 0;
  for (QToolBar* bar :
       {window->Widgets().ToolBar1, window->Widgets().ToolBar2, window->Widgets().ToolBar3,
        window->Widgets().ToolBar4, window->Widgets().ToolBar5}) {
    EXPECT_TRUE(bar->isVisibleTo(window)) << bar->objectName().toStdString();
    if (bar != window->Widgets().ToolBar4 && bar->y() == window->Widgets().ToolBar4->y())
      othersRight = std::max(othersRight, bar->x() + bar->width());
  }
  // The bar left beyond the panel's edge was pulled back next to the others
  // of its row.
  ASSERT_LT(othersRight, 3000);
  EXPECT_EQ(window->Widgets().ToolBar4->x(), othersRight);
  // The toggle of one panel takes it away and brings it back.
  window->Widgets().M_CalcPanel->trigger();
  EXPECT_FALSE(window->Widgets().ToolBar1->isVisibleTo(window));
  window->Widgets().M_CalcPanel->trigger();
  EXPECT_TRUE(window->Widgets().ToolBar1->isVisibleTo(window));
}

// The window menu's "Панели" submenu holds the five panel items with their
// short captions and the commands for all panels.
TEST_F(SysWinWindowCommands, ThePanelItemsStandInThePanelsSubmenu) {
  QMenu* panels = window->Widgets().M_Panels;
  ASSERT_NE(panels, nullptr);
  EXPECT_EQ(panels->title(), QStringLiteral("Панели"));
  EXPECT_TRUE(window->Widgets().M_SysSubMenu->actions().contains(panels->menuAction()));
  const std::pair<QAction*, const char*> items[] = {
      {window->Widgets().M_CalcPanel, "Расчет"},
      {window->Widgets().M_PrintPanel, "Печать"},
      {window->Widgets().M_LayersPanel, "Слои"},
      {window->Widgets().M_ZoomPanel, "Масштаб"},
      {window->Widgets().M_DisplayPanel, "Элементы"},
      {window->Widgets().M_ShowAllPanels, "Показать все"},
      {window->Widgets().M_HideAllPanels, "Убрать все"},
      {window->Widgets().M_PanelsToDefault, "В исходное положение"}};
  // Each item must stand in the submenu and must not also be in the window menu, so a doubled
  // entry fails as well as a missing one.
  for (const auto& [item, caption] : items) {
    ASSERT_NE(item, nullptr) << caption;
    EXPECT_TRUE(panels->actions().contains(item)) << caption;
    EXPECT_FALSE(window->Widgets().M_SysSubMenu->actions().contains(item)) << caption;
    EXPECT_EQ(item->text(), QString::fromUtf8(caption));
  }
  // The class-filter panel's item stays in the window menu.
  EXPECT_TRUE(window->Widgets().M_SysSubMenu->actions().contains(window->Widgets().M_FilterPanel));
}

// "Начать шину" gives the work area the program's bus cursor (its cursor 6)
// until the bus is started; with the standard cursors only, the arrow.
TEST_F(SysWinWindowCommands, StartingABusShowsTheProgramsBusCursor) {
  LoadCustomCursors();
  const QCursor bus = CustomCursor(6);
  // Makes sure that the program's cursor was really loaded. Were it a standard shape, the
  // comparisons below would say nothing about the bitmap.
  ASSERT_EQ(bus.shape(), Qt::BitmapCursor);
  window->ConnDrawTool().M_StartBus1Click();
  const QCursor shown = window->Widgets().PaintBox1->cursor();
  EXPECT_EQ(shown.shape(), Qt::BitmapCursor);
  // Cursors are compared by their pictures and hot spots, since matching shapes only tell that
  // both are bitmaps.
  EXPECT_EQ(shown.pixmap().toImage(), bus.pixmap().toImage());
  EXPECT_EQ(shown.hotSpot(), bus.hotSpot());
  // Clearing the flag and updating the cursor are two separate calls: the second brings the work
  // area's cursor into line with the first.
  window->ConnDrawTool().SetBusStartPending(false);
  window->ConnDrawTool().UpdateBusStartCursor();
  EXPECT_EQ(window->Widgets().PaintBox1->cursor().shape(), Qt::ArrowCursor);
}

// Takes one timer through its life: made with the window, given a new period while the object
// stays the same, and dropped at period 0.
TEST_F(SysWinWindowCommands, TheRefreshTimerFollowsTheRefreshPeriod) {
  // The window started one with the subsystem's period at its creation.
  TCalcTimer* first = window->State().RefreshTimer;
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(CalcTimers().Contains(first));
  EXPECT_EQ(first->Period, 100u);
  root->RefreshDelay = 250;
  window->StartRefreshTimer();
  ASSERT_EQ(window->State().RefreshTimer, first);  // reset, not made anew
  EXPECT_EQ(first->Period, 250u);
  EXPECT_EQ(first->OptionWord(), 50);
  // The timer belongs to the subsystem whose window it refreshes, not to the window.
  EXPECT_EQ(first->Owner, root);
  EXPECT_TRUE(first->Running);
  // A period of 0 means no timer at all: the window's pointer becomes null and the timer leaves
  // the common list.
  root->RefreshDelay = 0;
  window->StartRefreshTimer();
  EXPECT_EQ(window->State().RefreshTimer, nullptr);
  EXPECT_FALSE(CalcTimers().Contains(first));
}

TEST_F(SysWinWindowCommands, AMinimisedWindowSkipsItsTimerRefreshAndLogsIt) {
  QTemporaryDir dir;
  const QString log = dir.filePath(QStringLiteral("refresh.log"));
  DebugLogSetFile(log);
  engine.InCalcMode = true;
  window->Refresh(true);
  window->showMinimized();
  QApplication::processEvents();
  // The refresh is tried at two log levels and each text is expected once over both, so one level
  // must stay silent. The buffer keeps its marking at both, as skipping does not depend on the
  // log.
  for (int32_t level : {10, 11}) {
    LogLevel = level;
    MarkScreen();
    window->TimerRefresh();
    EXPECT_FALSE(ScreenRepainted());
  }
  // The level is shared by the whole program, so it goes back to 0 for the tests that follow.
  LogLevel = 0;
  QFile file(log);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  // The text has two spaces before its last word and so differs from the start line counted below;
  // the two counts do not overlap.
  EXPECT_EQ(text.count(QStringLiteral("Timer refresh  CANCELLED")), 1) << text.toStdString();
  EXPECT_EQ(text.count(QStringLiteral("Timer refresh ...")), 1);
}

TEST_F(SysWinWindowCommands, ARefreshByCommandIsLoggedInTheCalculationMode) {
  TFakeModelCallGate gate;
  gate.Succeeds = false;
  gate.InCalcMode = true;
  QTemporaryDir dir;
  const QString log = dir.filePath(QStringLiteral("command.log"));
  DebugLogSetFile(log);
  engine.InCalcMode = true;
  // These three checks settle what the log lines depend on: the local gate is the one in force,
  // the refresh hooks exist, and the scheme still has this window. If one failed, an empty log
  // would mislead.
  ASSERT_EQ(ModelCallGate(), &gate);
  ASSERT_NE(SubsystemRefreshHooks(), nullptr);
  ASSERT_EQ(root->Window, window);
  // Minimised so that the command logs its start but skips the drawing; the next test covers the
  // drawing that is done.
  window->showMinimized();
  QApplication::processEvents();
  for (int32_t level : {10, 11}) {
    LogLevel = level;
    root->RefreshWindow(true, nullptr);
  }
  engine.InCalcMode = false;
  gate.InCalcMode = false;
  // The level is still 11 here, so this call stays out of the log because of the mode and not
  // because of the level.
  root->RefreshWindow(true, nullptr);  // the editing mode updates the controls only
  LogLevel = 0;
  QFile file(log);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  // The shorter text is contained in both the start and the end line. A count of one, the same as
  // for the start line alone, shows that no end line was written.
  EXPECT_EQ(text.count(QStringLiteral("Refresh by command")), 1) << text.toStdString();
  EXPECT_EQ(text.count(QStringLiteral("Refresh by command ...")), 1);
}

// A refresh by command that redraws the window logs its end too; the one a
// minimised window skips logs only its start.
TEST_F(SysWinWindowCommands, ARefreshByCommandThatRedrawsLogsItsEnd) {
  TFakeModelCallGate gate;
  gate.Succeeds = false;
  gate.InCalcMode = true;
  QTemporaryDir dir;
  const QString log = dir.filePath(QStringLiteral("command.log"));
  DebugLogSetFile(log);
  engine.InCalcMode = true;
  ASSERT_EQ(root->Window, window);
  LogLevel = 11;
  window->showMinimized();
  QApplication::processEvents();
  root->RefreshWindow(true, nullptr);
  window->showNormal();
  // The restored state has to reach the window before the second command, or that one would be
  // skipped as well.
  QApplication::processEvents();
  root->RefreshWindow(true, nullptr);
  LogLevel = 0;
  engine.InCalcMode = false;
  gate.InCalcMode = false;
  QFile file(log);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  // The minimised call adds one start, the restored one a start and an end: two starts and one end
  // in all.
  EXPECT_EQ(text.count(QStringLiteral("Refresh by command ...")), 2) << text.toStdString();
  EXPECT_EQ(text.count(QStringLiteral("Refresh by command  complete")), 1) << text.toStdString();
}

// The context menu's view submenu stands before the layer item, begins with
// the calculation panel, switches each panel and view flag, and shows the
// flags' states when it opens.
TEST_F(SysWinWindowCommands, TheViewSubmenuSwitchesThePanelsAndShowsTheirState) {
  QAction* view = window->PopupItem("M_View");
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->menu(), nullptr);
  QMenu* menu = view->menu();
  // value(0) gives a null pointer for an empty list, so an empty menu fails the comparison and
  // does not crash.
  EXPECT_EQ(menu->actions().value(0), window->PopupItem("M_CalcPanel1"));
  EXPECT_EQ(window->Widgets().M_CalcPanel1, window->PopupItem("M_CalcPanel1"));
  const QList<QAction*> top = window->Widgets().PopupMenu1->actions();
  // Neighbouring places in the same list: the index of the view item plus one must be that of the
  // layer item.
  EXPECT_EQ(top.indexOf(view) + 1, top.indexOf(window->PopupItem("M_Layer")));
  // The items the menu had at its top level now live in the submenu.
  for (const char* moved : {"M_FilterPanel1", "M_PanelsToDefault1", "M_HiddenObjects1"}) {
    EXPECT_TRUE(menu->actions().contains(window->PopupItem(moved))) << moved;
    EXPECT_FALSE(top.contains(window->PopupItem(moved))) << moved;
  }
  struct Case {
    const char* item;
    uint32_t flag;
    QToolBar* bar;  // the tool bar the flag shows, or null
  };
  const Case cases[] = {
      {"M_CalcPanel1", efCalcBar, window->Widgets().ToolBar1},
      {"M_PrintPanel1", efPrintBar, window->Widgets().ToolBar2},
      {"M_LayersPanel1", efLayerBar, window->Widgets().ToolBar3},
      {"M_ZoomPanel1", efZoomBar, window->Widgets().ToolBar4},
      {"M_DisplayPanel1", efDisplayBar, window->Widgets().ToolBar5},
      {"M_WinStatusBar1", efStatusBar, nullptr},
      {"M_VarNames1", efVarNames, nullptr},
      {"M_BlockNames1", efBlockNames, nullptr},
      {"M_Grid1", efGrid, nullptr},
      {"M_SnapGrid1", efSnap, nullptr},
      {"M_HiddenObjects1", efShowHiddenObjects, nullptr},
  };
  for (const Case& c : cases) {
    QAction* item = window->PopupItem(c.item);
    ASSERT_NE(item, nullptr) << c.item;
    EXPECT_TRUE(menu->actions().contains(item)) << c.item;
    // Two rounds switch each flag away and back, so both directions are checked and the next item
    // finds the flags as they were. The calculation bar goes from on to off to on, the print bar
    // from off to on to off.
    for (int round = 0; round < 2; ++round) {
      const bool before = (root->EditorFlags & c.flag) != 0;
      item->trigger();
      const bool after = (root->EditorFlags & c.flag) != 0;
      EXPECT_NE(after, before) << c.item;
      // The check marks are brought up to date when the menu is about to open. Emitting the signal
      // does this without showing a popup.
      Q_EMIT menu->aboutToShow();
      EXPECT_EQ(item->isChecked(), after) << c.item;
      if (c.bar) {
        EXPECT_EQ(c.bar->isVisibleTo(window), after) << c.item;
      }
    }
  }
  // The scroll-bar item is checked while the bars are shown.
  QAction* bars = window->PopupItem("M_ScrollBars1");
  ASSERT_NE(bars, nullptr);
  Q_EMIT menu->aboutToShow();
  EXPECT_TRUE(bars->isChecked());
  bars->trigger();
  // This flag is the reverse of the item: it is set while the bars are hidden, so the check mark
  // must be the opposite of the bit.
  EXPECT_TRUE(root->EditorFlags & efNoScroll);
  Q_EMIT menu->aboutToShow();
  EXPECT_FALSE(bars->isChecked());
  bars->trigger();
  EXPECT_FALSE(root->EditorFlags & efNoScroll);
  // Snapping is offered only where the window edits.
  SysWinState(*window).Editable = false;
  // Written straight into the state to stand for a window that does not edit; the menu's
  // preparation reads it when the signal comes.
  Q_EMIT menu->aboutToShow();
  EXPECT_FALSE(window->PopupItem("M_SnapGrid1")->isVisible());
  SysWinState(*window).Editable = true;
  Q_EMIT menu->aboutToShow();
  EXPECT_TRUE(window->PopupItem("M_SnapGrid1")->isVisible());
}

// A double click on free space in the calculation mode asks the main window
// for the editing mode while the calculation stands, and not while it runs.
TEST_F(SysWinWindowCommands, ADoubleClickInTheCalculationModeAsksForTheEditingMode) {
  engine.InCalcMode = true;
  // Setting the fake engine's field tells the window nothing, so the change of mode is announced
  // to it by hand.
  window->OnModeChanged();
  window->Refresh(true);
  const QPoint at(400, 150);
  for (const bool running : {false, true}) {
    engine.Running = running;
    shell.Calls.clear();
    // The four events of a real double click in the order Qt delivers them: the second press
    // arrives as the double-click event, and each press has its release.
    SendCommandMouse(box, QEvent::MouseButtonPress, Qt::LeftButton, at);
    SendCommandMouse(box, QEvent::MouseButtonRelease, Qt::LeftButton, at);
    SendCommandMouse(box, QEvent::MouseButtonDblClick, Qt::LeftButton, at);
    SendCommandMouse(box, QEvent::MouseButtonRelease, Qt::LeftButton, at);
    // Searches the list and does not compare all of it, so other calls recorded during the clicks
    // do not matter.
    const bool asked =
        std::find(shell.Calls.begin(), shell.Calls.end(), "edit(ask)") != shell.Calls.end();
    EXPECT_EQ(asked, !running) << running;
  }
  engine.Running = false;
}

// One item serves both directions and looks at the engine when triggered: from editing it clicks
// M_CalcMode, from calculation M_EditMode.
TEST_F(SysWinWindowCommands, TheModeItemAsksTheMainWindowForTheOtherMode) {
  QAction* item = window->PopupItem("M_ModeChange");
  ASSERT_NE(item, nullptr);
  item->trigger();
  engine.InCalcMode = true;
  item->trigger();
  EXPECT_EQ(shell.Calls, (std::vector<std::string>{"click M_CalcMode", "click M_EditMode"}));
}

TEST_F(SysWinWindowCommands, EnteringTheCalculationModeDropsTheSelection) {
  a->SetSelected(1);
  // Builds the frame around the selected block first, so that the empty frame checked at the end
  // has to come from the change of mode.
  window->UpdateSelectionFrame();
  engine.InCalcMode = true;
  window->OnModeChanged();
  EXPECT_NE(a->Selected, 1);
  EXPECT_TRUE(window->State().SelectionFrame.IsEmpty());
}

TEST_F(SysWinWindowCommands, TheStatusBarsDoubleClickScrollsToTheSelection) {
  window->SetScrollPos(0, 0);
  SendCommandMouse(window->Widgets().StatusBar1, QEvent::MouseButtonDblClick, Qt::LeftButton,
                   QPoint(5, 5));
  // With nothing selected there is no place to go to, so the position stays.
  EXPECT_EQ(Scroll(), QPoint(0, 0));
  // Block B was placed at (1500, 1200), far outside the part shown at scroll position (0, 0), so
  // it can only be visible after the window has scrolled.
  b->SetSelected(1);
  window->UpdateSelectionFrame();
  SendCommandMouse(window->Widgets().StatusBar1, QEvent::MouseButtonDblClick, Qt::LeftButton,
                   QPoint(5, 5));
  EXPECT_TRUE(window->IsRectVisible(b->GetDrawRect(0, 0, 1.0, false, false, false)));
}

TEST_F(SysWinWindowCommands, TheEditMenusBusStartWaitsForThePressThatStartsTheBus) {
  window->Widgets().M_StartBus1->trigger();
  // Mode 9 waits for the place of the start. The pending flag beside it is what makes the next
  // press begin a bus.
  EXPECT_EQ(window->State().MouseMode, 9);
  EXPECT_TRUE(window->ConnDrawTool().BusStartPending());
  SendCommandMouse(box, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(600, 400));
  // The press uses the pending start up: the mode becomes 7, the start's kind is 2, and the flag
  // is cleared so that a later press cannot begin a second bus.
  EXPECT_EQ(window->State().MouseMode, 7);
  EXPECT_EQ(window->State().StartKind, 2);
  EXPECT_FALSE(window->ConnDrawTool().BusStartPending());
  SendKey(window->Widgets().ScrollBox1, QEvent::KeyPress, Qt::Key_Escape);
  // Without a pending start a press in mode 9 returns to mode 0.
  window->SetMouseMode(0, true);
  // The same mode as above, but set directly and so without a pending start. The same press now
  // ends in mode 0, which shows that the flag and not the mode decides.
  window->SetMouseMode(9, true);
  SendCommandMouse(box, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(600, 400));
  EXPECT_EQ(window->State().MouseMode, 0);
}

}  // namespace
