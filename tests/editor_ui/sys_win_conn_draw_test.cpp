// Drawing connections and buses in the scheme window with real mouse and
// key events: starts, free points on the grid, ends at block variables
// chosen in the variable menu, the right button and double click, clicks
// that add nothing, hits on buses, blocks and other connections while
// drawing, the rubber line leaving no trace, and every drawn connection
// undone and redone.

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QTimer>
#include <QApplication>
#include <QStatusBar>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

#include <string>
#include <vector>

#include "../editor/editor_test_scheme.h"
#include "../editor/scheme_edit_test_support.h"
#include "connections/bus.h"
#include "connections/bus_port_block.h"
#include "connections/conn_end_points.h"
#include "editor/conn_end_menu.h"
#include "editor/scheme_window_host.h"
#include "editor/sys_undo_holder.h"
#include "editor/undo_store_host.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "editor/ui/sys_win_input.h"
#include "foundation/geometry_helpers.h"
#include "foundation/installed_slot.h"
#include "scheme/picture_hooks.h"
#include "pictures/picture_library_hooks.h"
#include "pictures/graph_text.h"
#include "pictures/graph_line.h"
#include "pictures/graph_container.h"
#include "pictures/graph_box.h"
#include "editor/sys_win_texts.h"
#include "scheme/ui/var_tree_form.h"
#include "foundation/local_mem_io.h"
#include "interface_texts/message_boxes.h"
#include "scheme/subsystem_window_hooks.h"
#include "scheme_files/block_text.h"
#include "tests/common/fake_scheme_window_host.h"
#include "tests/common/fake_undo_store_host.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"
#include "tests/common/sys_win_form_peer.h"

namespace {

// Sends mouse and key events to an open scheme window, chooses from its menus and compares the
// scheme's text and the undo history before and after. A start puts the window into rubber-line
// mode without creating anything; the first accepted click makes the connection and enters drawing
// mode, further clicks add points, and a chosen end variable, the right button or a double click
// returns to idle. The held mouse buttons and the message box texts and answer are variables
// shared by the helpers, and SetUp resets them. Objects that a test adds to the scheme directly
// are announced with ObjectsChanged before events are sent at them.
Qt::MouseButtons gDrawHeld;

// Updates the held buttons before building the event, because Qt reports a pressed button as held
// during its press and no longer held during its release. A move with the left button still down
// therefore arrives as a drag. The event is delivered directly, so its handler has finished when
// this returns.
void DrawMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers, QPoint at) {
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) gDrawHeld |= button;
  if (type == QEvent::MouseButtonRelease) gDrawHeld &= ~Qt::MouseButtons(button);
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, gDrawHeld,
                    modifiers);
  QApplication::sendEvent(widget, &event);
}

// Passes the modifiers exactly as given and works none out from the key, so the caller decides
// which state arrives with a press or a release.
void DrawKey(QWidget* widget, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QKeyEvent event(type, key, modifiers);
  QApplication::sendEvent(widget, &event);
}

std::vector<QString> gDrawBoxes;
// What a message box returns at once. In these tests 7 refuses a join and 6 accepts it.
int gDrawBoxAnswer = 7;
// Takes the place of a modal box, which would block the test: it keeps the text for later checks,
// ignores the other two arguments and returns the prepared answer.
int DrawBoxAnswer(const QString& text, const QString&, int) {
  gDrawBoxes.push_back(text);
  return gDrawBoxAnswer;
}

// Equal strings mean an equal written scheme. The tests compare text and not pointers because undo
// and redo may put new objects in the place of old ones.
std::string DrawSchemeText(TMacroBlock* system) {
  TLocalMemIO io;
  io.CreateAdaptive(4096, 0, 0);
  WriteBlockText(*system, &io, 0, 0, false, true, std::string(), false);
  return std::string(io.Buffer() ? io.Buffer() : "", size_t(io.GetPosition()));
}

// The direction letter decides how a variable can be used: 'O' makes an output that can feed a
// connection, 'I' an input that can receive one. The variable is handed to the block and not
// deleted here.
void AddDrawVar(TBlock* block, const char* name, char dir) {
  TVar* v = NewVarOfType('D', "", nullptr, false);
  v->Name.SetUtf8(name);
  v->SetDirLetter(uint8_t(dir));
  block->AddVar(v);
}

// Buses hang on the same list as plain connections, so they are counted too.
int32_t ConnCount(TMacroBlock* system) {
  int32_t n = 0;
  for (TConnection* c = system->FirstConn; c; c = c->Next) ++n;
  return n;
}

}  // namespace

// Holds a scheme with block A at (100, 100) with output y and block B at (300, 100) with inputs u
// and k, on a snapping grid of 10. Mouse events go to the scroll box's viewport and key events to
// the scroll box itself.
class SysWinConnDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before the first variable is made by its type letter further down.
    RegisterBuiltInVarKinds();
    InstallSchemeWindowHosts();
    SetMessageBoxPresenter(&DrawBoxAnswer);
    gDrawBoxes.clear();
    gDrawBoxAnswer = 7;
    root = new TMacroBlock(nullptr, "root", false);
    SetEditorTestWorkspace(root, 800, 600);
    root->GridX = 10;
    root->GridY = 10;
    root->EditorFlags |= efSnap;
    root->WinLeft = 10;
    root->WinTop = 10;
    root->WinWidth = 700;
    root->WinHeight = 500;
    a = AddEditorTestBlock(root, "A", 100, 100);
    b = AddEditorTestBlock(root, "B", 300, 100);
    AddDrawVar(a, "y", 'O');
    AddDrawVar(b, "u", 'I');
    AddDrawVar(b, "k", 'I');
    // The undo host gets its root and the history its size before the window is shown, so the
    // first edit of a test can already be recorded.
    undoHost.Root = root;
    SysUndoHolder().SetSize(50);
    root->ShowWindow();
    QApplication::processEvents();
    window = root->Window;
    ASSERT_NE(window, nullptr);
    window->Refresh(true);
    box = window->Widgets().ScrollBox1->viewport();
    // A test that stopped in the middle of a drag could leave a button marked as held; every test
    // starts with none.
    gDrawHeld = {};
  }
  void TearDown() override {
    // The history is cut to nothing while the scheme still exists, so no undo step outlives the
    // objects it belongs to. Deleting the root then takes the blocks along, before the hooks are
    // removed.
    SysUndoHolder().SetSize(0);
    delete root;
    InstallSubsystemWindowHooks(nullptr);
    SetMessageBoxPresenter(nullptr);
  }
  // The block's rectangle at the root's zoom with no offset. It matches viewport coordinates as
  // long as the window is not scrolled; the test that changes the zoom subtracts the scroll
  // position itself.
  TERect Rect(TBlock* block) { return block->GetDrawRect(0, 0, root->Zoom, false, false, false); }
  // Two pixels inside the border at half height, so that the click still hits the block while the
  // right side is its nearest border.
  QPoint RightEdge(TBlock* block) {
    const TERect r = Rect(block);
    return QPoint(r.Right() - 2, r.Top + r.Height / 2);
  }
  QPoint Centre(TBlock* block) {
    const TERect r = Rect(block);
    return QPoint(r.Left + r.Width / 2, r.Top + r.Height / 2);
  }
  // Press and release at the same point with no move between them, so it cannot be taken for a
  // drag.
  void Click(QPoint at, Qt::KeyboardModifiers modifiers = {},
             Qt::MouseButton button = Qt::LeftButton) {
    DrawMouse(box, QEvent::MouseButtonPress, button, modifiers, at);
    DrawMouse(box, QEvent::MouseButtonRelease, button, modifiers, at);
  }
  // Sends the four events of a real double click. The leading click is handled as an ordinary one
  // and adds its point before the double click ends the drawing.
  void DoubleClick(QPoint at) {
    Click(at);
    DrawMouse(box, QEvent::MouseButtonDblClick, Qt::LeftButton, {}, at);
    DrawMouse(box, QEvent::MouseButtonRelease, Qt::LeftButton, {}, at);
  }
  void Move(QPoint at, Qt::KeyboardModifiers modifiers = {}) {
    DrawMouse(box, QEvent::MouseMove, Qt::NoButton, modifiers, at);
  }
  // The item of the variable menu with that caption, chosen.
  bool Choose(const QString& caption) {
    // Finds the item by its exact caption and returns false if there is none, which callers
    // assert. It returns straight after the trigger, because the handler may fill the menu anew.
    for (QAction* item : window->Widgets().VarPopupMenu->actions())
      if (item->text() == caption) {
        window->Widgets().VarPopupMenu->hide();
        item->trigger();
        return true;
      }
    return false;
  }
  // Ctrl+click on A's right edge and "y" chosen: mode 7 at A's output.
  void StartAtAOutput() {
    // The click only opens the variable menu; rubber-line mode begins once "y" is chosen. No
    // connection exists when this returns.
    Click(RightEdge(a), Qt::ControlModifier);
    ASSERT_TRUE(Choose(QStringLiteral("y")));
    ASSERT_EQ(window->State().MouseMode, kSysWinModeRubberLine);
  }
  // The context menu opened (its press already made) and its "Начать связь"
  // item for the variable `var` of A chosen.
  void StartFromContextMenuAtA(const QString& var) {
    // Works from the stored press point, so the caller has to set DownX and DownY or click with
    // the right button first. A failed ASSERT leaves only this helper, which is why callers wrap
    // it in ASSERT_NO_FATAL_FAILURE.
    window->PopupMenu1Popup();
    window->Widgets().PopupMenu1->hide();
    ASSERT_EQ(window->State().HitBlock, a);
    // The submenu is filled when it is about to show. Emitting the signal by hand fills it without
    // opening it.
    Q_EMIT window->Widgets().StartConnMenu->aboutToShow();
    // The hidden template stays first, whatever the filling put behind it.
    EXPECT_EQ(window->Widgets().StartConnMenu->actions().value(0)->objectName(),
              QStringLiteral("M_VarTemplate1"));
    QAction* chosen = nullptr;
    for (QAction* item : window->Widgets().StartConnMenu->actions())
      if (item->text() == var) chosen = item;
    ASSERT_NE(chosen, nullptr);
    chosen->trigger();
  }
  // The newest connection of the root, or null when there is none. A bus is returned too and has
  // to be cast further by tests that expect one.
  TPlainConnection* Drawn() { return dynamic_cast<TPlainConnection*>(root->LastConn); }

  // Built before SetUp and destroyed after TearDown, so these fakes cover the whole life of the
  // scheme and its window.
  TEditTestCreation creation;
  TFakeEngineHost engine;
  TFakeUndoStoreHost undoHost;
  TFakeSchemeWindowHost windowHost;
  // The root is the only object TearDown deletes itself. The blocks belong to the root, and the
  // window and its viewport go with it.
  TMacroBlock* root = nullptr;
  TBlock* a = nullptr;
  TBlock* b = nullptr;
  TSysWinForm* window = nullptr;
  QWidget* box = nullptr;
};

// While a line is drawn the status line shows how far the mouse lies from
// the line's last point, in snapped scheme units; a hidden status bar is
// left alone.
TEST_F(SysWinConnDraw, TheStatusLineShowsTheRubberLinesReach) {
  QAction* statusBar = window->PopupItem("M_WinStatusBar1");
  ASSERT_NE(statusBar, nullptr);
  // The action toggles the bar, so it is triggered only when the bar is hidden; triggering it on a
  // visible bar would hide it.
  if (!window->Widgets().StatusBar1->isVisible()) statusBar->trigger();
  ASSERT_TRUE(window->Widgets().StatusBar1->isVisible());
  StartAtAOutput();
  const int32_t startX = window->State().DragStartX, startY = window->State().DragStartY;
  // Shown distances are snapped: 43 becomes 40 and 28 becomes 30. The second move gives -21 as -20
  // and -9 as -10, so rounding goes to the nearest step on both sides of zero.
  Move(QPoint(startX + 43, startY + 28));
  EXPECT_EQ(window->StatusText(), QStringLiteral("dX: 40, dY: 30"));
  Move(QPoint(startX - 21, startY - 9));
  EXPECT_EQ(window->StatusText(), QStringLiteral("dX: -20, dY: -10"));
  // The right button ends the drawing; without the status bar the line
  // keeps telling how to go on.
  Click(QPoint(startX - 21, startY - 9), {}, Qt::RightButton);
  ASSERT_EQ(window->State().MouseMode, kSysWinModeIdle);
  statusBar->trigger();
  ASSERT_FALSE(window->Widgets().StatusBar1->isVisible());
  StartAtAOutput();
  Move(QPoint(startX + 60, startY));
  EXPECT_EQ(window->StatusText(), SysWinText(TSysWinText::kHintConnDrawing));
}

// Follows one connection from start to end: the first free click creates it with two points, and
// the chosen variable adds the third and ends the drawing. The text is taken after each stage and
// compared on the way back and forward through the history.
TEST_F(SysWinConnDraw, ConnectionFromVariableToVariableIsOneUndoStepPerClick) {
  const std::string before = DrawSchemeText(root);
  StartAtAOutput();
  const TERect ra = Rect(a);
  // The start is A's border point nearest the click, snapped; nothing
  // exists yet.
  EXPECT_EQ(window->State().DragStartX, RoundToMultiple(ra.Right(), 10));
  EXPECT_EQ(ConnCount(root), 0);
  Move(QPoint(203, 154));
  Click(QPoint(203, 154));
  ASSERT_EQ(window->State().MouseMode, kSysWinModeConnDraw);
  TPlainConnection* c = Drawn();
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->PointCount(), 2);
  EXPECT_EQ(c->Points[1]->GetPosition(false), (TPoint{200, 150}));  // on the grid
  // The first point is bound to A and not a free point at the same place, although it was created
  // only with the first click.
  EXPECT_EQ(c->Points[0]->GetKind(), cpkBlock);
  const std::string afterFirst = DrawSchemeText(root);

  // A click on a block does not add a point at once; it opens the menu of the block's variables
  // and waits for the choice.
  Click(Centre(b));
  ASSERT_TRUE(window->Widgets().VarPopupMenu->isVisible() ||
              window->Widgets().VarPopupMenu->actions().size() > 1);
  ASSERT_TRUE(Choose(QStringLiteral("u")));
  EXPECT_EQ(window->State().MouseMode, kSysWinModeIdle);
  ASSERT_EQ(c->PointCount(), 3);
  auto* end = dynamic_cast<TConnBlockPoint*>(c->Points[2].get());
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->BlockName, "B");
  EXPECT_EQ(end->VarName, "u");
  EXPECT_TRUE(end->Flags & cpfInput);
  // A block end lies on the block's border where the line from the click
  // towards the last point leaves it: not snapped.
  EXPECT_EQ(end->GetPosition(false).x, Rect(b).Left);
  // Index of the point that feeds the connection, here the start at A's output.
  EXPECT_EQ(c->SourcePoint, 0);
  const std::string drawn = DrawSchemeText(root);

  // Two steps: the end, then the connection with its first point.
  SysUndoHolder().Undo();
  EXPECT_EQ(DrawSchemeText(root), afterFirst);
  SysUndoHolder().Undo();
  EXPECT_EQ(DrawSchemeText(root), before);
  EXPECT_EQ(ConnCount(root), 0);
  // From the first undo on only the text is looked at, because the pointers c and end may name
  // objects the history has replaced.
  SysUndoHolder().Redo();
  EXPECT_EQ(DrawSchemeText(root), afterFirst);
  SysUndoHolder().Redo();
  EXPECT_EQ(DrawSchemeText(root), drawn);
}

// Before the first click nothing exists, so the right button leaves neither a connection nor an
// undo step. After two clicks it keeps the start and both clicked points, three in all, and its
// own position is not added.
TEST_F(SysWinConnDraw, RightButtonKeepsWhatWasDrawnAndMakesNothingBefore) {
  const std::string before = DrawSchemeText(root);
  StartAtAOutput();
  Click(QPoint(250, 250), {}, Qt::RightButton);
  EXPECT_EQ(window->State().MouseMode, kSysWinModeIdle);
  EXPECT_EQ(DrawSchemeText(root), before);
  EXPECT_FALSE(SysUndoHolder().CanUndo());

  StartAtAOutput();
  Click(QPoint(200, 150));
  Click(QPoint(200, 250));
  Click(QPoint(250, 250), {}, Qt::RightButton);
  EXPECT_EQ(window->State().MouseMode, kSysWinModeIdle);
  ASSERT_NE(Drawn(), nullptr);
  EXPECT_EQ(Drawn()->PointCount(), 3);
}

TEST_F(SysWinConnDraw, ClickOnTheLastPointAddsAndRecordsNothing) {
  // The bus command starts at the stored press point, which is set by hand because no press came
  // before it.
  SysWinState(*window).DownX = 500;
  SysWinState(*window).DownY = 400;
  window->ConnDrawTool().M_StartBusClick();
  // A first click that snaps onto the start: no bus of one point.
  Click(QPoint(503, 397));
  EXPECT_EQ(ConnCount(root), 0);
  EXPECT_EQ(window->State().MouseMode, kSysWinModeRubberLine);
  // The first click away from the start, so the bus now exists with its two points.
  Click(QPoint(500, 500));
  ASSERT_NE(Drawn(), nullptr);
  const int32_t top = SysUndoHolder().Top;
  const std::string text = DrawSchemeText(root);
  // (503, 497) rounds to (500, 500), where the last point lies already. Accepting it would give a
  // segment of no length and an undo step that changes nothing.
  Click(QPoint(503, 497));  // snaps onto the last point
  EXPECT_EQ(Drawn()->PointCount(), 2);
  EXPECT_EQ(SysUndoHolder().Top, top);
  EXPECT_EQ(DrawSchemeText(root), text);
  EXPECT_EQ(window->State().MouseMode, kSysWinModeConnDraw);
}

TEST_F(SysWinConnDraw, DoubleClickEndsTheDrawingWithTheConnectionSelected) {
  StartAtAOutput();
  Click(QPoint(200, 150));
  // The first click of the pair adds (200, 250) as the third point; the double click at the same
  // place adds none, ends the drawing and selects the connection.
  DoubleClick(QPoint(200, 250));
  EXPECT_EQ(window->State().MouseMode, kSysWinModeIdle);
  ASSERT_NE(Drawn(), nullptr);
  EXPECT_EQ(Drawn()->PointCount(), 3);
  EXPECT_EQ(Drawn()->Selected, 1);
}

// At a port block the start lies on the block's border and keeps the clicked height instead of
// going to the grid. Zoom 2 shows that the hit is worked out in scheme units and not in screen
// pixels.
TEST_F(SysWinConnDraw, BusStartAtAPortBlockIsOnItsBorderAtAnyZoom) {
  auto* port = new TBusPortBlock(root, "P");
  port->X = 400;
  port->Y = 300;
  window->ObjectsChanged();
  for (double zoom : {1.0, 2.0}) {
    // The zoom is passed in percent, so 2.0 becomes 200.
    window->SetZoom(zoom * 100, -1, -1, true, false);
    window->Refresh(true);
    // Asked at scale 1.0, so the rectangle is in scheme units whatever the window's zoom.
    const TERect r = port->GetDrawRect(0, 0, 1.0, false, false, false);
    // A point just inside the left edge, 3 units below the top: not on the grid.
    const int32_t sx = r.Left + 1, sy = r.Top + 3;
    // Scheme units become viewport pixels by multiplying with the zoom and then taking off the
    // scroll position, which may have changed with the zoom.
    const QPoint at(int32_t(sx * zoom) - window->View().ScrollX,
                    int32_t(sy * zoom) - window->View().ScrollY);
    Click(at, Qt::ControlModifier);
    ASSERT_EQ(window->State().MouseMode, kSysWinModeRubberLine) << zoom;
    EXPECT_EQ(window->State().StartKind, 2);
    EXPECT_EQ(window->State().DragStartX, r.Left) << zoom;
    EXPECT_EQ(window->State().DragStartY, sy) << zoom;
    // Gives the start up, so the next zoom begins from the idle window.
    Click(at, {}, Qt::RightButton);
  }
}

// A model block offers nothing for a bus to attach to, so a click on its centre adds an ordinary
// free point there and the drawing goes on.
TEST_F(SysWinConnDraw, DrawnBusTakesFreePointsOnModelBlocks) {
  SysWinState(*window).DownX = 500;
  SysWinState(*window).DownY = 400;
  window->ConnDrawTool().M_StartBusClick();
  ASSERT_EQ(window->State().MouseMode, kSysWinModeRubberLine);
  Click(QPoint(503, 497));
  Click(Centre(a));
  auto* bus = dynamic_cast<TBus*>(Drawn());
  ASSERT_NE(bus, nullptr);
  ASSERT_EQ(bus->PointCount(), 3);
  EXPECT_EQ(bus->Points[0]->GetPosition(false), (TPoint{500, 400}));
  EXPECT_EQ(bus->Points[1]->GetPosition(false), (TPoint{500, 500}));
  EXPECT_EQ(bus->Points[2]->GetKind(), cpkInternal);
  EXPECT_EQ(window->State().MouseMode, kSysWinModeConnDraw);
  // One step undoes the bus with its first segment; a click after that
  // ends the drawing instead of reaching for the bus that is gone.
  SysUndoHolder().Undo();
  // The first undo takes back only the point on A; the second removes the bus with its first
  // segment.
  ASSERT_NE(Drawn(), nullptr);
  EXPECT_EQ(Drawn()->PointCount(), 2);
  SysUndoHolder().Undo();
  EXPECT_EQ(ConnCount(root), 0);
  // The drawing mode works on this pointer, so it has to be cleared when undo removes the bus. The
  // next click finds null and ends the mode.
  EXPECT_EQ(window->State().HitConnection, nullptr);
  Click(QPoint(600, 300));
  EXPECT_EQ(window->State().MouseMode, kSysWinModeIdle);
  EXPECT_EQ(ConnCount(root), 0);
}

// One click on another line with three outcomes. With branches off no question comes and the click
// adds a free third point; a refused question leaves the two points as they were; an accepted one
// leaves a single connection.
TEST_F(SysWinConnDraw, ClickOnAnotherConnectionJoinsUnlessBranchesAreOff) {
  AddEditorTestLine(root, {TPoint{150, 300}, TPoint{450, 300}});
  window->ObjectsChanged();
  window->Refresh(true);
  struct TCase {
    bool NoBranches;
    int Answer;
    int Asked;
    int DrawnPoints;  // of the drawn connection after the click, -1: joined
  } cases[] = {{true, 6, 0, 3}, {false, 7, 1, 2}, {false, 6, 1, -1}};
  for (const TCase& c : cases) {
    windowHost.NoBranches = c.NoBranches;
    gDrawBoxAnswer = c.Answer;
    gDrawBoxes.clear();
    StartAtAOutput();
    Click(QPoint(200, 200));
    TPlainConnection* drawn = Drawn();
    // Lies on the line from (150, 300) to (450, 300), so the click hits that connection.
    Click(QPoint(300, 300));
    EXPECT_EQ(int(gDrawBoxes.size()), c.Asked) << c.NoBranches << c.Answer;
    if (c.DrawnPoints < 0) {
      // One connection is left, holding both.
      EXPECT_EQ(ConnCount(root), 1);
      EXPECT_EQ(window->State().MouseMode, kSysWinModeIdle);
      // After the join the drawn pointer may no longer name a living connection, so the clean-up
      // below is skipped.
      break;
    }
    EXPECT_EQ(drawn->PointCount(), c.DrawnPoints) << c.NoBranches << c.Answer;
    Click(QPoint(0, 0), {}, Qt::RightButton);
    // Takes the drawn connection out by hand, so that the next case again finds only the crossed
    // line. The window is then told and drawn anew, because it would go on showing and hitting the
    // old one.
    delete drawn;
    window->ObjectsChanged();
    window->Refresh(true);
  }
}

TEST_F(SysWinConnDraw, ShiftCrosshairLeavesNoTrace) {
  // A deep copy, because the window goes on painting into the same image.
  const QImage clean = window->View().Screen.copy();
  StartAtAOutput();
  Move(QPoint(250, 250));
  const QImage line = window->View().Screen.copy();
  EXPECT_NE(line, clean);
  // As the window system sends them: the modifiers before the key (Qt
  // gives the state after it).
  DrawKey(window->Widgets().ScrollBox1, QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
  // Holding Shift switches the rubber line to its orthogonal form and changes the picture;
  // releasing it must bring back the earlier picture pixel for pixel.
  EXPECT_TRUE(window->ConnDrawTool().OrthoRubber());
  EXPECT_NE(window->View().Screen, line);
  DrawKey(window->Widgets().ScrollBox1, QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
  EXPECT_FALSE(window->ConnDrawTool().OrthoRubber());
  EXPECT_EQ(window->View().Screen, line);
  // Moving away and back has to give the same picture; any remains of the line drawn for (300,
  // 260) would show as a difference.
  Move(QPoint(300, 260));
  Move(QPoint(250, 250));
  EXPECT_EQ(window->View().Screen, line);
}

// The connection already starts at A's output, so a second output must not be offered as its end.
// The added y2 would be listed if the menu ignored the direction.
TEST_F(SysWinConnDraw, VariableMenuOfAnEndWithASourceOffersDestinationsOnly) {
  AddDrawVar(b, "y2", 'O');
  StartAtAOutput();
  Click(QPoint(200, 150));
  Click(Centre(b));
  QStringList captions;
  for (QAction* item : window->Widgets().VarPopupMenu->actions())
    if (!item->isSeparator()) captions.append(item->text());
  EXPECT_TRUE(captions.contains(QStringLiteral("u")));
  EXPECT_TRUE(captions.contains(QStringLiteral("k")));
  EXPECT_FALSE(captions.contains(QStringLiteral("y2")));
  window->Widgets().VarPopupMenu->hide();
}

TEST_F(SysWinConnDraw, NewExternalInputTakesTheOtherEndsTypeUnderAFreeName) {
  TVar* text = NewVarOfType('A', "", nullptr, false);
  text->Name.SetUtf8("s");
  text->SetDirLetter('O');
  a->AddVar(text);
  auto* sub = new TMacroBlock(root, "S", false);
  sub->X = 300;
  sub->Y = 300;
  // Occupies the first name that would be given, so the new input has to become "Input2".
  AddDrawVar(sub, "Input1", 'I');
  window->ObjectsChanged();
  window->Refresh(true);
  Click(RightEdge(a), Qt::ControlModifier);
  ASSERT_TRUE(Choose(QStringLiteral("s")));
  Click(QPoint(200, 200));
  // Kept to show that the port and the connection's end together raise the history by exactly one
  // step.
  const int32_t top = SysUndoHolder().Top;
  const std::string before = DrawSchemeText(root);
  Click(Centre(sub));
  // The port dialog is confirmed as it opens.
  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->done(1);
  });
  ASSERT_TRUE(Choose(QStringLiteral("Новый внешний вход...")));
  EXPECT_EQ(window->State().MouseMode, kSysWinModeIdle);
  auto* port = dynamic_cast<TInputBlock*>(sub->FindBlockByName("Input2"));
  ASSERT_NE(port, nullptr);
  ASSERT_NE(port->PortVar(), nullptr);
  // The port takes the type of A's variable "s" at the other end, not a type of its own.
  EXPECT_EQ(port->PortVar()->TypeLetter(), 'A');
  auto* end = dynamic_cast<TConnBlockPoint*>(Drawn()->Points.back().get());
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->BlockName, "S");
  EXPECT_EQ(end->VarName, "Input2");
  // The port and the end are one step.
  EXPECT_EQ(SysUndoHolder().Top, top + 1);
  SysUndoHolder().Undo();
  EXPECT_EQ(sub->FindBlockByName("Input2"), nullptr);
  EXPECT_EQ(DrawSchemeText(root), before);
}

TEST_F(SysWinConnDraw, NewChannelGoesToEveryLinkedBusInOneStep) {
  // Bus R enters subsystem S at its port P; inside, bus I starts at P.
  auto* sub = new TMacroBlock(root, "S", false);
  sub->X = 500;
  sub->Y = 300;
  new TBusPortBlock(sub, "P");
  auto* outer = new TBus(root);
  // Points and segments are put straight into the bus, so no link through the port is known until
  // the links are compiled below; the new channel follows these links from the outer bus to the
  // inner one.
  outer->Points.push_back(std::make_unique<TConnBusBlockPoint>(0, 0, "S", "P"));
  outer->Points.push_back(std::make_unique<TConnInternalPoint>(450, 300));
  outer->Segments.push_back(std::make_unique<TConnLine>(0, 1));
  auto* inner = new TBus(sub);
  inner->Points.push_back(std::make_unique<TConnBusBlockPoint>(0, 0, "P", ""));
  inner->Points.push_back(std::make_unique<TConnInternalPoint>(100, 100));
  inner->Segments.push_back(std::make_unique<TConnLine>(0, 1));
  root->CompileAllLinksDeep();
  TVar* channel = NewVarOfType('D', "", nullptr, false);
  channel->Name.SetUtf8("c");
  // Empty at first; the call fills it with one operation covering both buses, which is then added
  // to the history as a single step.
  std::unique_ptr<TUndoOperation> record;
  window->ConnEndMenu().AddChannelToLinkedBuses(outer, std::unique_ptr<TVar>(channel), record);
  EXPECT_GE(outer->IndexOfChannel("c"), 0);
  EXPECT_GE(inner->IndexOfChannel("c"), 0);
  ASSERT_NE(record, nullptr);
  SysUndoHolder().Add(std::move(record));
  SysUndoHolder().Undo();
  // Both buses are looked up again by name and position, because undo may have put new objects in
  // their place. A negative index means that the channel is absent.
  auto* outerNow = dynamic_cast<TBus*>(root->FindBusByName(outer->Name));
  auto* innerNow = dynamic_cast<TBus*>(sub->FirstConn);
  ASSERT_NE(outerNow, nullptr);
  ASSERT_NE(innerNow, nullptr);
  EXPECT_LT(outerNow->IndexOfChannel("c"), 0);
  EXPECT_LT(innerNow->IndexOfChannel("c"), 0);
}

TEST_F(SysWinConnDraw, BusStartedAtANewSubsystemPortMakesThePortWithTheBus) {
  auto* sub = new TMacroBlock(root, "S", false);
  sub->X = 500;
  sub->Y = 300;
  window->ObjectsChanged();
  const TERect r = sub->GetDrawRect(0, 0, 1.0, false, false, false);
  // The new port shows itself in the subsystem's window.
  sub->ShowWindow();
  const std::string before = DrawSchemeText(root);
  // The start the bus-port command leaves: a new port of S wanted.
  SysWinState(*window).HitBlock = sub;
  SysWinState(*window).HitConnection = nullptr;
  SysWinState(*window).StartKind = 2;
  SysWinState(*window).StartVarValue = 3;
  SysWinState(*window).StartVarName.clear();
  SysWinState(*window).DragStartX = r.Left;
  SysWinState(*window).DragStartY = r.Top + 10;
  window->SetMouseMode(kSysWinModeRubberLine, true);
  // 100 units left of the start at the same height, so the bus gets a real first segment.
  Click(QPoint(r.Left - 100, r.Top + 10));
  auto* bus = dynamic_cast<TBus*>(root->LastConn);
  ASSERT_NE(bus, nullptr);
  auto* start = dynamic_cast<TConnBusBlockPoint*>(bus->Points[0].get());
  ASSERT_NE(start, nullptr);
  TBlock* port = sub->FirstChild;
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->GetKind(), bkBusPort);
  EXPECT_EQ(start->BlockName, "S");
  // The subsystem had no blocks before, so its first child is the new port, and the start of the
  // bus has to name it.
  EXPECT_EQ(start->VarName, port->NameUtf8());
  // One undo removes both the port inside the subsystem and the bus outside it.
  SysUndoHolder().Undo();
  EXPECT_EQ(sub->FirstChild, nullptr);
  EXPECT_EQ(DrawSchemeText(root), before);
}

// Continuing from the middle of a segment puts a node at the hit point and draws on from there
// within the same connection.
TEST_F(SysWinConnDraw, BranchingOffASegmentStartsAtANewNode) {
  TPlainConnection* line = AddEditorTestLine(root, {TPoint{150, 300}, TPoint{450, 300}});
  window->ObjectsChanged();
  window->Refresh(true);
  SysWinState(*window).DownX = 300;
  SysWinState(*window).DownY = 300;
  window->PopupMenu1Popup();
  window->Widgets().PopupMenu1->hide();
  ASSERT_EQ(window->State().HitConnection, line);
  window->ConnDrawTool().M_ContinueConnClick();
  // The window goes straight to drawing mode and skips the rubber-line mode, because the
  // connection exists already.
  ASSERT_EQ(window->State().MouseMode, kSysWinModeConnDraw);
  // The node is appended as index 2 and the old ends keep 0 and 1, so point order is not the order
  // along the line.
  ASSERT_EQ(line->PointCount(), 3);
  EXPECT_EQ(line->Points[2]->GetPosition(false), (TPoint{300, 300}));
  EXPECT_EQ(window->State().DragStartX, 300);
  // (302, 398) snaps to (300, 400). The node then has three segments: the two halves of the old
  // line and the new branch.
  Click(QPoint(302, 398));
  ASSERT_EQ(line->PointCount(), 4);
  EXPECT_EQ(line->Points[3]->GetPosition(false), (TPoint{300, 400}));
  EXPECT_EQ(line->SegmentCountAt(2), 3);  // a junction now
  Click(QPoint(0, 0), {}, Qt::RightButton);
  EXPECT_EQ(line->PointCount(), 4);
}

TEST_F(SysWinConnDraw, StartFromTheContextMenuAtABlockVariable) {
  const QPoint at = RightEdge(a);
  // No press was made, so the point that the context menu reads is set here.
  SysWinState(*window).DownX = at.x();
  SysWinState(*window).DownY = at.y();
  ASSERT_NO_FATAL_FAILURE(StartFromContextMenuAtA(QStringLiteral("y")));
  EXPECT_EQ(window->State().MouseMode, kSysWinModeRubberLine);
  EXPECT_EQ(window->State().StartVarName, "y");
  EXPECT_EQ(window->State().StartKind, 1);
  EXPECT_EQ(window->State().DragStartX, RoundToMultiple(Rect(a).Right(), 10));
  Click(QPoint(200, 150));
  ASSERT_NE(Drawn(), nullptr);
  EXPECT_EQ(Drawn()->Points[0]->GetVarName(), "y");
}

// Blocks whose pictures draw their variables' ports (a short stroke at the
// edge beside the name): a connection started from the context menu on a
// point far from the port begins at the chosen variable's port and ends at
// the chosen variable's port of the other block. While it is drawn the
// status line says how to go on, and with nothing selected how to begin.
TEST_F(SysWinConnDraw, AConnectionBetweenDrawnPortsRunsFromPortToPort) {
  InstallPictureLibraryHooks();
  // The pictures go while the hooks that delete them are still there (the
  // blocks outlive the test's body), on every way out of it.
  struct TDropPictures {
    TBlock* Blocks[2];
    ~TDropPictures() {
      // Runs when the test body ends, before TearDown deletes the blocks. The pictures go first
      // and the hooks after them.
      for (TBlock* block : Blocks) block->SetPicture(nullptr);
      InstallBlockPictureHooks(nullptr);
    }
  } dropPictures{{a, b}};
  // Draws a 60 by 40 picture with one port per variable, 14 units apart from y = 12. Inputs get a
  // stroke from 0 to 8 at the left edge, outputs one from 52 to 60 at the right. The second
  // variable of B therefore sits at y = 26.
  const auto drawPorts = [](TBlock* block, std::initializer_list<std::pair<const char*, bool>> vars) {
    auto* picture = new TGraphContainer;
    (new TGraphBox(picture))->Rect = TERect{0, 0, 60, 40};
    int32_t y = 12;
    for (const auto& [name, output] : vars) {
      auto* label = new TGraphTxt(picture);
      label->Text = QString::fromUtf8(name);
      label->X = output ? 40 : 11;
      label->Y = y - 7;
      auto* stroke = new TGraphLine(picture);
      stroke->Points[0] = output ? TPoint{52, y} : TPoint{0, y};
      stroke->Points[3] = output ? TPoint{60, y} : TPoint{8, y};
      y += 14;
    }
    block->SetPicture(picture);
  };
  drawPorts(a, {{"y", true}});
  drawPorts(b, {{"u", false}, {"k", false}});
  window->ObjectsChanged();
  window->Refresh(true);
  const TERect frame = Rect(a);
  ASSERT_GE(frame.Width, 60);
  EXPECT_EQ(window->StatusText(), SysWinText(TSysWinText::kHintConnStart));

  // The context menu opened with the right button at A's top-left corner.
  const QPoint corner(frame.Left + 3, frame.Top + 3);
  Click(corner, {}, Qt::RightButton);
  ASSERT_NO_FATAL_FAILURE(StartFromContextMenuAtA(QStringLiteral("y")));
  ASSERT_EQ(window->State().MouseMode, kSysWinModeRubberLine);
  EXPECT_EQ(window->StatusText(), SysWinText(TSysWinText::kHintConnDrawing));
  // A lies at (100, 100) and its port ends at (60, 12) in the picture, which gives (160, 112). The
  // 112 is off the grid, so a drawn port wins over both snapping and the clicked corner.
  EXPECT_EQ(window->State().DragStartX, 160);
  EXPECT_EQ(window->State().DragStartY, 112);
  // The other block clicked anywhere, its second variable chosen.
  Click(Centre(b));
  ASSERT_TRUE(Choose(QStringLiteral("k")));
  TPlainConnection* c = Drawn();
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->PointCount(), 2);
  EXPECT_EQ(c->Points[0]->GetPosition(false), (TPoint{160, 112}));
  // B lies at (300, 100) and "k" is its second port at (0, 26), hence (300, 126). The click on B's
  // centre has no effect on the place.
  EXPECT_EQ(c->Points[1]->GetPosition(false), (TPoint{300, 126}));
  EXPECT_EQ(c->Points[1]->GetVarName(), "k");
  EXPECT_NE(window->StatusText(), SysWinText(TSysWinText::kHintConnDrawing));
}

TEST_F(SysWinConnDraw, VariableOfAnEndIsChangedInOneUndoStep) {
  StartAtAOutput();
  Click(QPoint(200, 150));
  Click(Centre(b));
  ASSERT_TRUE(Choose(QStringLiteral("u")));
  TPlainConnection* c = Drawn();
  ASSERT_EQ(c->PointCount(), 3);
  const std::string before = DrawSchemeText(root);
  // The command acts on what the window last hit, so the hit is written by hand: index 2 is the
  // end on B, after the start and the free point.
  SysWinState(*window).HitConnection = c;
  SysWinState(*window).HitKind = 1;
  SysWinState(*window).HitIndex = 2;
  // The chooser takes "k" as it opens.
  QTimer::singleShot(0, [] {
    if (auto* form = dynamic_cast<TVarTreeForm*>(QApplication::activeModalWidget())) {
      form->Edit1->setText(QStringLiteral("k"));
      form->Button2Click();
    }
  });
  window->ConnEndMenu().M_VariableClick();
  // Read from the connection again, because the command may have put a new point object in the
  // place of the old end.
  auto* end = dynamic_cast<TConnBlockPoint*>(c->Points[2].get());
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->VarName, "k");
  EXPECT_EQ(end->BlockName, "B");
  EXPECT_TRUE(end->Flags & cpfInput);
  SysUndoHolder().Undo();
  EXPECT_EQ(DrawSchemeText(root), before);
}

TEST_F(SysWinConnDraw, AnEndDroppedOnABlockWaitsForItsVariableAndIsReattached) {
  TPlainConnection* line = AddEditorTestLine(root, {TPoint{200, 300}, TPoint{250, 250}});
  window->ObjectsChanged();
  window->Refresh(true);
  const std::string before = DrawSchemeText(root);
  // A whole drag: press on the line's second point, one move off it, one move onto B and the
  // release there. It is used twice, first to give the choice up and then to make it.
  const auto dropOnB = [&] {
    DrawMouse(box, QEvent::MouseButtonPress, Qt::LeftButton, {}, QPoint(250, 250));
    Move(QPoint(300, 200));
    Move(Centre(b));
    DrawMouse(box, QEvent::MouseButtonRelease, Qt::LeftButton, {}, Centre(b));
  };
  dropOnB();
  // The menu of B's variables is up and the window waits for the choice.
  EXPECT_EQ(window->State().MouseMode, kSysWinModeVarMenu);
  QStringList captions;
  for (QAction* item : window->Widgets().VarPopupMenu->actions())
    if (!item->isSeparator()) captions.append(item->text());
  EXPECT_TRUE(captions.contains(QStringLiteral("k")));
  EXPECT_EQ(window->State().TargetBlock, b);
  // A press elsewhere gives the wait up and changes nothing.
  window->Widgets().VarPopupMenu->hide();
  Click(QPoint(600, 450));
  EXPECT_EQ(window->State().MouseMode, kSysWinModeIdle);
  EXPECT_EQ(DrawSchemeText(root), before);
  // Giving the choice up also takes the dragged end back to where it was, and no step is left in
  // the history.
  EXPECT_EQ(SysUndoHolder().Top, 0);

  dropOnB();
  ASSERT_EQ(window->State().MouseMode, kSysWinModeVarMenu);
  ASSERT_TRUE(Choose(QStringLiteral("k")));
  EXPECT_EQ(window->State().MouseMode, kSysWinModeIdle);
  auto* end = dynamic_cast<TConnBlockPoint*>(line->Points[1].get());
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->BlockName, "B");
  EXPECT_EQ(end->VarName, "k");
  EXPECT_TRUE(end->Flags & cpfInput);
  // On B's border, where the line from the other end enters it.
  EXPECT_EQ(end->GetPosition(false).x, Rect(b).Left);
  // Exactly one step for the second drop, although it took a drag and a menu choice.
  ASSERT_EQ(SysUndoHolder().Top, 1);
  const std::string after = DrawSchemeText(root);
  SysUndoHolder().Undo();
  EXPECT_EQ(DrawSchemeText(root), before);
  SysUndoHolder().Redo();
  EXPECT_EQ(DrawSchemeText(root), after);
}

// A connection's end dropped on a bus attaches to one of its channels, so the window lists them
// together with an entry for a new channel and waits.
TEST_F(SysWinConnDraw, AnEndDroppedOnABusOffersItsChannelsAndANewOne) {
  auto* bus = new TBus(root);
  bus->Points.push_back(std::make_unique<TConnInternalPoint>(400, 400));
  bus->Points.push_back(std::make_unique<TConnInternalPoint>(600, 400));
  bus->Segments.push_back(std::make_unique<TConnLine>(0, 1));
  TVar* channel = NewVarOfType('D', "", nullptr, false);
  channel->Name.SetUtf8("c");
  channel->SetDirLetter('I');  // upper case: listed in the menus
  bus->AddChannel(channel);
  // The end stores the bus by its id, which is compared with RuntimeId below, so the bus must have
  // one before the drop.
  bus->EnsureId();
  TPlainConnection* line = AddEditorTestLine(root, {TPoint{200, 300}, TPoint{300, 300}});
  window->ObjectsChanged();
  window->Refresh(true);
  const std::string before = DrawSchemeText(root);
  DrawMouse(box, QEvent::MouseButtonPress, Qt::LeftButton, {}, QPoint(300, 300));
  Move(QPoint(400, 350));
  // The middle of the bus's only segment, which runs from (400, 400) to (600, 400).
  Move(QPoint(500, 400));
  DrawMouse(box, QEvent::MouseButtonRelease, Qt::LeftButton, {}, QPoint(500, 400));
  ASSERT_EQ(window->State().MouseMode, kSysWinModeVarMenu);
  EXPECT_EQ(window->State().TargetBus, bus);
  QStringList captions;
  bool newChannel = false;
  for (QAction* item : window->Widgets().VarPopupMenu->actions()) {
    if (item->isSeparator()) continue;
    captions.append(item->text());
    // The entry for a new channel is recognised by its data, so its caption does not matter here.
    if (item->data().toInt() == cemAddNew) newChannel = true;
  }
  EXPECT_TRUE(captions.contains(QStringLiteral("c")));
  EXPECT_TRUE(newChannel);
  ASSERT_TRUE(Choose(QStringLiteral("c")));
  EXPECT_EQ(window->State().MouseMode, kSysWinModeIdle);
  auto* end = dynamic_cast<TConnBusPoint*>(line->Points[1].get());
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->VarName, "c");
  EXPECT_EQ(end->BusId(), int32_t(bus->RuntimeId));
  ASSERT_EQ(SysUndoHolder().Top, 1);
  SysUndoHolder().Undo();
  EXPECT_EQ(DrawSchemeText(root), before);
}

// A connection can be joined by the very first click, before anything of its own exists. When both
// sides already hang on outputs, the question warns of that.
TEST_F(SysWinConnDraw, AStartAtAnOutputJoiningAFedConnectionAsksTheStrongerQuestion) {
  AddDrawVar(a, "z", 'O');
  // A's output z feeds a line that passes (400, 200)-(400, 60).
  auto* fed = new TPlainConnection(root);
  fed->AddPoint(std::make_unique<TConnBlockPoint>(0, 0, "A", "z"));
  fed->AddPoint(std::make_unique<TConnInternalPoint>(400, 200));
  fed->AddPoint(std::make_unique<TConnInternalPoint>(400, 60));
  fed->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  fed->AddSegment(std::make_unique<TConnLine>(1, 2), false);
  fed->EnsureId();
  window->ObjectsChanged();
  window->Refresh(true);
  const std::string before = DrawSchemeText(root);
  StartAtAOutput();
  // Hits the vertical part of the fed line, which runs at x = 400 from y = 200 to y = 60. SetUp's
  // answer 7 refuses the join, so nothing is created and the drawing ends.
  Click(QPoint(400, 130));
  ASSERT_EQ(gDrawBoxes.size(), 1u);
  EXPECT_EQ(gDrawBoxes[0],
            QStringLiteral("Обе связи уже подключены к выходам.\nОбъединить связи несмотря на это?"));
  EXPECT_EQ(window->State().MouseMode, kSysWinModeIdle);
  EXPECT_EQ(DrawSchemeText(root), before);
}

// The same wait for a choice as with variables, here with the subsystem's bus ports: "P" and an
// entry for a new port.
TEST_F(SysWinConnDraw, ABusEndDroppedOnASubsystemOffersItsPortsAndTakesTheChosenOne) {
  auto* sub = new TMacroBlock(root, "S", false);
  sub->X = 500;
  sub->Y = 300;
  new TBusPortBlock(sub, "P");
  auto* bus = new TBus(root);
  bus->Points.push_back(std::make_unique<TConnInternalPoint>(200, 400));
  bus->Points.push_back(std::make_unique<TConnInternalPoint>(300, 400));
  bus->Segments.push_back(std::make_unique<TConnLine>(0, 1));
  bus->EnsureId();
  window->ObjectsChanged();
  window->Refresh(true);
  const std::string before = DrawSchemeText(root);
  // Takes hold of the second point of the bus, index 1, which is the one checked after the choice.
  DrawMouse(box, QEvent::MouseButtonPress, Qt::LeftButton, {}, QPoint(300, 400));
  Move(QPoint(400, 380));
  Move(Centre(sub));
  DrawMouse(box, QEvent::MouseButtonRelease, Qt::LeftButton, {}, Centre(sub));
  ASSERT_EQ(window->State().MouseMode, kSysWinModeVarMenu);
  bool newPort = false;
  for (QAction* item : window->Widgets().VarPopupMenu->actions())
    if (!item->isSeparator() && item->data().toInt() == cemAddNew) newPort = true;
  EXPECT_TRUE(newPort);
  ASSERT_TRUE(Choose(QStringLiteral("P")));
  EXPECT_EQ(window->State().MouseMode, kSysWinModeIdle);
  // The free end has become one that names the subsystem and its port instead of holding a place
  // of its own choice.
  auto* end = dynamic_cast<TConnBusBlockPoint*>(bus->Points[1].get());
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->BlockName, "S");
  EXPECT_EQ(end->VarName, "P");
  ASSERT_EQ(SysUndoHolder().Top, 1);
  const std::string after = DrawSchemeText(root);
  SysUndoHolder().Undo();
  EXPECT_EQ(DrawSchemeText(root), before);
  // Redo must bring back the attached end as well, so the text after it is compared with the one
  // taken right after the choice.
  SysUndoHolder().Redo();
  EXPECT_EQ(DrawSchemeText(root), after);
}
