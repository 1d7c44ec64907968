// Editing in the scheme window with real mouse and key events: which
// object a press takes, Shift and Alt clicks, the rubber band, select all,
// moving the selection with the mouse and the arrow keys (snapping, fixed
// objects, undo steps), and the inverting feedback leaving no trace.

#include <gtest/gtest.h>

#include <QTest>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "../editor/editor_test_scheme.h"
#include "../scheme_files/scheme_file_test_support.h"
#include "../scheme/recording_model_gate.h"
#include "editor/scheme_window_host.h"
#include "editor/sys_undo_holder.h"
#include "editor/undo_store_host.h"
#include "editor/undo_store_hosts.h"
#include "connections/conn_user_text.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "connections/conn_end_points.h"
#include "foundation/installed_slot.h"
#include "foundation/local_mem_io.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_conn_records.h"
#include "interface_texts/message_boxes.h"
#include "scheme/scheme_object_notices.h"
#include "scheme/selection_groups.h"
#include "scheme_files/block_text.h"
#include "service_api/model_menu_commands.h"
#include "scheme/subsystem_window_hooks.h"
#include "tests/common/fake_scheme_window_host.h"
#include "tests/common/fake_undo_store_host.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"
#include "tests/common/sys_win_form_peer.h"

namespace {

// Real mouse and key events, delivered as the window system would deliver
// them to the widget (the held buttons follow the presses).
Qt::MouseButtons gHeldButtons;

// Sends one mouse event straight to the widget and keeps gHeldButtons in step first. A press adds
// its button before the event is built and a release removes it before, because Qt reports a press
// with its own button among the held ones and a release without it. Left press, move, release
// therefore carry Left, Left and nothing. The global outlives a test and SetUp does not reset it,
// so a press without its release would leak into the next test.
void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers, QPoint at) {
  if (type == QEvent::MouseButtonPress) gHeldButtons |= button;
  if (type == QEvent::MouseButtonRelease) gHeldButtons &= ~Qt::MouseButtons(button);
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, gHeldButtons,
                    modifiers);
  QApplication::sendEvent(widget, &event);
}
void MousePress(QWidget* w, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) {
  SendMouse(w, QEvent::MouseButtonPress, button, modifiers, at);
}
void MouseRelease(QWidget* w, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) {
  SendMouse(w, QEvent::MouseButtonRelease, button, modifiers, at);
}
// Carries neither a button nor modifiers, just whatever gHeldButtons still holds. In a drag with
// Alt or Shift the modifier is thus seen on the press and the release but not on the moves between
// them.
void MouseMove(QWidget* w, QPoint at) {
  SendMouse(w, QEvent::MouseMove, Qt::NoButton, Qt::NoModifier, at);
}
// Delivers the press and the release directly to the widget, which skips Qt's shortcut handling. A
// test that depends on a shortcut has to use QTest::keyClick on an active window instead, as the
// Ctrl+G test does.
void KeyClick(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent event(type, key, modifiers);
    QApplication::sendEvent(w, &event);
  }
}

// Closes the next modal dialog with Cancel (looking for it a while, also
// after the closer is gone) and counts the dialogs it closed.
class TEditingDialogCloser {
 public:
  // Must be created before the action that opens the dialog, since a modal dialog blocks its
  // caller until it is closed. The timer armed here fires inside the dialog's own event loop. The
  // count is shared with the timer callbacks, so one that runs after the closer is destroyed still
  // writes to live memory.
  TEditingDialogCloser() : closed_(std::make_shared<int>(0)) { Arm(closed_, 0); }
  int Closed() const { return *closed_; }

 private:
  static void Arm(std::shared_ptr<int> closed, int polls) {
    // One look for each zero timer: the first has polls 0 and the last polls 20, so it gives up
    // after 21 looks. Closing a dialog ends the chain without arming again, so one closer handles
    // one dialog and a second dialog needs another closer.
    QTimer::singleShot(0, [closed, polls] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        ++*closed;
        dialog->done(2);
        return;
      }
      if (polls < 20) Arm(closed, polls + 1);
    });
  }
  std::shared_ptr<int> closed_;
};

// One message box the window tried to show: its text and the flags it was asked with. The caption
// is not kept.
struct TAskedBox {
  QString Text;
  int Flags = 0;
};
std::vector<TAskedBox> gEditingBoxes;
// What the next message box returns. The tests use 7 for No and 6 for Yes; SetUp puts it back to
// 7, so a question that a test did not expect is answered No.
int gEditingAnswer = 7;

// Takes the place of the real message box: it notes the question and returns the prepared answer
// at once, without a modal loop. The answer therefore has to be set before the gesture that asks.
int RecordEditingBox(const QString& text, const QString&, int flags) {
  gEditingBoxes.push_back({text, flags});
  return gEditingAnswer;
}

// Writes the whole scheme as block text into a growing memory buffer, so that two states can be
// compared as strings. The length comes from the write position and not from a terminator. The
// text also holds view data such as the scroll position, so it suits comparisons in which the
// window was not scrolled.
std::string EditingSchemeText(TMacroBlock* system) {
  TLocalMemIO io;
  io.CreateAdaptive(4096, 0, 0);
  WriteBlockText(*system, &io, 0, 0, false, true, std::string(), false);
  return std::string(io.Buffer() ? io.Buffer() : "", size_t(io.GetPosition()));
}

// A scheme window over a root with three blocks: A at (100, 100), B at (300, 100) and C at (100,
// 300). Tests act through the mouse and key helpers and read the result from the blocks, the undo
// holder, the recorded boxes and the window's picture. The blocks belong to root, which is the one
// object TearDown deletes.
class SysWinEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallSchemeWindowHosts();
    gEditingBoxes.clear();
    gEditingAnswer = 7;
    // Installed before the window exists, so that a box raised while it opens is recorded instead
    // of blocking the test.
    SetMessageBoxPresenter(&RecordEditingBox);
    root = new TMacroBlock(nullptr, "root", false);
    SetEditorTestWorkspace(root, 800, 600);
    root->GridX = 10;
    root->GridY = 10;
    root->WinLeft = 10;
    root->WinTop = 10;
    root->WinWidth = 700;
    root->WinHeight = 500;
    a = AddEditorTestBlock(root, "A", 100, 100);
    b = AddEditorTestBlock(root, "B", 300, 100);
    c = AddEditorTestBlock(root, "C", 100, 300);
    // The undo records find their subsystem through this root, so it is set before the holder is
    // given room for 50 steps and before anything can be recorded.
    undoHost.Root = root;
    SysUndoHolder().SetSize(50);
    // The size, place and blocks are set before the window opens, so it starts with the finished
    // scheme. root->Window is filled in by the opening, which is why the pointer is read and
    // checked just afterwards.
    root->ShowWindow();
    QApplication::processEvents();
    window = root->Window;
    ASSERT_NE(window, nullptr);
    window->Refresh(true);
    // The viewport and not the form: mouse positions in these tests are pixels of the scheme area.
    box = window->Widgets().ScrollBox1->viewport();
  }
  void TearDown() override {
    // The undo holder is emptied while root is still alive, because its records refer to objects
    // of this scheme. The message box presenter goes last, so that a box raised during the
    // deletion would still be recorded.
    SysUndoHolder().SetSize(0);
    delete root;
    InstallSubsystemWindowHooks(nullptr);
    SetMessageBoxPresenter(nullptr);
  }
  // The block's rectangle at the current zoom, without the scroll offset. It can serve as a mouse
  // position just while the view is scrolled to (0, 0); a test that zooms or scrolls has to set
  // that first.
  TERect Rect(TBlock* block) { return block->GetDrawRect(0, 0, root->Zoom, false, false, false); }
  QPoint Centre(TBlock* block) {
    const TERect r = Rect(block);
    return QPoint(r.Left + r.Width / 2, r.Top + r.Height / 2);
  }
  void Click(QPoint at, Qt::KeyboardModifiers modifiers = {}) {
    MousePress(box, Qt::LeftButton, modifiers, at);
    MouseRelease(box, Qt::LeftButton, modifiers, at);
  }
  // Moves by way of the halfway point, so that a preview is drawn at one place and has to be
  // replaced at the next, as in a real drag. An offset of (40, 20) passes through (20, 10). The
  // modifiers go with the press and the release.
  void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {}) {
    MousePress(box, Qt::LeftButton, modifiers, from);
    MouseMove(box, QPoint((from.x() + to.x()) / 2, (from.y() + to.y()) / 2));
    MouseMove(box, to);
    MouseRelease(box, Qt::LeftButton, modifiers, to);
  }
  // Names the selected blocks in the order of root's child list, not in the order of the clicks,
  // and then adds one "~" for each selected connection. A block and a line give "A~"; choosing B
  // before A still gives "AB".
  std::string Selection() {
    std::string names;
    for (TBlock* block = root->FirstChild; block; block = block->Next)
      if (block->Selected == 1) names += block->NameUtf8();
    for (TConnection* conn = root->FirstConn; conn; conn = conn->Next)
      if (conn->Selected == 1) names += "~";
    return names;
  }
  // The menu entries models added, after the context menu's template.
  QList<QAction*> ModelItems() {
    // Everything behind the template action counts as a model item. If the template were not in
    // the menu, indexOf would give -1 and mid(0) would return all the actions, so a wrong item
    // count can also mean that the template is gone.
    const QList<QAction*> actions = window->Widgets().PopupMenu1->actions();
    return actions.mid(actions.indexOf(window->Widgets().BlockPopupMenuTemplate) + 1);
  }
  // The whole scheme undone and redone step by step gives back both texts.
  void ExpectUndoRedo(const std::string& before, const std::string& after, int steps) {
    // Ends with the steps redone, so the scheme is left in the state of the second text and a test
    // can carry on from there. The number of steps matters: with one too few, the first comparison
    // still sees a changed scheme.
    for (int i = 0; i < steps; ++i) SysUndoHolder().Undo();
    EXPECT_EQ(EditingSchemeText(root), before);
    for (int i = 0; i < steps; ++i) SysUndoHolder().Redo();
    EXPECT_EQ(EditingSchemeText(root), after);
  }

  TFakeEngineHost engine;
  TFakeUndoStoreHost undoHost;
  TMacroBlock* root = nullptr;
  TBlock* a = nullptr;
  TBlock* b = nullptr;
  TBlock* c = nullptr;
  TSysWinForm* window = nullptr;
  QWidget* box = nullptr;
};

TEST_F(SysWinEditing, ClicksChooseTheSelection) {
  const QPoint empty(600, 500);
  // The rows run in order and each starts from the selection the row before left behind, so moving
  // or removing a row changes what the later ones expect.
  struct Step {
    const char* what;
    TBlock* target;  // null: empty space
    Qt::KeyboardModifiers modifiers;
    const char* selection;
  };
  const std::vector<Step> steps = {
      {"plain click takes A alone", a, {}, "A"},
      {"Shift adds B", b, Qt::ShiftModifier, "AB"},
      {"a plain click on a selected block keeps everything", a, {}, "AB"},
      {"Shift on a selected block drops it", a, Qt::ShiftModifier, "B"},
      {"a plain click on another block replaces the selection", c, {}, "C"},
      {"empty space outside the frame clears", nullptr, {}, ""},
  };
  for (const Step& step : steps) {
    Click(step.target ? Centre(step.target) : empty, step.modifiers);
    EXPECT_EQ(Selection(), step.selection) << step.what;
  }
  EXPECT_EQ(SysUndoHolder().Top, 0);  // selecting records nothing
}

TEST_F(SysWinEditing, APressInsideTheSelectionFrameOnEmptySpaceKeepsTheSelection) {
  Click(Centre(a));
  Click(Centre(c), Qt::ShiftModifier);
  ASSERT_EQ(Selection(), "AC");
  // Between A and C: inside the frame around both, on no object.
  const QPoint between(Centre(a).x(), (Rect(a).Bottom() + Rect(c).Top) / 2);
  // Clicks at the same height twice. The first is between A and C, inside the frame around both.
  // The second is 40 pixels to the right of B, well outside that frame, so it clears the
  // selection.
  Click(between);
  EXPECT_EQ(Selection(), "AC");
  Click(QPoint(Rect(b).Right() + 40, between.y()));
  EXPECT_EQ(Selection(), "");
}

TEST_F(SysWinEditing, ShiftClickDropsTheNewestGroupOfTheBlock) {
  a->SetSelected(1);
  b->SetSelected(1);
  // The group is made directly on the selection and then everything is deselected, so the "AB"
  // that follows a click on A alone can come from nothing but the group.
  root->SelectionGroups()->GroupSelection(root);
  root->DeselectAll();
  Click(Centre(a));
  EXPECT_EQ(Selection(), "AB");  // the group comes along
  Click(Centre(c), Qt::ShiftModifier);
  // Shift on A takes its whole group out of the selection, B included, although B itself was not
  // clicked. C stays because it was added on its own.
  Click(Centre(a), Qt::ShiftModifier);
  EXPECT_EQ(Selection(), "C");
}

// The group command is no menu item, but its key groups the selection.
TEST_F(SysWinEditing, CtrlGGroupsTheSelection) {
  Click(Centre(a));
  Click(Centre(b), Qt::ShiftModifier);
  ASSERT_EQ(Selection(), "AB");
  // The key goes through Qt's shortcut handling, which matches a window shortcut when its window
  // is active. Without the wait the key could arrive too early and group nothing.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QTest::keyClick(box, Qt::Key_G, Qt::ControlModifier);
  window->Widgets().M_DeselectAll1->trigger();
  Click(Centre(a));
  EXPECT_EQ(Selection(), "AB");  // the group comes along
}

TEST_F(SysWinEditing, AltClickTakesTheBlockUnderAConnection) {
  const QPoint centre = Centre(a);
  // The line runs 60 pixels to either side of A's centre, so at the centre the block and the
  // connection lie under the same point and the click has to choose between them.
  AddEditorTestLine(root, {{centre.x() - 60, centre.y()}, {centre.x() + 60, centre.y()}});
  // The line was put into the scheme directly and not through the window, so the window is told
  // before it has to find the line under the mouse.
  window->ObjectsChanged();
  Click(centre);
  EXPECT_EQ(Selection(), "~");
  Click(centre, Qt::AltModifier);
  EXPECT_EQ(Selection(), "A");
}

TEST_F(SysWinEditing, TheRubberBandTakesOnlyWhatItEncloses) {
  // B and D lie diagonally, so the band's other two corners are empty space
  // where a press starts a band, not a move.
  TBlock* d = AddEditorTestBlock(root, "D", 350, 150);
  window->ObjectsChanged();
  // Each side of the band is set by one of the two blocks: left and top by B, right and bottom by
  // D. Pulling a side in by one pixel therefore loses exactly the block that sets it: a band that
  // ends at right - 1 no longer encloses D and takes B alone.
  const int32_t left = Rect(b).Left, top = Rect(b).Top;
  const int32_t right = Rect(d).Right(), bottom = Rect(d).Bottom();
  struct Band {
    const char* what;
    QPoint from, to;
    const char* selection;
  };
  const std::vector<Band> bands = {
      {"edges exactly on the bounds", {right, top}, {left, bottom}, "BD"},
      {"drawn from the other corner", {left, bottom}, {right, top}, "BD"},
      {"one pixel short on the right", {right - 1, top}, {left, bottom}, "B"},
      {"one pixel short at the bottom", {right, top}, {left, bottom - 1}, "B"},
      {"one pixel short at the top", {right, top + 1}, {left, bottom}, "D"},
      {"one pixel short on the left", {right, top}, {left + 1, bottom}, "D"},
  };
  for (const Band& band : bands) {
    // Drops the previous band's selection. A press inside an old selection frame keeps the
    // selection, so a leftover frame could turn the next band into a different gesture.
    window->ResetSelectionState();
    Drag(band.from, band.to);
    EXPECT_EQ(Selection(), band.selection) << band.what;
    EXPECT_EQ(window->State().MouseMode, 0) << band.what;
  }
  EXPECT_EQ(SysUndoHolder().Top, 0);  // no band moved anything
}

TEST_F(SysWinEditing, ABandOverEmptySpaceLeavesThePictureAsItWas) {
  // A copy of its own, so later drawing into the window's picture cannot change what it is
  // compared with.
  const QImage before = window->View().Screen.copy();
  MousePress(box, Qt::LeftButton, {}, QPoint(500, 400));
  MouseMove(box, QPoint(560, 430));
  EXPECT_NE(window->View().Screen, before);  // the band is shown
  // The second move has to take the band drawn at (560, 430) away before it shows the new one. If
  // it did not, part of the first band would still be there in the final comparison.
  MouseMove(box, QPoint(620, 470));
  MouseRelease(box, Qt::LeftButton, {}, QPoint(620, 470));
  EXPECT_EQ(window->View().Screen, before);
}

TEST_F(SysWinEditing, SelectAllTakesTheEditableLayersOrSaysThereIsNothing) {
  window->Widgets().M_SelectAll1->trigger();
  EXPECT_EQ(Selection(), "ABC");
  EXPECT_TRUE(gEditingBoxes.empty());
  window->Widgets().M_DeselectAll1->trigger();
  EXPECT_EQ(Selection(), "");
  TConfig* config = root->CurrentLayerConfig();
  ASSERT_NE(config, nullptr);
  // With no layer left editable, select all finds nothing. It must then both leave the selection
  // empty and say so once, whereas the earlier successful call showed no box.
  for (auto& mark : config->Marks) mark = '+';  // shown, not editable
  window->Widgets().M_SelectAll1->trigger();
  EXPECT_EQ(Selection(), "");
  ASSERT_EQ(gEditingBoxes.size(), 1u);
  EXPECT_EQ(gEditingBoxes[0].Text, QStringLiteral("Нет ни одного объекта на редактируемых слоях"));
  EXPECT_EQ(gEditingBoxes[0].Flags, 64);
}

TEST_F(SysWinEditing, ADragMovesTheSelectionAsOneUndoStep) {
  Click(Centre(a));
  Click(Centre(b), Qt::ShiftModifier);
  const std::string before = EditingSchemeText(root);
  // Snapping is off here, so the offset is taken as it is: A goes from (100, 100) to (137, 123)
  // and B from x 300 to 337. C is not selected and stays.
  Drag(Centre(a), Centre(a) + QPoint(37, 23));
  EXPECT_EQ(a->X, 137);
  EXPECT_EQ(a->Y, 123);
  EXPECT_EQ(b->X, 337);
  EXPECT_EQ(c->X, 100);
  EXPECT_EQ(window->State().MouseMode, 0);
  EXPECT_EQ(SysUndoHolder().Top, 1);
  ASSERT_FALSE(undoHost.Modified.empty());
  EXPECT_EQ(undoHost.Modified.back(), 2);
  ExpectUndoRedo(before, EditingSchemeText(root), 1);
  // A second drag is a step of its own.
  Drag(Centre(a), Centre(a) + QPoint(10, 0));
  // Two drags stay two steps even though the selection is the same, unlike repeated arrow keys,
  // which merge.
  EXPECT_EQ(SysUndoHolder().Top, 2);
}

TEST_F(SysWinEditing, SnappingPutsTheDraggedBlockOnTheGrid) {
  root->EditorFlags |= efSnap;
  a->X = 103;  // off the grid
  b->X = 304;
  struct Case {
    const char* what;
    bool both;
    QPoint offset;
    int32_t ax, ay, bx;
  };
  // For one block the target is rounded: 103 + 36 = 139 goes to 140 and 100 + 22 = 122 goes to
  // 120. For several the offset is rounded instead: (36, 22) becomes (40, 20), so A ends at 143
  // and B at 304 + 40 = 344, and the distance between them is kept.
  const std::vector<Case> cases = {
      // One block: its anchor goes to the grid point nearest anchor + offset.
      {"one block", false, {36, 22}, 140, 120, 304},
      // Several: the offset itself is a multiple of the grid, so they stay off it.
      {"two blocks", true, {36, 22}, 143, 120, 344},
  };
  for (const Case& k : cases) {
    // Both cases start from the same off-grid places, since the drag before has moved the blocks.
    a->X = 103;
    a->Y = 100;
    b->X = 304;
    // Put back behind the window's back: its index hears of it.
    NoteBlockChanged(a);
    NoteBlockChanged(b);
    window->ResetSelectionState();
    Click(Centre(a));
    if (k.both) Click(Centre(b), Qt::ShiftModifier);
    Drag(Centre(a), Centre(a) + k.offset);
    EXPECT_EQ(a->X, k.ax) << k.what;
    EXPECT_EQ(a->Y, k.ay) << k.what;
    EXPECT_EQ(b->X, k.bx) << k.what;
  }
}

TEST_F(SysWinEditing, GesturesThatEndWhereTheyStartedMoveAndRecordNothing) {
  Click(Centre(a));
  const std::string before = EditingSchemeText(root);
  const QImage picture = window->View().Screen.copy();
  // A click on the selected block.
  Click(Centre(a));
  // Away and back before the release.
  MousePress(box, Qt::LeftButton, {}, Centre(a));
  MouseMove(box, Centre(a) + QPoint(40, 30));
  EXPECT_NE(window->View().Screen, picture);  // the preview is shown
  // Back at the press point the whole offset is zero again. The release must therefore act like a
  // plain click, although a preview was shown on the way.
  MouseMove(box, Centre(a));
  MouseRelease(box, Qt::LeftButton, {}, Centre(a));
  EXPECT_EQ(EditingSchemeText(root), before);
  EXPECT_EQ(SysUndoHolder().Top, 0);
  EXPECT_EQ(window->View().Screen, picture);  // preview gone, marks back
  EXPECT_EQ(window->State().MouseMode, 0);
}

TEST_F(SysWinEditing, ArrowKeysMoveByTheGridStepAndMergeIntoOneStep) {
  struct Case {
    const char* what;
    int32_t grid;
    int key;
    Qt::KeyboardModifiers modifiers;
    int32_t dx, dy;
  };
  // The step is the grid size, so 10 moves by 10 and 20 by 20. A grid of 1 still moves by 5, and
  // Ctrl brings the step down to a single pixel whatever the grid.
  const std::vector<Case> cases = {
      {"grid step", 10, Qt::Key_Right, {}, 10, 0},
      {"small grid gives 5", 1, Qt::Key_Down, {}, 0, 5},
      {"Ctrl gives 1", 10, Qt::Key_Left, Qt::ControlModifier, -1, 0},
      {"up", 20, Qt::Key_Up, {}, 0, -20},
  };
  Click(Centre(a));
  for (const Case& k : cases) {
    root->GridX = root->GridY = k.grid;
    // The cases move A one after another, so each is measured from where the last one left it and
    // not from a fixed place.
    const int32_t x = a->X, y = a->Y;
    KeyClick(window->Widgets().ScrollBox1, Qt::Key(k.key), k.modifiers);
    EXPECT_EQ(a->X - x, k.dx) << k.what;
    EXPECT_EQ(a->Y - y, k.dy) << k.what;
    EXPECT_EQ(b->X, 300) << k.what;
  }
  root->GridX = root->GridY = 10;
  // Empties the holder again, so that Top counts just the keys that follow and not the moves made
  // by the table above.
  SysUndoHolder().Clear();
  SysUndoHolder().SetSize(50);
  const std::string before = EditingSchemeText(root);
  // Three keys of 10 pixels move A by 30 and leave a single step, so one undo must take back all
  // 30.
  for (int i = 0; i < 3; ++i) KeyClick(window->Widgets().ScrollBox1, Qt::Key_Right);
  EXPECT_EQ(SysUndoHolder().Top, 1);
  ExpectUndoRedo(before, EditingSchemeText(root), 1);
  // Another selection starts a new step.
  Click(Centre(b));
  KeyClick(window->Widgets().ScrollBox1, Qt::Key_Right);
  EXPECT_EQ(SysUndoHolder().Top, 2);
}

TEST_F(SysWinEditing, AltArrowWithoutSelectionMovesNothing) {
  // Nothing selected: the arrow keys scroll the window (its scroll position
  // is part of the stored scheme) but no object moves.
  auto objects = [&] {
    std::string text;
    for (TBlock* b = root->FirstChild; b; b = b->Next)
      text += b->NameUtf8() + " " + std::to_string(b->X) + "," + std::to_string(b->Y) + ";";
    return text;
  };
  const std::string before = objects();
  KeyClick(window->Widgets().ScrollBox1, Qt::Key_Right, Qt::AltModifier);
  KeyClick(window->Widgets().ScrollBox1, Qt::Key_Right);
  EXPECT_EQ(objects(), before);
  EXPECT_EQ(SysUndoHolder().Top, 0);
}

TEST_F(SysWinEditing, FixedObjectsAskBeforeTheyAreUnlockedAndNeverMoveInThatGesture) {
  // The option is set directly on the block. The text and the picture are taken after it, with A
  // already selected, so they describe the locked state that a No has to leave alone.
  a->Options |= boPositionFixed;
  Click(Centre(a));
  const std::string locked = EditingSchemeText(root);
  const QImage picture = window->View().Screen.copy();
  struct Case {
    const char* what;
    bool key;
    int answer;
  };
  // No keeps everything; Yes unlocks with one undo step and still moves nothing.
  for (const Case& k : std::vector<Case>{{"drag, No", false, 7}, {"key, No", true, 7},
                                          {"drag, Yes", false, 6}}) {
    // The Yes row has to come last because it unlocks A for good. The boxes are cleared in each
    // pass, so exactly one question per gesture is checked, and the answer is set before the
    // gesture since the recorder replies at once.
    gEditingBoxes.clear();
    gEditingAnswer = k.answer;
    if (k.key) {
      KeyClick(window->Widgets().ScrollBox1, Qt::Key_Right);
    } else {
      MousePress(box, Qt::LeftButton, {}, Centre(a));
      MouseMove(box, Centre(a) + QPoint(30, 30));
      EXPECT_EQ(window->View().Screen, picture) << k.what;  // no preview
      MouseRelease(box, Qt::LeftButton, {}, Centre(a) + QPoint(30, 30));
    }
    ASSERT_EQ(gEditingBoxes.size(), 1u) << k.what;
    EXPECT_EQ(gEditingBoxes[0].Flags, 308) << k.what;
    EXPECT_EQ(a->X, 100) << k.what;
    EXPECT_EQ(window->State().MouseMode, 0) << k.what;
  }
  EXPECT_FALSE(a->Options & boPositionFixed);
  // Three gestures ran, but the two answered No left nothing in the undo holder. The one step is
  // the unlocking itself.
  EXPECT_EQ(SysUndoHolder().Top, 1);
  const std::string unlocked = EditingSchemeText(root);
  ExpectUndoRedo(locked, unlocked, 1);
  // Unlocked, the next key moves.
  KeyClick(window->Widgets().ScrollBox1, Qt::Key_Right);
  EXPECT_EQ(a->X, 110);
}

TEST_F(SysWinEditing, UnlockObjectsFreesTheSelectedOnesOrAll) {
  const struct {
    bool selectedOnly;
    bool aFixed, bFixed;
  } cases[] = {{true, false, true}, {false, false, false}};
  for (const auto& k : cases) {
    // Both blocks are fixed anew in each case. With the selection alone to be unlocked, B must
    // stay fixed; without that limit B is freed too, although just A is selected.
    a->Options |= boPositionFixed;
    b->Options |= boPositionFixed;
    Click(Centre(a));  // a alone selected
    window->MoveTool().UnlockObjects(k.selectedOnly);
    EXPECT_EQ((a->Options & boPositionFixed) != 0, k.aFixed) << k.selectedOnly;
    EXPECT_EQ((b->Options & boPositionFixed) != 0, k.bFixed) << k.selectedOnly;
  }
}

TEST_F(SysWinEditing, TheNameLabelHandlersActOnTheBlockUnderTheMouse) {
  // true: "hide", false: the show toggle.
  const struct {
    bool hide;
    bool hiddenAfter;
  } steps[] = {{true, true},
               {true, true},  // hiding twice keeps it hidden
               {false, false},
               {true, true}};
  // The handlers work on the block the window holds as hit by the mouse, so the test sets that
  // field directly instead of opening the menu. They act on it whatever is selected, and B must
  // stay unchanged throughout.
  SysWinState(*window).HitBlock = a;
  const int32_t before = SysUndoHolder().Top;
  for (const auto& step : steps) {
    if (step.hide)
      window->M_BlockNameHideClick();
    else
      window->M_BlockNameShowToggleClick();
    EXPECT_EQ((a->Options & boNameHidden) != 0, step.hiddenAfter);
    EXPECT_FALSE(b->Options & boNameHidden);
  }
  const int32_t after = SysUndoHolder().Top;
  EXPECT_GT(after, before);
  // Without a block under the mouse nothing changes.
  SysWinState(*window).HitBlock = nullptr;
  window->M_BlockNameHideClick();
  EXPECT_EQ(SysUndoHolder().Top, after);
  EXPECT_TRUE(a->Options & boNameHidden);
}

// Counts the paint events a widget gets.
class TPaintCounter : public QObject {
 public:
  int Paints = 0;
  // Returns false so that the event still reaches the widget: the paints are counted and not
  // swallowed.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Paints;
    return false;
  }
};

TEST_F(SysWinEditing, FormPaintHasTheSchemeAreaPaintedAgain) {
  // Lets the paints left over from opening the window happen before the counter is attached, and
  // the second round gives a settled number to start from. Otherwise a late paint could pass for
  // the one that FormPaint asks for.
  QApplication::processEvents();
  TPaintCounter counter;
  box->installEventFilter(&counter);
  QApplication::processEvents();
  const int settled = counter.Paints;
  window->FormPaint();
  QApplication::processEvents();
  EXPECT_GT(counter.Paints, settled);
  box->removeEventFilter(&counter);
}

TEST_F(SysWinEditing, APressAndReleaseAtThePressPointOnAFixedBlockAsksNothing) {
  a->Options |= boPositionFixed;
  Click(Centre(a));
  // The second click is a press on a block that is already selected, the point at which a move
  // could begin. Without any movement the question about unlocking must not come up.
  Click(Centre(a));
  EXPECT_TRUE(gEditingBoxes.empty());
  EXPECT_EQ(window->State().MouseMode, 0);
}

TEST_F(SysWinEditing, TheContextMenuShowsWhatFitsTheObjectUnderTheMouse) {
  // A line A - bend - end, free at both ends, away from the blocks.
  AddEditorTestLine(root, {{400, 400}, {500, 400}, {500, 480}});
  window->ObjectsChanged();
  // The context menu event is sent by hand, since the window system is not there to make one from
  // the right press. The menu is hidden again at once, so that it does not stay open over the next
  // click; the state of its actions can still be read afterwards.
  const auto rightClick = [&](QPoint at) {
    MousePress(box, Qt::RightButton, {}, at);
    MouseRelease(box, Qt::RightButton, {}, at);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &menu);
    window->Widgets().PopupMenu1->hide();
  };
  // A missing entry counts as not shown, so the expectations that something is shown also fail
  // when the entry does not exist.
  const auto shown = [&](const char* name) {
    QAction* action = window->PopupItem(name);
    return action && action->isVisible();
  };
  rightClick(QPoint(650, 150));
  EXPECT_EQ(Selection(), "");
  EXPECT_TRUE(shown("M_EditorProperties"));
  EXPECT_TRUE(window->PopupItem("M_NewBlock")->isEnabled());
  EXPECT_FALSE(shown("M_Del1"));
  rightClick(Centre(b));
  EXPECT_EQ(Selection(), "B");  // a right press selects like a left one
  EXPECT_TRUE(shown("M_Del1"));
  EXPECT_TRUE(shown("M_StartConnection"));
  EXPECT_FALSE(shown("M_EditorProperties"));
  EXPECT_FALSE(window->PopupItem("M_NewBlock")->isEnabled());
  rightClick(QPoint(450, 400));  // selects the line
  rightClick(QPoint(500, 480));  // its free end: one line ends there
  ASSERT_TRUE(shown("M_ContinueConn"));
  EXPECT_EQ(window->PopupItem("M_ContinueConn")->text(), QStringLiteral("Продолжить связь"));
  rightClick(QPoint(500, 400));  // the bend: two lines meet
  ASSERT_TRUE(shown("M_ContinueConn"));
  EXPECT_EQ(window->PopupItem("M_ContinueConn")->text(), QStringLiteral("Ответвить связь"));
  EXPECT_EQ(SysUndoHolder().Top, 0);
}

TEST_F(SysWinEditing, BlockModelsHearMovesWithTheirReason) {
  TRecordingModelGate gate;
  AttachFakeModel(*a);
  // Picks the move messages out of everything the gate recorded. The record is copied into a
  // struct of its own because the gate keeps it as plain bytes.
  const auto reasons = [&] {
    std::vector<int32_t> seen;
    for (const TRecordedModelCall& call : gate.Calls)
      if (call.Mode == ZPX_BFM_MOVED) {
        ZPX_MOVEDATA record{};
        std::memcpy(&record, call.Record.data(), sizeof(record));
        seen.push_back(record.MoveReason);
      }
    return seen;
  };
  Click(Centre(a));
  Drag(Centre(a), Centre(a) + QPoint(20, 0));
  KeyClick(window->Widgets().ScrollBox1, Qt::Key_Down);
  // The drag consists of two mouse moves, yet the model hears of it once, with reason 1. The key
  // adds one message with reason 2. A message sent during the preview would show up here as an
  // extra entry.
  EXPECT_EQ(reasons(), (std::vector<int32_t>{1, 2}));
}

TEST_F(SysWinEditing, ModelItemsFollowTheRegisteredOnesAndAClickGoesBackToTheModel) {
  TRecordingModelGate gate;
  AttachFakeModel(*a);
  TModelMenuCommands& commands = ModelMenuCommands();
  TSysMenuBlockItem* one = commands.RegisterContextItem(a, "One", 0, 1, 11);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(commands.RegisterContextItem(a, "Two", 0, 2, 22), nullptr);
  std::vector<int32_t> functions;
  // Plays the model's part. While the menu is being built it adds two more items, and when a
  // command comes back it notes the function number. Function 1 also unregisters its own item
  // while that item's command is still running.
  FakeModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void* record) {
    if (mode == ZPX_BFM_CONTEXTPOPUP) {
      commands.AddToContextMenu(a, "", 0, 3, 33);  // no caption
      commands.AddToContextMenu(a, "Extra", 0, 4, 44);
    }
    if (mode == ZPX_BFM_MENUFUNCTION) {
      const int32_t function = static_cast<ZPX_MENUFUNCDATA*>(record)->Function;
      functions.push_back(function);
      if (function == 1) commands.UnregisterItem(a, one);  // from inside its own command
    }
    return 0;
  };
  const auto openMenu = [&] {
    MousePress(box, Qt::RightButton, {}, Centre(a));
    MouseRelease(box, Qt::RightButton, {}, Centre(a));
    QContextMenuEvent menu(QContextMenuEvent::Mouse, Centre(a), box->mapToGlobal(Centre(a)));
    QApplication::sendEvent(box, &menu);
    window->Widgets().PopupMenu1->hide();
    const QList<QAction*> actions = window->Widgets().PopupMenu1->actions();
    return actions.mid(actions.indexOf(window->Widgets().BlockPopupMenuTemplate) + 1);
  };
  // The two registered items come first, then the two added during the popup; the one without a
  // caption appears as "-". Each action carries its place in the list, 0 to 3, as its data.
  QList<QAction*> items = openMenu();
  ASSERT_EQ(items.size(), 4);
  const QStringList texts = {"One", "Two", "-", "Extra"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(items[i]->text(), texts[i]);
    EXPECT_EQ(items[i]->data().toInt(), i);
  }
  // "Extra" was added with function 4, and that number comes back to the model. Once the command
  // has run, the window must have dropped its item list and its menu block, so nothing is kept
  // from a closed menu.
  items[3]->trigger();
  EXPECT_EQ(functions, (std::vector<int32_t>{4}));
  EXPECT_TRUE(window->State().BlockSubMenuItems.empty());
  EXPECT_EQ(window->State().MenuBlock, nullptr);
  // Opening again replaces the items; the registered one removed by its own
  // command goes after the command returned.
  items = openMenu();
  ASSERT_EQ(items.size(), 4);
  items[0]->trigger();
  EXPECT_EQ(functions, (std::vector<int32_t>{4, 1}));
  items = openMenu();
  // "One" is gone, so the four items have become "Two", "-" and "Extra". The captionless item and
  // "Extra" are there again because the model adds them at each opening.
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items[0]->text(), QStringLiteral("Two"));
  // The behaviour is global and holds references to locals of this test. It has to be cleared
  // before they go out of scope, or a model call during TearDown would use them after their end.
  FakeModelBehaviour() = nullptr;
}

// Sends the enter event first and the drop just when the widget accepted it, as Qt does. False
// means that the widget refused the drag and no drop was sent.
bool DropOn(QWidget* box, QMimeData& data, QPoint at) {
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(box, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(box, &drop);
  return true;
}

TEST_F(SysWinEditing, LibraryBlocksDroppedInARowLeaveAGridStepAndAHalfBetween) {
  TFileTestCreation creation;
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("In.blk"));
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("EXPBLKUT8\r\ninput name \"In\"\r\n begin\r\n end\r\n");
  }
  QMimeData data;
  data.setData(QStringLiteral("application/x-zpx-block-files"),
               (file + "\n" + file + "\n" + file).toUtf8());
  // Room for the three insertions starts from an empty holder, so that Top can be compared with
  // the number of blocks.
  SysUndoHolder().Clear();
  SysUndoHolder().SetSize(50);
  const std::string before = EditingSchemeText(root);
  ASSERT_TRUE(DropOn(box, data, QPoint(200, 400)));
  // Inserted blocks are left selected, and that is how they are told from A, B and C. The list
  // order is taken as the order of insertion.
  std::vector<TBlock*> added;
  for (TBlock* block = root->FirstChild; block; block = block->Next)
    if (block->Selected == 1) added.push_back(block);
  ASSERT_EQ(added.size(), 3u);
  const int32_t width = Rect(added[0]).Width;
  // The gap is one and a half grid steps: with a grid of 10 that is 15 pixels between the right
  // side of one block and the left side of the next.
  EXPECT_EQ(added[1]->X, added[0]->X + width + 15);
  EXPECT_EQ(added[2]->X, added[1]->X + width + 15);
  EXPECT_EQ(added[0]->Y, 400);
  // One undo step per inserted block.
  EXPECT_EQ(SysUndoHolder().Top, 3);
  ExpectUndoRedo(before, EditingSchemeText(root), 3);
}

TEST_F(SysWinEditing, AWindowsSelectionDropsOnlyOnAnotherWindowAsACopy) {
  TFileTestCreation creation;
  TMacroBlock* other = new TMacroBlock(nullptr, "other", false);
  SetEditorTestWorkspace(other, 600, 400);
  other->WinWidth = 500;
  other->WinHeight = 400;
  other->ShowWindow();
  QApplication::processEvents();
  ASSERT_NE(other->Window, nullptr);
  Click(Centre(a));
  const std::string source = EditingSchemeText(root);
  // Names the scheme the drag comes from. The window of that same scheme refuses the drag, while
  // any other window may take it. It is cleared right after the drops, so that no later drag seems
  // to come from here.
  TSysWinForm::DragSource = root;
  SysUndoHolder().Clear();
  SysUndoHolder().SetSize(50);
  const std::string otherBefore = EditingSchemeText(other);
  // The drag data belongs to the caller here, because no QDrag takes it over. Both drops use the
  // same data, the refused one first.
  std::unique_ptr<QMimeData> data(window->SelectionDragData());
  EXPECT_FALSE(DropOn(box, *data, QPoint(400, 300)));  // its own window refuses
  EXPECT_TRUE(DropOn(other->Window->Widgets().ScrollBox1->viewport(), *data, QPoint(200, 100)));
  TSysWinForm::DragSource = nullptr;
  EXPECT_EQ(EditingSchemeText(root), source);
  EXPECT_EQ(other->BlockCount(), 1);
  ASSERT_NE(other->FirstChild, nullptr);
  EXPECT_EQ(other->FirstChild->Selected, 1);
  // The copy is one undo step of the target window.
  const std::string otherAfter = EditingSchemeText(other);
  EXPECT_EQ(SysUndoHolder().Top, 1);
  undoHost.Root = other;  // the records find their subsystem from the scheme's root
  SysUndoHolder().Undo();
  EXPECT_EQ(EditingSchemeText(other), otherBefore);
  SysUndoHolder().Redo();
  EXPECT_EQ(EditingSchemeText(other), otherAfter);
  // The host is pointed back at the fixture's root, and the records about the second scheme are
  // dropped before that scheme is deleted.
  undoHost.Root = root;
  SysUndoHolder().Clear();
  delete other;
}

TEST_F(SysWinEditing, ObjectsWiderThanTheWorkspaceEnlargeItAfterSayingSo) {
  root->FieldWidth = 150;
  a->SetSelected(1); b->SetSelected(1);  // 100 to 330
  // A and B together reach from 100 to 330 and so need 230 pixels, more than the 150 there are.
  // The workspace grows to exactly 230 and the objects move to its left edge, which puts B's right
  // side at 330 - 100 = 230.
  window->DropTool().PlaceInsertedObjects(-1, -1, "0", false);
  ASSERT_EQ(gEditingBoxes.size(), 1u);
  EXPECT_EQ(gEditingBoxes[0].Text,
            QStringLiteral("Добавляемые объекты не умещаются на рабочее поле.\nРазмер рабочего "
                           "поля будет увеличен"));
  EXPECT_EQ(root->FieldWidth, 230);
  EXPECT_EQ(Rect(b).Right(), 230);
}

TEST_F(SysWinEditing, ShowBlockScrollsToTheBlockAndSelectsItAlone) {
  root->FieldWidth = 3000;
  root->FieldHeight = 2000;
  // The workspace was enlarged directly in the scheme, so the window has to take in the new size
  // before it can scroll that far.
  window->ClientResized();
  TBlock* far = AddEditorTestBlock(root, "F", 2000, 1500);
  window->ObjectsChanged();
  Click(Centre(a));
  window->ShowBlock(far, true);
  const TERect r = Rect(far);
  const TSchemeView& view = window->View();
  // The block is centred in the view. For a block 30 wide at 2000 in a view 600 wide the scroll
  // position would be 2000 + (30 - 600) / 2 = 1715. Rect does not depend on the scroll position,
  // so r remains valid after the scrolling.
  EXPECT_EQ(view.ScrollX, r.Left + (r.Width - view.ClientWidth) / 2);
  EXPECT_EQ(view.ScrollY, r.Top + (r.Height - view.ClientHeight) / 2);
  EXPECT_EQ(Selection(), "F");
  EXPECT_TRUE(window->State().SelectionFrame.Equals(r));
  // Already visible: it stays where it is.
  window->ShowBlock(far, true);
  EXPECT_EQ(view.ScrollX, r.Left + (r.Width - view.ClientWidth) / 2);
}

TEST_F(SysWinEditing, ABlockEditedOutOfTheWorkspaceIsOfferedBack) {
  a->X = 900;  // beyond the workspace's right edge (800)
  gEditingAnswer = 6;
  // With the answer Yes the block comes back just far enough to fit: its right side lands on the
  // workspace's edge at 800. The return value says whether something had to be done, so B gives
  // false and asks nothing.
  EXPECT_TRUE(window->EnsureBlockVisible(a));
  ASSERT_EQ(gEditingBoxes.size(), 1u);
  EXPECT_EQ(gEditingBoxes[0].Flags, 52);
  EXPECT_EQ(Rect(a).Right(), 800);
  gEditingBoxes.clear();
  EXPECT_FALSE(window->EnsureBlockVisible(b));  // inside and shown: nothing to do
  EXPECT_TRUE(gEditingBoxes.empty());
}

// What a model saw of a connection record: the end and, for a chosen item,
// the command.
struct TSeenConnRecord {
  std::string Block;
  int32_t Output = -1;
  std::string VarName;
  std::u16string WideVarName;
  int32_t VarType = 0;
  int32_t VarNum = -1;
  int32_t EditMode = -1;
  int32_t Function = 0;
  intptr_t MenuData = 0;
  // Lets a whole record be compared at once, so a field that differs between the popup and the
  // chosen item cannot go unnoticed.
  bool operator==(const TSeenConnRecord&) const = default;
};

// Copies the strings out of the record, whose pointers are used just during the call. A missing
// name becomes an empty string. The menu data is kept as a number, so it can be compared with the
// 10 or 20 the item was added with.
TSeenConnRecord SeeConnRecord(const std::string& block, const ZPX_CONNSETUPDATA& r) {
  return {block,        r.Output,   r.VarNameA ? r.VarNameA : "",
          r.VarNameW ? std::u16string(reinterpret_cast<const char16_t*>(r.VarNameW)) : u"",
          r.VarType,    r.VarNum,   r.EditMode,
          r.Function,   reinterpret_cast<intptr_t>(r.MenuData)};
}

TEST_F(SysWinEditing, ModelsAtAConnectionsEndsAddItemsAndHearTheChosenOne) {
  // A's output "y" joined to B's input "u"; both models add an item, A
  // before B (point order), and a registered block item stays out.
  RegisterBuiltInVarKinds();
  for (auto [block, var, dir] : {std::tuple{a, "y", 'o'}, std::tuple{b, "u", 'i'}}) {
    TVar* v = NewVarOfType('D', "", nullptr, false);
    v->Name.SetUtf8(var);
    v->SetDirLetter(uint8_t(dir));
    block->AddVar(v);
    AttachFakeModel(*block);
  }
  const TERect ra = Rect(a), rb = Rect(b);
  const int32_t mid = ra.Height / 2;
  auto* line = new TPlainConnection(root);
  // A connection point on a block is placed relative to that block: (width, mid) is the middle of
  // A's right side and (0, mid) the middle of B's left side. The ends name their block and
  // variable as text, so both variables exist before the links are compiled.
  line->Points.push_back(std::make_unique<TConnBlockPoint>(ra.Width, mid, "A", "y"));
  auto input = std::make_unique<TConnBlockPoint>(0, mid, "B", "u");
  input->Flags |= cpfInput;
  line->Points.push_back(std::move(input));
  line->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  line->CompileLinks(false);
  window->ObjectsChanged();
  TRecordingModelGate gate;
  TModelMenuCommands& commands = ModelMenuCommands();
  ASSERT_NE(commands.RegisterContextItem(a, "Block item", 0, 9, 9), nullptr);
  std::vector<TSeenConnRecord> popups, chosen;
  FakeModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void* record) {
    // Both blocks share this one behaviour, so the address of the block data tells which model is
    // being called. A's item gets function 1 and data 10, B's function 2 and data 20.
    TBlock* self = data == &a->BlockData ? a : b;
    if (mode == ZPX_BFM_CONNPOPUP) {
      popups.push_back(SeeConnRecord(self->NameUtf8(), *static_cast<ZPX_CONNSETUPDATA*>(record)));
      commands.AddToContextMenu(self, "From " + self->NameUtf8(), 0, self == a ? 1 : 2,
                                self == a ? 10 : 20);
    }
    if (mode == ZPX_BFM_CONNPOPUPITEM)
      chosen.push_back(SeeConnRecord(self->NameUtf8(), *static_cast<ZPX_CONNSETUPDATA*>(record)));
    return 0;
  };
  // Halfway between the two blocks and at the height of the line, so that the press hits the
  // connection and neither block.
  const QPoint onLine((ra.Right() + rb.Left) / 2, ra.Top + mid);
  const auto openMenu = [&](QPoint at) {
    MousePress(box, Qt::RightButton, {}, at);
    MouseRelease(box, Qt::RightButton, {}, at);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &menu);
    window->Widgets().PopupMenu1->hide();
    return ModelItems();
  };
  QList<QAction*> items = openMenu(onLine);
  ASSERT_EQ(Selection(), "~");
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0]->text(), QStringLiteral("From A"));
  EXPECT_EQ(items[1]->text(), QStringLiteral("From B"));
  ASSERT_EQ(popups.size(), 2u);
  EXPECT_EQ(popups[0].Output, 1);
  EXPECT_EQ(popups[1].VarName, "u");
  // Each model hears its own item with the end it was asked about.
  items[1]->trigger();
  items = openMenu(onLine);
  ASSERT_EQ(items.size(), 2);
  items[0]->trigger();
  ASSERT_EQ(chosen.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    // The choices were made in reverse order, so chosen[0] belongs to popups[1], which is B, and
    // chosen[1] to popups[0]. Apart from the function and the menu data, the record must be the
    // same one the model got when the menu was built.
    TSeenConnRecord expected = popups[1 - i];
    expected.Function = i == 0 ? 2 : 1;
    expected.MenuData = i == 0 ? 20 : 10;
    EXPECT_EQ(chosen[i], expected) << i;
  }
  EXPECT_EQ(chosen[0].WideVarName, u"u");
  EXPECT_EQ(chosen[0].EditMode, 1);
  EXPECT_TRUE(window->State().BlockSubMenuItems.empty());

  // The block's menu shows its registered item but no connection item; a
  // connection item whose connection is no longer found reaches nobody.
  items = openMenu(Centre(a));
  ASSERT_EQ(items.size(), 1);
  EXPECT_EQ(items[0]->text(), QStringLiteral("Block item"));
  openMenu(onLine);
  ASSERT_EQ(window->State().BlockSubMenuItems.size(), 2u);
  // Changes the stored connection number so that it matches no connection, as if the connection
  // had gone while the menu was open. The click must then reach no model, and the number of chosen
  // items stays at two.
  window->State().BlockSubMenuItems[0]->ObjectConnId += 1000;
  window->ModelMenuItems().BlockPopupMenuTemplateClick(0);
  EXPECT_EQ(chosen.size(), 2u);

  // In the calculation mode the menu is for the connection under the mouse,
  // selected or not, and the chosen item says so.
  root->DeselectAll();
  engine.InCalcMode = true;
  // Sets by hand what a right press would have left: no block under the mouse and the press point
  // on the line. The popup handler is then called directly, with the line not selected.
  SysWinState(*window).MenuBlock = nullptr;
  SysWinState(*window).DownX = onLine.x();
  SysWinState(*window).DownY = onLine.y();
  window->PopupMenu1Popup();
  items = ModelItems();
  ASSERT_EQ(items.size(), 2);
  items[0]->trigger();
  ASSERT_EQ(chosen.size(), 3u);
  EXPECT_EQ(chosen[2].Block, "A");
  // The same kind of record now carries edit mode 0, where an item chosen while editing carried 1.
  EXPECT_EQ(chosen[2].EditMode, 0);
  engine.InCalcMode = false;
  FakeModelBehaviour() = nullptr;
}

TEST_F(SysWinEditing, ADeletedBlockLeavesNoCaptureAndNoMenuItemsBehind) {
  TBlock* gone = AddEditorTestBlock(root, "G", 500, 300);
  ASSERT_NE(ModelMenuCommands().RegisterContextItem(gone, "Item", 0, 1, 1), nullptr);
  window->ModelMenuItems().BuildBlockMenuItems(window->Widgets().PopupMenu1, gone);
  ASSERT_EQ(window->State().BlockMenuItems.size(), 1u);
  // The window now points at the block from three places: the mouse capture, the menu block and
  // the menu's items. Deleting the block has to clear all three, or the next mouse event or menu
  // click would use a dead object.
  SysWinState(*window).CalcMouseState.Capture = gone;
  SysWinState(*window).MenuBlock = gone;
  delete gone;
  EXPECT_EQ(window->State().CalcMouseState.Capture, nullptr);
  EXPECT_TRUE(window->State().BlockMenuItems.empty());
  EXPECT_EQ(window->State().MenuBlock, nullptr);
}

// ------------------------------------------------------------ the point method

// A's output "y" at the middle of its right side, joined to a free point
// 100 to the right.
TPlainConnection* AddLineFromRightSide(TMacroBlock* root, TBlock* block) {
  RegisterBuiltInVarKinds();
  TVar* v = NewVarOfType('D', "", nullptr, false);
  v->Name.SetUtf8("y");
  v->SetDirLetter(uint8_t('o'));
  block->AddVar(v);
  // Taken at zoom 1, since the points are stored in scheme units and not in screen pixels.
  const TERect r = block->GetDrawRect(0, 0, 1.0, false, true, true);
  auto* line = new TPlainConnection(root);
  // The first point is relative to the block, the free one is in scheme coordinates. For A at x
  // 100 and 30 wide, the end lies at offset 30, which is x 130, and the free point at x 230, both
  // at the same height.
  line->Points.push_back(
      std::make_unique<TConnBlockPoint>(r.Width, r.Height / 2, block->NameUtf8(), "y"));
  line->Points.push_back(
      std::make_unique<TConnInternalPoint>(r.Right() + 100, r.Top + r.Height / 2));
  line->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  line->CompileLinks(true);  // the block lists the connection
  return line;
}

// A move draws anew only where the moved block and its connection were and
// are: what the window shows afterwards is what a paint of the whole view
// shows, by either move method and by the keys.
TEST_F(SysWinEditing, AMoveShowsWhatAWholePaintShows) {
  AddLineFromRightSide(root, a);
  window->ObjectsChanged();
  struct Case {
    const char* what;
    bool newDrag;
    QPoint by;  // (0, 0): the arrow key down instead of a drag
  };
  const std::vector<Case> cases = {
      {"drag", false, QPoint(0, 20)},
      {"drag by the point method", true, QPoint(30, -20)},
      {"arrow key", false, QPoint()},
  };
  for (const Case& k : cases) {
    // Installed for one pass, so each case chooses its own move method and nothing carries over to
    // the next.
    TFakeSchemeWindowHost host;
    host.NewDragOn = k.newDrag;
    window->Refresh(true);
    window->ResetSelectionState();
    Click(Centre(a));
    // The cases follow on from each other: A's top goes from 100 to 120, back to 100 and then by
    // one grid step to 110. Each case selects A at its present place and compares with the height
    // just before its move.
    const int32_t yBefore = a->Y;
    if (k.by.isNull()) {
      window->FormKeyDown(Qt::Key_Down, 0);
    } else {
      Drag(Centre(a), Centre(a) + k.by);
    }
    QApplication::processEvents();
    EXPECT_NE(a->Y, yBefore) << k.what;
    // Keeps what the partial redraw left, before the full refresh draws the picture again. A stale
    // trace of the old place or a piece not drawn at the new one makes the two differ.
    const QImage shown = window->View().Screen.copy();
    window->Refresh(true);
    EXPECT_TRUE(shown == window->View().Screen) << k.what;
  }
}

TEST_F(SysWinEditing, AltInvertsTheMoveMethodAndThePointMethodLetsEndsSlide) {
  TPlainConnection* line = AddLineFromRightSide(root, a);
  window->ObjectsChanged();
  TRecordingModelGate gate;
  AttachFakeModel(*a);
  const TPoint end = line->Point(0)->GetPosition(false);
  TPoint endWhenModelHeard;
  // Reads the connection's end at the moment the model is told of the move, so that a message sent
  // before the connection was updated would be caught.
  FakeModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) {
    if (mode == ZPX_BFM_MOVED) endWhenModelHeard = line->Point(0)->GetPosition(false);
    return 0;
  };
  struct Case {
    const char* what;
    bool newDrag;
    Qt::KeyboardModifiers modifiers;
    bool pointMethod;
  };
  // Alt turns the option round for one gesture: off with Alt and on without it give the point
  // method, the other two the plain one.
  const std::vector<Case> cases = {
      {"plain by default", false, {}, false},
      {"Alt gives the point method", false, Qt::AltModifier, true},
      {"the option gives it", true, {}, true},
      {"Alt with the option gives the plain one", true, Qt::AltModifier, false},
  };
  for (const Case& k : cases) {
    TFakeSchemeWindowHost host;
    host.NewDragOn = k.newDrag;
    SysUndoHolder().Clear();
    SysUndoHolder().SetSize(50);
    window->ResetSelectionState();
    Click(Centre(a));
    const std::string before = EditingSchemeText(root);
    // Down by 10: the end's place still lies on A's right side.
    Drag(Centre(a), Centre(a) + QPoint(0, 10), k.modifiers);
    EXPECT_EQ(a->Y, 110) << k.what;
    const TPoint moved = line->Point(0)->GetPosition(false);
    // A moves straight down, so its right side stays at the same x. The point method leaves the
    // end where it was, now 10 higher on that side in terms of the block; the plain method takes
    // it along, 10 pixels down.
    const TPoint expected = k.pointMethod ? end : TPoint{end.x, end.y + 10};
    EXPECT_EQ(moved, expected) << k.what;
    // The model hears the move when the connection has its new shape.
    EXPECT_EQ(endWhenModelHeard, moved) << k.what;
    EXPECT_EQ(line->Point(1)->GetPosition(false).y, end.y) << k.what;
    EXPECT_EQ(host.NewDragOn, k.newDrag) << k.what;  // the option itself is unchanged
    EXPECT_EQ(SysUndoHolder().Top, 1) << k.what;
    ASSERT_FALSE(undoHost.Modified.empty());
    EXPECT_EQ(undoHost.Modified.back(), 2) << k.what;
    ExpectUndoRedo(before, EditingSchemeText(root), 1);
    // The check before ended with the move redone. Undoing it once more puts A back at 100, so the
    // next case can expect 110 again.
    SysUndoHolder().Undo();
    ASSERT_EQ(EditingSchemeText(root), before) << k.what;
  }
  FakeModelBehaviour() = nullptr;
}

TEST_F(SysWinEditing, PointMethodArrowKeysMergeIntoOneStep) {
  TPlainConnection* line = AddLineFromRightSide(root, a);
  window->ObjectsChanged();
  TFakeSchemeWindowHost host;
  host.NewDragOn = true;
  Click(Centre(a));
  const TPoint end = line->Point(0)->GetPosition(false);
  const std::string before = EditingSchemeText(root);
  for (int i = 0; i < 3; ++i)
    KeyClick(window->Widgets().ScrollBox1, Qt::Key_Down, Qt::ControlModifier);
  // Ctrl gives steps of one pixel, so three keys take A from 100 to 103. The end slides along the
  // side as in a drag, and the three moves still make one step.
  EXPECT_EQ(a->Y, 103);
  EXPECT_EQ(line->Point(0)->GetPosition(false), end);
  EXPECT_EQ(SysUndoHolder().Top, 1);
  ExpectUndoRedo(before, EditingSchemeText(root), 1);
}

TEST_F(SysWinEditing, ThePointMethodPreviewLeavesNoTraceAndADragBackRecordsNothing) {
  AddLineFromRightSide(root, a);
  window->ObjectsChanged();
  window->Refresh(true);
  TFakeSchemeWindowHost host;
  host.NewDragOn = true;
  Click(Centre(a));
  const std::string before = EditingSchemeText(root);
  const QImage picture = window->View().Screen.copy();
  MousePress(box, Qt::LeftButton, {}, Centre(a));
  MouseMove(box, Centre(a) + QPoint(60, 0));
  const QImage preview = window->View().Screen.copy();
  EXPECT_NE(preview, picture);
  // The end leaves A's moved right side: the stretched line is shown too.
  const TERect r = Rect(a);
  // The free end of the line is at x 230. While A's stored place is unchanged, 130 + 90 = 220,
  // which lies beyond the previewed right side at 190, so the pixel can differ because of the
  // stretched line and not because of the block.
  const QPoint onNewLine(r.Right() + 90, r.Top + r.Height / 2);
  EXPECT_NE(preview.pixel(onNewLine), picture.pixel(onNewLine));
  MouseMove(box, Centre(a) + QPoint(30, 0));
  MouseMove(box, Centre(a));
  MouseRelease(box, Qt::LeftButton, {}, Centre(a));
  EXPECT_EQ(window->View().Screen, picture);
  EXPECT_EQ(EditingSchemeText(root), before);
  EXPECT_EQ(SysUndoHolder().Top, 0);
  EXPECT_EQ(window->State().MouseMode, 0);
}

TEST_F(SysWinEditing, SelectedConnectionsMoveInThePlainPreview) {
  AddEditorTestLine(root, {{400, 400}, {500, 400}});
  window->ObjectsChanged();
  window->Refresh(true);
  Click(Centre(a));
  Click(QPoint(450, 400), Qt::ShiftModifier);
  ASSERT_EQ(Selection(), "A~");
  const QImage picture = window->View().Screen.copy();
  MousePress(box, Qt::LeftButton, {}, Centre(a));
  MouseMove(box, Centre(a) + QPoint(0, 40));
  const QImage preview = window->View().Screen.copy();
  // The line lies at y 400 and the offset is 40, so its preview must pass through (450, 440), a
  // place that was empty before.
  EXPECT_NE(preview.pixel(450, 440), picture.pixel(450, 440));  // the line, shifted
  MouseMove(box, Centre(a));
  MouseRelease(box, Qt::LeftButton, {}, Centre(a));
  EXPECT_EQ(window->View().Screen, picture);
  EXPECT_EQ(SysUndoHolder().Top, 0);
}

TEST_F(SysWinEditing, APlainMoveKeepsLabelsOnTheirLinesAndTellsTheEnds) {
  TPlainConnection* line = AddLineFromRightSide(root, a);
  const TPoint end = line->Point(0)->GetPosition(false);
  line->SetUserText("T", 0);
  ASSERT_TRUE(line->Label);
  line->Flags |= cfLabelShown;
  line->Label->SegmentIndex = -1;
  line->Label->AnchorX = end.x + 50;  // half way, 10 above the line
  line->Label->AnchorY = end.y - 10;
  window->ObjectsChanged();
  TRecordingModelGate gate;
  AttachFakeModel(*a);
  std::vector<int32_t> operations;
  FakeModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void* record) {
    if (mode == ZPX_BFM_CONNGEOMETRY)
      operations.push_back(int32_t(static_cast<ZPX_CONNCHANGEGEOMETRYDATA*>(record)->Operation));
    return 0;
  };
  Click(Centre(a));
  const std::string before = EditingSchemeText(root);
  Drag(Centre(a), Centre(a) + QPoint(20, 0));
  EXPECT_EQ(line->Point(0)->GetPosition(false), (TPoint{end.x + 20, end.y}));
  EXPECT_EQ(line->Label->AnchorX, end.x + 60);
  EXPECT_EQ(line->Label->AnchorY, end.y - 10);
  // The line stayed unselected while its block moved.
  EXPECT_EQ(operations, (std::vector<int32_t>{7}));
  ExpectUndoRedo(before, EditingSchemeText(root), 1);
  FakeModelBehaviour() = nullptr;
}

TEST_F(SysWinEditing, ADoubleClickOnAConnectionRunsTheSetupAModelOffers) {
  const TInstallScope<bool> undoHosts(InstallUndoStoreHosts, true);
  RegisterBuiltInVarKinds();
  for (auto [block, var, dir] : {std::tuple{a, "y", 'o'}, std::tuple{b, "u", 'i'}}) {
    TVar* v = NewVarOfType('D', "", nullptr, false);
    v->Name.SetUtf8(var);
    v->SetDirLetter(uint8_t(dir));
    block->AddVar(v);
    AttachFakeModel(*block);
  }
  const TERect ra = Rect(a), rb = Rect(b);
  const int32_t mid = ra.Height / 2;
  auto* line = new TPlainConnection(root);
  line->Points.push_back(std::make_unique<TConnBlockPoint>(ra.Width, mid, "A", "y"));
  auto input = std::make_unique<TConnBlockPoint>(0, mid, "B", "u");
  input->Flags |= cpfInput;
  line->Points.push_back(std::move(input));
  line->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  line->CompileLinks(false);
  window->ObjectsChanged();
  TRecordingModelGate gate;
  bool offered = false;
  std::vector<std::string> setups;
  FakeModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void*) {
    const bool isB = data == &b->BlockData;
    // B alone offers a setup, and just when the test allows it. The connection has two models at
    // its ends, so this also shows that the one which offered is called and the other is not.
    if (mode == ZPX_BFM_SUPPORTSCONNSETUP) return offered && isB ? 1 : 0;
    if (mode == ZPX_BFM_CONNSETUP) {
      setups.push_back(isB ? "B" : "A");
      // Changes something that is stored with the connection, so that the step recorded for the
      // setup can be checked by undoing and redoing it.
      line->SetUserText("set up", 0);
      return 1;
    }
    return 0;
  };
  const QPoint onLine((ra.Right() + rb.Left) / 2, ra.Top + mid);
  // Follows the order in which Qt reports a double click: the second press arrives as the
  // double-click event itself, and the release after it comes as usual.
  const auto doubleClick = [&] {
    MousePress(box, Qt::LeftButton, {}, onLine);
    MouseRelease(box, Qt::LeftButton, {}, onLine);
    SendMouse(box, QEvent::MouseButtonDblClick, Qt::LeftButton, {}, onLine);
    MouseRelease(box, Qt::LeftButton, {}, onLine);
  };
  // No model offers a setup: nothing runs, the connection's properties
  // open instead.
  TEditingDialogCloser closer;
  doubleClick();
  EXPECT_EQ(closer.Closed(), 1);
  ASSERT_EQ(Selection(), "~");
  EXPECT_TRUE(setups.empty());
  EXPECT_EQ(SysUndoHolder().Top, 0);
  EXPECT_EQ(window->State().MouseMode, 0);
  offered = true;
  const std::string before = EditingSchemeText(root);
  // Leaves just the marks of the second double click, so the list can be compared as a whole.
  undoHost.Modified.clear();
  doubleClick();
  EXPECT_EQ(setups, (std::vector<std::string>{"B"}));
  EXPECT_EQ(SysUndoHolder().Top, 1);
  EXPECT_EQ(undoHost.Modified, (std::vector<int32_t>{5}));
  // The press that ends the double click acts not on the scheme: no move
  // started and the selection is as it was.
  EXPECT_EQ(window->State().MouseMode, 0);
  EXPECT_EQ(Selection(), "~");
  ExpectUndoRedo(before, EditingSchemeText(root), 1);
  FakeModelBehaviour() = nullptr;
}

TEST_F(SysWinEditing, TheEditMenuOffersTheTextOfTheOneConnectionItsModelsSetUp) {
  RegisterBuiltInVarKinds();
  for (auto [block, var, dir] : {std::tuple{a, "y", 'o'}, std::tuple{b, "u", 'i'}}) {
    TVar* v = NewVarOfType('D', "", nullptr, false);
    v->Name.SetUtf8(var);
    v->SetDirLetter(uint8_t(dir));
    block->AddVar(v);
    AttachFakeModel(*block);
  }
  const TERect ra = Rect(a);
  const int32_t mid = ra.Height / 2;
  auto* line = new TPlainConnection(root);
  line->Points.push_back(std::make_unique<TConnBlockPoint>(ra.Width, mid, "A", "y"));
  auto input = std::make_unique<TConnBlockPoint>(0, mid, "B", "u");
  input->Flags |= cpfInput;
  line->Points.push_back(std::move(input));
  line->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  line->CompileLinks(false);
  TRecordingModelGate gate;
  bool offered = false;
  FakeModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) {
    return mode == ZPX_BFM_SUPPORTSCONNSETUP && offered ? 1 : 0;
  };
  // The item is visible when three things hold together: a model offers the setup, the connection
  // has a text, and that connection is all that is selected. Each of the last three rows breaks
  // one of them.
  struct Case {
    const char* name;
    bool offered, text, blockToo, shown;
    bool visible, checked;
  } cases[] = {
      {"set up, with text", true, true, false, false, true, false},
      {"text shown: checked", true, true, false, true, true, true},
      {"no model sets it up", false, true, false, false, false, false},
      {"no text", true, false, false, false, false, false},
      {"a block selected too", true, true, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    offered = c.offered;
    if (c.text)
      line->SetUserText("flow", 0);
    else
      line->DeleteUserText();
    // Sets or clears the one flag and leaves the connection's others alone. A row without text
    // clears it too, so no row inherits the state of the row before.
    line->Flags = c.shown ? line->Flags | cfLabelShown : line->Flags & ~uint32_t(cfLabelShown);
    root->DeselectAll();
    line->SetSelected(1);
    if (c.blockToo) a->SetSelected(1);
    // The flags and the selection were changed directly, so the controls have to be brought up to
    // date before the menu item is read.
    window->UpdateControls(false);
    EXPECT_EQ(window->Widgets().M_ConnTextShow1->isVisible(), c.visible);
    if (!c.visible) continue;
    EXPECT_EQ(window->Widgets().M_ConnTextShow1->isChecked(), c.checked);
    EXPECT_EQ(window->Widgets().M_ConnTextShow1->text(), QStringLiteral("Показывать текст связи"));
    // The item toggles the flag and follows it.
    window->Widgets().M_ConnTextShow1->trigger();
    EXPECT_EQ((line->Flags & cfLabelShown) != 0, !c.checked);
    EXPECT_EQ(window->Widgets().M_ConnTextShow1->isChecked(), !c.checked);
  }
  FakeModelBehaviour() = nullptr;
}

TEST_F(SysWinEditing, ADoubleClickOnABlockRunsItsModelSetupAsOneUndoStep) {
  RegisterBuiltInVarKinds();
  TVar* k = NewVarOfType('D', "", nullptr, false);
  k->Name.SetUtf8("k");
  k->SetDirLetter('I');
  k->ParseDefaultText("1");
  a->AddVar(k);
  a->ModelFlags |= bmSetup | bmAuto;  // the setup runs on a double click
  AttachFakeModel(*a);
  TRecordingModelGate gate;
  int setups = 0;
  bool changes = false;
  // The return value tells the program whether the setup changed anything: 0 at first, then 1
  // together with a new value for k, 5 instead of 1. Messages other than the setup are answered
  // with 0 and not counted.
  FakeModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) {
    if (mode != ZPX_BFM_SETUP) return 0;
    ++setups;
    if (!changes) return 0;
    a->FindVarByName("k")->ParseDefaultText("5");
    return 1;
  };
  const auto doubleClick = [&] {
    MousePress(box, Qt::LeftButton, {}, Centre(a));
    MouseRelease(box, Qt::LeftButton, {}, Centre(a));
    SendMouse(box, QEvent::MouseButtonDblClick, Qt::LeftButton, {}, Centre(a));
    MouseRelease(box, Qt::LeftButton, {}, Centre(a));
  };
  // A setup that changed nothing leaves no step and no mark.
  doubleClick();
  // The setup did run, so the missing undo step comes from its answer and not from a double click
  // that was lost.
  EXPECT_EQ(setups, 1);
  EXPECT_EQ(SysUndoHolder().Top, 0);
  EXPECT_TRUE(undoHost.Modified.empty());
  EXPECT_EQ(window->State().MouseMode, 0);
  changes = true;
  const std::string before = EditingSchemeText(root);
  doubleClick();
  EXPECT_EQ(setups, 2);
  EXPECT_EQ(undoHost.Modified, (std::vector<int32_t>{1}));
  ASSERT_EQ(SysUndoHolder().Top, 1);
  EXPECT_EQ(window->State().MouseMode, 0);
  EXPECT_EQ(Selection(), "A");  // the press after the setup moved nothing
  ExpectUndoRedo(before, EditingSchemeText(root), 1);
  // The model's own setup flag off: its double click opens the properties instead.
  a->ModelFlags &= ~uint32_t{bmSetup};
  doubleClick();
  EXPECT_EQ(setups, 2);
  FakeModelBehaviour() = nullptr;
}

TEST_F(SysWinEditing, ADoubleClickOnASubsystemOpensItsWindowAndTheMenuItemDoesToo) {
  TMacroBlock* subs[2] = {};
  for (int i = 0; i < 2; ++i) {
    // Two subsystems at x 350 and 550, apart from each other and from A, B and C. The second shows
    // that a double click opens the window of the block it hits and no other.
    subs[i] = new TMacroBlock(root, i == 0 ? "S" : "T", false);
    subs[i]->X = 350 + 200 * i;
    subs[i]->Y = 300;
    subs[i]->FieldWidth = 400;
    subs[i]->FieldHeight = 300;
  }
  window->ObjectsChanged();
  window->Refresh(true);
  const QPoint s = Centre(subs[0]);
  MousePress(box, Qt::LeftButton, {}, s);
  MouseRelease(box, Qt::LeftButton, {}, s);
  SendMouse(box, QEvent::MouseButtonDblClick, Qt::LeftButton, {}, s);
  MouseRelease(box, Qt::LeftButton, {}, s);
  EXPECT_NE(subs[0]->Window, nullptr);
  EXPECT_EQ(subs[1]->Window, nullptr);
  EXPECT_EQ(Selection(), "S");
  // "Открыть" of the context menu opens the selected one.
  Click(Centre(subs[1]));
  ASSERT_EQ(Selection(), "T");
  // The item is triggered by name without the menu being opened, so it has to work on the selected
  // block and not on one under the mouse.
  QAction* open = window->PopupItem("M_OpenSubsystem");
  ASSERT_NE(open, nullptr);
  open->trigger();
  EXPECT_NE(subs[1]->Window, nullptr);
}

TEST_F(SysWinEditing, TheRubberBandTakesExactlyTheBoundsAtOtherZooms) {
  TBlock* d = AddEditorTestBlock(root, "D", 150, 150);
  b->X = c->X = 700;  // out of the way
  for (double zoom : {2.0, 1.5, 0.75}) {
    // The zoom is changed directly, so the window has to recompute its objects, its size and its
    // picture. The scroll position is then put to 0, because Rect leaves it out and the band's
    // corners would otherwise miss the blocks.
    root->Zoom = zoom;
    window->ObjectsChanged();
    window->ClientResized();
    window->SetScrollPos(0, 0);
    window->Refresh(true);
    ASSERT_EQ(window->ScrollPosX(), 0);
    // The bounds come from the same calculation that draws the blocks. At zoom 2 A starts at 200;
    // at 0.75 D's left side falls on 112.5, so rounding matters, and the one-pixel rows check that
    // the band rounds in the same way.
    const int32_t left = Rect(a).Left, top = Rect(a).Top;
    const int32_t right = Rect(d).Right(), bottom = Rect(d).Bottom();
    struct Band {
      const char* what;
      QPoint from, to;
      const char* selection;
    };
    const std::vector<Band> bands = {
        {"edges exactly on the bounds", {right, top}, {left, bottom}, "AD"},
        {"one pixel short on the left", {right, top}, {left + 1, bottom}, "D"},
        {"one pixel short on the right", {right - 1, top}, {left, bottom}, "A"},
        {"one pixel short at the bottom", {right, top}, {left, bottom - 1}, "A"},
    };
    for (const Band& band : bands) {
      window->ResetSelectionState();
      Drag(band.from, band.to);
      EXPECT_EQ(Selection(), band.selection) << band.what << " at " << zoom;
    }
  }
}

TEST_F(SysWinEditing, SelectAllLeavesSuppressedBlocksOut) {
  // Select all passes over a block with this flag. With the flag on C alone it takes A and B
  // without a word; once all three have it, nothing is left to take and the box appears.
  c->BlockData.Flags |= 0x20;
  window->Widgets().M_SelectAll1->trigger();
  EXPECT_EQ(Selection(), "AB");
  EXPECT_TRUE(gEditingBoxes.empty());
  // Nothing else to take: the message says so.
  a->BlockData.Flags |= 0x20;
  b->BlockData.Flags |= 0x20;
  window->Widgets().M_SelectAll1->trigger();
  EXPECT_EQ(Selection(), "");
  EXPECT_EQ(gEditingBoxes.size(), 1u);
}

}  // namespace

TEST_F(SysWinEditing, TheKeptSelectionCountsAreTheCountsOfAWalkAfterEveryEdit) {
  AddEditorTestLine(root, {{520, 120}, {620, 120}});
  // This line has flag 0x2, so it belongs in the off count and the first line in the on count.
  // With both selected the expected counts are 2 connections, 0 buses, 1 on and 1 off.
  AddEditorTestLine(root, {{520, 320}, {620, 320}})->Flags |= 0x2;  // switched off
  window->ObjectsChanged();
  const auto select = [&](std::initializer_list<TBlock*> blocks) {
    // Deselects first because a Shift click on a selected block would drop it. Shift on the rest
    // then adds each block to an empty selection.
    window->Widgets().M_DeselectAll1->trigger();
    for (TBlock* block : blocks) Click(Centre(block), Qt::ShiftModifier);
  };
  struct Step {
    const char* what;
    std::function<void()> run;
  };
  // One continuous session and not separate cases: the undo, redo and ungroup steps act on what
  // the steps before them did, so the order matters. A count that goes wrong at one step is
  // reported with that step's name.
  const std::vector<Step> steps = {
      {"a click", [&] { Click(Centre(a)); }},
      {"a shift click", [&] { Click(Centre(b), Qt::ShiftModifier); }},
      {"a band", [&] { Drag({60, 60}, {650, 400}); }},
      {"select all", [&] { window->Widgets().M_SelectAll1->trigger(); }},
      {"copy and paste", [&] { window->M_Copy1Click(); window->M_Paste1Click(); }},
      {"a drag", [&] { Drag(Centre(root->LastChild), Centre(root->LastChild) + QPoint(0, 40)); }},
      {"delete", [&] { window->M_DelClick(); }},
      {"undo", [&] { SysUndoHolder().Undo(); }},
      {"undo twice more", [&] { SysUndoHolder().Undo(); SysUndoHolder().Undo(); }},
      {"redo", [&] { SysUndoHolder().Redo(); }},
      {"a group", [&] { select({a, b}); window->M_GroupClick(); }},
      {"a click on the group", [&] { window->Widgets().M_DeselectAll1->trigger(); Click(Centre(a)); }},
      {"ungroup", [&] { window->M_UngroupClick(); }},
      {"delete the pasted", [&] { select({root->LastChild}); window->M_DelClick(); }},
      {"undo", [&] { SysUndoHolder().Undo(); }},
      {"deselect all", [&] { window->Widgets().M_DeselectAll1->trigger(); }},
  };
  bool anySelected = false;
  for (const Step& step : steps) {
    step.run();
    // Counts the selection afresh by walking both lists. Every selected connection adds to conns
    // and to exactly one of buses, on and off, so those three add up to conns.
    int32_t blocks = 0, conns = 0, buses = 0, on = 0, off = 0;
    for (TBlock* block = root->FirstChild; block; block = block->Next) blocks += block->Selected == 1;
    for (TConnection* conn = root->FirstConn; conn; conn = conn->Next) {
      if (conn->Selected != 1) continue;
      ++conns;
      if (conn->GetKind() == cnkBus)
        ++buses;
      else
        ++((conn->Flags & 0x2) ? off : on);
    }
    anySelected = anySelected || blocks > 1 || conns > 1;
    // Starts from -1, a value no count can have, so a result that CountSelected failed to fill in
    // shows up as a difference even when nothing is selected.
    int32_t kept[5] = {-1, -1, -1, -1, -1};
    root->CountSelected(&kept[0], &kept[1], &kept[2], &kept[3], &kept[4]);
    EXPECT_EQ(std::vector<int32_t>(kept, kept + 5), (std::vector<int32_t>{blocks, conns, buses, on, off}))
        << step.what;
    EXPECT_EQ(root->SelectedBlockCount(), blocks) << step.what;
    EXPECT_EQ(root->SelectedConnCount(), conns) << step.what;
  }
  // Guards the test itself: had the clicks and bands all missed, every comparison would be between
  // zeros and would pass without showing anything.
  EXPECT_TRUE(anySelected);  // the steps did select several objects at once
}
