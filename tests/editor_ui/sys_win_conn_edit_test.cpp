// Editing connections in the scheme window with real mouse events: a
// grabbed point that is not moved, a free end dropped on another
// connection (joined after the question), a block end dragged into empty
// space (cut loose only after the question) or along its own block, a
// block's name label dragged, and the line commands of the context menu.
// Every edit is undone and redone through the scheme's text form.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

#include <string>
#include <vector>

#include "../editor/editor_test_scheme.h"
#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/plain_connection.h"
#include "editor/sys_undo_holder.h"
#include "editor/undo_store_host.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "foundation/installed_slot.h"
#include "foundation/local_mem_io.h"
#include "interface_texts/message_boxes.h"
#include "scheme/block_storage_hooks.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_window_hooks.h"
#include "scheme_files/block_text.h"
#include "tests/common/fake_undo_store_host.h"

namespace {

// Buttons held down so far, carried from one synthetic event to the next. It is a global that
// SetUp does not reset, so a press without its matching release would leave the button down for
// later tests.
Qt::MouseButtons gConnEditHeld;

// Sends one mouse event straight to the widget, with `at` in that widget's own coordinates. Qt
// reports in buttons() the state after the event, so a press adds its button before the event is
// built and a release removes it. A move passes NoButton and still reports whatever is held, which
// is what makes it a drag. sendEvent delivers synchronously, so the handler has finished when this
// returns.
void ConnEditMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint at) {
  if (type == QEvent::MouseButtonPress) gConnEditHeld |= button;
  if (type == QEvent::MouseButtonRelease) gConnEditHeld &= ~Qt::MouseButtons(button);
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, gConnEditHeld,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

std::vector<QString> gConnEditBoxes;
// The answer given to the next question: 7 declines and 6 accepts. SetUp puts it back to 7, so a
// test has to opt in to a change that needs consent.
int gConnEditBoxAnswer = 7;

// Takes the place of the modal box: it notes the text and answers at once, so a question raised in
// the middle of a drag cannot block the test.
int RecordConnEditWindowBox(const QString& text, const QString&, int) {
  gConnEditBoxes.push_back(text);
  return gConnEditBoxAnswer;
}

class SysWinConnEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallSchemeWindowHosts();
    InstallConnectionKinds();
    gConnEditBoxes.clear();
    gConnEditBoxAnswer = 7;
    SetMessageBoxPresenter(&RecordConnEditWindowBox);
    root = new TMacroBlock(nullptr, "root", false);
    SetEditorTestWorkspace(root, 800, 600);
    root->WinLeft = 10;
    root->WinTop = 10;
    root->WinWidth = 700;
    root->WinHeight = 500;
    a = AddEditorTestBlock(root, "A", 100, 100);
    undoHost.Root = root;
    // Gives the undo holder room for steps. The tests compare Top with exact counts, so edits made
    // directly on the model during preparation must not add steps of their own.
    SysUndoHolder().SetSize(50);
    root->ShowWindow();
    QApplication::processEvents();
    window = root->Window;
    // A fatal failure in SetUp skips the test body, so the tests can use `window` and `box`
    // without checking them again.
    ASSERT_NE(window, nullptr);
    window->Refresh(true);
    // A scroll area receives its mouse input on the viewport, so events go there. The tests use
    // scheme coordinates directly as viewport positions, which holds only while the view is
    // unscrolled and at scale 1.
    box = window->Widgets().ScrollBox1->viewport();
  }
  void TearDown() override {
    // The undo holder is reached through a global accessor and outlives the fixture, so it is
    // emptied of room while the scheme it served still exists.
    SysUndoHolder().SetSize(0);
    delete root;
    InstallSubsystemWindowHooks(nullptr);
    InstallConnectionFactory(nullptr);
    SetMessageBoxPresenter(nullptr);
  }
  // Serialises the whole scheme so that two states can be compared as strings. The length comes
  // from the stream position, not from a terminator; a null buffer gives an empty string, provided
  // the position is then 0.
  std::string Text() {
    TLocalMemIO io;
    io.CreateAdaptive(4096, 0, 0);
    WriteBlockText(*root, &io, 0, 0, false, true, std::string(), false);
    return std::string(io.Buffer() ? io.Buffer() : "", size_t(io.GetPosition()));
  }
  int32_t ConnCount() {
    int32_t n = 0;
    for (TConnection* c = root->FirstConn; c; c = c->Next) ++n;
    return n;
  }
  // A full left-button drag with a stop halfway: from (500, 300) to (500, 400) the moves are (500,
  // 350) and (500, 400). The release repeats the last position, so it adds no movement.
  void Drag(QPoint from, QPoint to) {
    ConnEditMouse(box, QEvent::MouseButtonPress, Qt::LeftButton, from);
    ConnEditMouse(box, QEvent::MouseMove, Qt::NoButton, (from + to) / 2);
    ConnEditMouse(box, QEvent::MouseMove, Qt::NoButton, to);
    ConnEditMouse(box, QEvent::MouseButtonRelease, Qt::LeftButton, to);
  }
  // Undo brings `before` back, redo the state after the edit.
  void ExpectUndoRedo(const std::string& before) {
    const std::string after = Text();
    // Without a difference the undo check below would pass even if nothing had been edited. A
    // failure here leaves only this helper; the calling test carries on. On success the scheme is
    // left in its redone state.
    ASSERT_NE(after, before);
    SysUndoHolder().Undo();
    EXPECT_EQ(Text(), before);
    SysUndoHolder().Redo();
    EXPECT_EQ(Text(), after);
  }
  // A connection from A's right side to a free point at (320, 130).
  TPlainConnection* FromA() {
    // The block point is given as an offset from the block's corner, so (Width, Height / 2) is the
    // middle of the right side whatever size A is drawn at.
    const TERect r = a->GetDrawRect(0, 0, 1.0, false, false, false);
    auto* c = new TPlainConnection(root);
    c->AddPoint(std::make_unique<TConnBlockPoint>(r.Width, r.Height / 2, "A", "y"));
    c->AddPoint(std::make_unique<TConnInternalPoint>(320, 130));
    // A segment names its two ends by point index, so points 0 and 1 have to be added first.
    c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
    c->EnsureId();
    window->ObjectsChanged();
    window->Refresh(true);
    return c;
  }

  // Both fakes are fixture members, so they exist before SetUp and are destroyed only after
  // TearDown has deleted root.
  TFakeEngineHost engine;
  TFakeUndoStoreHost undoHost;
  TMacroBlock* root = nullptr;
  TBlock* a = nullptr;
  TSysWinForm* window = nullptr;
  QWidget* box = nullptr;
};

TEST_F(SysWinConnEdit, APointPressedAndReleasedInPlaceChangesNothing) {
  AddEditorTestLine(root, {{400, 300}, {500, 300}});
  window->Refresh(true);
  const std::string before = Text();
  ConnEditMouse(box, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(500, 300));
  ConnEditMouse(box, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(500, 300));
  EXPECT_EQ(Text(), before);
  // A grab without movement must not leave an empty undo step behind.
  EXPECT_EQ(SysUndoHolder().Top, 0);
  EXPECT_EQ(window->State().MouseMode, 0);
}

TEST_F(SysWinConnEdit, AFreeEndDroppedOnAnotherConnectionJoinsAfterYes) {
  AddEditorTestLine(root, {{400, 300}, {500, 300}});
  AddEditorTestLine(root, {{400, 400}, {600, 400}});
  window->Refresh(true);
  const std::string before = Text();
  // No: the end comes back where it was.
  Drag(QPoint(500, 300), QPoint(500, 400));
  ASSERT_EQ(gConnEditBoxes.size(), 1u);
  EXPECT_EQ(gConnEditBoxes[0], QStringLiteral("Объединить связи?"));
  EXPECT_EQ(Text(), before);
  EXPECT_EQ(SysUndoHolder().Top, 0);
  // Yes: one connection, joined at a new node on the segment.
  gConnEditBoxAnswer = 6;
  Drag(QPoint(500, 300), QPoint(500, 400));
  ASSERT_EQ(ConnCount(), 1);
  // The survivor is read from the list, since either of the two old connections may be the one
  // that went.
  auto* joined = static_cast<TPlainConnection*>(root->FirstConn);
  EXPECT_EQ(joined->PointCount(), 4);  // two ends, the node, the other end kept
  // The dragged line keeps its one segment and the node at (500, 400) splits the other line in
  // two: 1 + 2 = 3.
  EXPECT_EQ(joined->SegmentCount(), 3);
  EXPECT_EQ(window->State().HitConnection, nullptr);
  EXPECT_EQ(window->State().MouseMode, 0);
  // Only the accepted drag counts; the declined one recorded nothing.
  EXPECT_EQ(SysUndoHolder().Top, 1);
  ExpectUndoRedo(before);
}

TEST_F(SysWinConnEdit, JoiningTwoConnectionsThatBothFeedAsksTheStrongerQuestion) {
  FromA();
  // Another output of A feeding a line that passes (400, 200)-(400, 60).
  auto* other = new TPlainConnection(root);
  other->AddPoint(std::make_unique<TConnBlockPoint>(0, 0, "A", "z"));
  other->AddPoint(std::make_unique<TConnInternalPoint>(400, 200));
  other->AddPoint(std::make_unique<TConnInternalPoint>(400, 60));
  other->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  other->AddSegment(std::make_unique<TConnLine>(1, 2), false);
  other->EnsureId();
  window->ObjectsChanged();
  window->Refresh(true);
  const std::string before = Text();
  // The drop at (400, 130) lies inside the second segment of the other line, between y 60 and y
  // 200, and not on one of its points.
  Drag(QPoint(320, 130), QPoint(400, 130));
  ASSERT_EQ(gConnEditBoxes.size(), 1u);
  EXPECT_EQ(gConnEditBoxes[0],
            QStringLiteral("Обе связи уже подключены к выходам.\nОбъединить связи несмотря на это?"));
  EXPECT_EQ(Text(), before);
  EXPECT_EQ(ConnCount(), 2);
}

TEST_F(SysWinConnEdit, ABlockEndDraggedAwayIsCutLooseOnlyAfterYes) {
  TPlainConnection* c = FromA();
  const QPoint end(a->GetDrawRect(0, 0, 1.0, false, false, false).Right(),
                   c->Point(0)->GetPosition(false).y);
  const std::string before = Text();
  Drag(end, QPoint(250, 250));
  ASSERT_EQ(gConnEditBoxes.size(), 1u);
  EXPECT_EQ(gConnEditBoxes[0], QStringLiteral("Отсоединить связь от блока?"));
  EXPECT_EQ(c->Point(0)->GetKind(), cpkBlock);
  EXPECT_EQ(Text(), before);
  gConnEditBoxAnswer = 6;
  // Starting from the same spot works because the declined drag left the end on the block.
  Drag(end, QPoint(250, 250));
  ASSERT_EQ(c->Point(0)->GetKind(), cpkInternal);
  EXPECT_EQ(c->Point(0)->GetPosition(false), (TPoint{250, 250}));
  ExpectUndoRedo(before);
}

TEST_F(SysWinConnEdit, ABlockEndDraggedAlongItsBlockOnlyMoves) {
  TPlainConnection* c = FromA();
  const TERect r = a->GetDrawRect(0, 0, 1.0, false, false, false);
  const TPoint at = c->Point(0)->GetPosition(false);
  const std::string before = Text();
  // One pixel inward from the right side and three below the top is still on A, so this counts as
  // sliding the end and not as pulling it off.
  Drag(QPoint(at.x, at.y), QPoint(at.x - 1, r.Top + 3));
  EXPECT_TRUE(gConnEditBoxes.empty());
  ASSERT_EQ(c->Point(0)->GetKind(), cpkBlock);
  EXPECT_EQ(c->Point(0)->GetPosition(false), (TPoint{at.x - 1, r.Top + 3}));
  EXPECT_EQ(SysUndoHolder().Top, 1);
  ExpectUndoRedo(before);
}

TEST_F(SysWinConnEdit, TheContextMenuMakesASegmentCurvedAndDeletesAWholeConnection) {
  TPlainConnection* line = AddEditorTestLine(root, {{400, 300}, {460, 330}});
  window->Refresh(true);
  const std::string before = Text();
  // The midpoint of the line, well away from both ends, so that the segment is hit and not a
  // point.
  const QPoint onSegment(430, 315);
  auto openMenu = [&] {
    ConnEditMouse(box, QEvent::MouseButtonPress, Qt::RightButton, onSegment);
    ConnEditMouse(box, QEvent::MouseButtonRelease, Qt::RightButton, onSegment);
    // A synthetic right click does not bring a context menu event with it, so that event is sent
    // separately. The menu is hidden again afterwards, and its actions are triggered directly.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, onSegment, box->mapToGlobal(onSegment));
    QApplication::sendEvent(box, &menu);
    window->Widgets().PopupMenu1->hide();
  };
  openMenu();
  QAction* curve = window->PopupItem("M_MakeCurve");
  ASSERT_NE(curve, nullptr);
  ASSERT_TRUE(curve->isVisible());
  curve->trigger();
  ASSERT_EQ(line->Segments[0]->GetKind(), 1);
  const auto& bezier = static_cast<const TConnBezier&>(*line->Segments[0]);
  // The handles start a third of the way along the line. It runs 60 across and 30 down, so the
  // first handle is 20 right of its point and the second is 10 above the far end.
  EXPECT_EQ(bezier.DX1, 20);
  EXPECT_EQ(bezier.DY2, -10);
  ExpectUndoRedo(before);
  // "Удалить линию" on two points: the connection goes, in one step.
  SysUndoHolder().Undo();
  // The redo had left the curve in place; the extra undo restores the straight line, so `before`
  // is again the state to return to after the deletion.
  window->Refresh(true);
  openMenu();
  QAction* deleteLine = window->PopupItem("M_DelLine");
  ASSERT_NE(deleteLine, nullptr);
  EXPECT_EQ(deleteLine->text(), QStringLiteral("Удалить линию"));
  deleteLine->trigger();
  EXPECT_EQ(ConnCount(), 0);
  EXPECT_EQ(window->State().HitConnection, nullptr);
  SysUndoHolder().Undo();
  EXPECT_EQ(Text(), before);
}

TEST_F(SysWinConnEdit, ACurveHandleDraggedMovesByTheMouseInOneStep) {
  TPlainConnection* line = AddEditorTestLine(root, {{400, 300}, {520, 300}});
  line->ReplaceSegment(std::make_unique<TConnBezier>(0, 1, 40, -40, -40, -40), 0);
  line->SetSelected(1);  // handles are grabbed on a selected connection
  window->UpdateSelectionFrame();
  window->Refresh(true);
  const std::string before = Text();
  // The first handle is drawn at its point plus its offset: (400 + 40, 300 - 40) = (440, 260).
  // Moving it by (20, -10) turns the offset (40, -40) into (60, -50).
  Drag(QPoint(440, 260), QPoint(460, 250));
  const auto& curve = static_cast<const TConnBezier&>(*line->Segments[0]);
  EXPECT_EQ(curve.DX1, 60);
  EXPECT_EQ(curve.DY1, -50);
  EXPECT_EQ(curve.DX2, -40);  // the other handle stays
  EXPECT_EQ(SysUndoHolder().Top, 1);
  ExpectUndoRedo(before);
}

TEST_F(SysWinConnEdit, AMiddleHandleDraggedMovesItsSegmentAcrossItselfInOneStep) {
  TPlainConnection* line = AddEditorTestLine(root, {{400, 300}, {500, 300}, {500, 400}});
  line->SetSelected(1);  // the middle handles belong to a selected connection
  window->UpdateSelectionFrame();
  window->Refresh(true);
  const std::string before = Text();
  // A level segment goes only up or down, however the mouse wanders.
  Drag(QPoint(450, 300), QPoint(470, 330));
  EXPECT_TRUE(gConnEditBoxes.empty());
  // The drag is (20, 30), but only the 30 down is applied. Both ends of the level segment go from
  // y 300 to 330, and the upright one, which shares the corner, shrinks from 100 to 70.
  EXPECT_EQ(line->Point(0)->GetPosition(false), (TPoint{400, 330}));
  EXPECT_EQ(line->Point(1)->GetPosition(false), (TPoint{500, 330}));
  EXPECT_EQ(line->Point(2)->GetPosition(false), (TPoint{500, 400}));
  EXPECT_EQ(window->State().MouseMode, 0);
  EXPECT_EQ(SysUndoHolder().Top, 1);
  ExpectUndoRedo(before);
}

TEST_F(SysWinConnEdit, ABlockNameLabelDraggedMovesByTheMouse) {
  root->EditorFlags |= efBlockNames;
  window->Refresh(true);
  const TERect name = a->GetNameRect(0, 0, 1.0, false);
  ASSERT_FALSE(name.IsEmpty());
  // The starting offsets are remembered so that the checks measure the change and do not assume a
  // label at zero.
  const int32_t dx = a->NameDx, dy = a->NameDy;
  const QPoint from(name.Left + name.Width / 2, name.Top + name.Height / 2);
  Drag(from, from + QPoint(20, 10));
  EXPECT_EQ(a->NameDx, dx + 20);
  EXPECT_EQ(a->NameDy, dy + 10);
  EXPECT_TRUE(a->Options & boNameAtOffset);
  ASSERT_EQ(SysUndoHolder().Top, 1);
  SysUndoHolder().Undo();
  // Undo is checked on the field and not on the text, which relies on `a` remaining the same
  // object through undo and redo.
  EXPECT_EQ(a->NameDx, dx);
  SysUndoHolder().Redo();
  EXPECT_EQ(a->NameDx, dx + 20);
}

}  // namespace
