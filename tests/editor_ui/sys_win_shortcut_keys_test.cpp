// The scheme window's menu keys with real key events: drawing order,
// switching connections with the keypad's multiply, align, and the
// context-menu key opening the menu where the mouse was pressed.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

#include "connections/plain_connection.h"
#include "editor/ui/scheme_arrange_dialogs.h"
#include "foundation/installed_slot.h"
#include "sys_win_geometry_test_support.h"

namespace {

class TCountingArrangeDialogs : public TSchemeArrangeDialogs {
 public:
  const TInstallScope<TSchemeArrangeDialogs*> installedSchemeArrangeDialogs_{InstallSchemeArrangeDialogs, this};
  bool AskAlign(QWidget*, int32_t, bool, TAlignChoice&) override {
    ++AlignAsked;
    return false;
  }
  bool AskMirror(QWidget*, bool, TMirrorChoice&) override { return false; }
  int AlignAsked = 0;
};

class SysWinShortcutKeys : public SysWinGeometryFixture {
 protected:
  void Populate() override {
    a = AddModelBlock(root, "A", 100, 100, 40, 30);
    b = AddModelBlock(root, "B", 300, 100, 40, 30);
    line = AddEditorTestLine(root, {{300, 300}, {500, 300}});
  }
  // Pressed and released where the window's keys arrive.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent event(type, key, modifiers);
      QApplication::sendEvent(window->Widgets().ScrollBox1, &event);
    }
  }
  TBlock* LastChild() {
    TBlock* last = root->FirstChild;
    while (last && last->Next) last = last->Next;
    return last;
  }

  TCountingArrangeDialogs dialogs;
  TEditTestBlock* a = nullptr;
  TEditTestBlock* b = nullptr;
  TPlainConnection* line = nullptr;
};

}  // namespace

TEST_F(SysWinShortcutKeys, CtrlPageUpAndPageDownChangeTheDrawingOrder) {
  ASSERT_EQ(root->FirstChild, a);
  Click(Centre(a));
  Key(Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(LastChild(), a);
  EXPECT_EQ(root->FirstChild, b);
  Key(Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(root->FirstChild, a);
  // The context menu shows the same keys.
  EXPECT_EQ(window->PopupItem("M_BringToFront1")->shortcut(),
            QKeySequence(Qt::CTRL | Qt::Key_PageUp));
}

TEST_F(SysWinShortcutKeys, CtrlWithTheKeypadsMultiplySwitchesTheSelectedConnection) {
  Click(QPoint(400, 300));
  ASSERT_EQ(line->Selected, 1);
  // The main keyboard's asterisk is another key.
  Key(Qt::Key_Asterisk, Qt::ControlModifier);
  EXPECT_FALSE(line->SwitchedOff());
  Key(Qt::Key_Asterisk, Qt::ControlModifier | Qt::KeypadModifier);
  EXPECT_TRUE(line->SwitchedOff());
  Key(Qt::Key_Asterisk, Qt::ControlModifier | Qt::KeypadModifier);
  EXPECT_FALSE(line->SwitchedOff());
}

TEST_F(SysWinShortcutKeys, CtrlAAlignsTheSelectedBlocks) {
  Click(Centre(a));
  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(dialogs.AlignAsked, 0);  // one block: nothing to align
  window->M_SelectAll1Click();
  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(dialogs.AlignAsked, 1);
}

TEST_F(SysWinShortcutKeys, TheMenuKeyOpensTheMenuWhereTheMouseWasPressedInAScrolledView) {
  window->Widgets().ScrollBox1->horizontalScrollBar()->setValue(60);
  window->Widgets().ScrollBox1->verticalScrollBar()->setValue(40);
  QApplication::processEvents();
  ASSERT_EQ(window->View().ScrollX, 60);
  ASSERT_EQ(window->View().ScrollY, 40);
  const QPoint at(120, 90);
  Click(at);
  ASSERT_EQ(window->State().DownX, 180);
  // The key's event carries the middle of the view; the menu opens at the
  // press.
  const QPoint middle = box->rect().center();
  QContextMenuEvent key(QContextMenuEvent::Keyboard, middle, box->mapToGlobal(middle));
  QApplication::sendEvent(box, &key);
  QApplication::processEvents();
  ASSERT_TRUE(window->Widgets().PopupMenu1->isVisible());
  EXPECT_EQ(window->Widgets().PopupMenu1->pos().x(), box->mapToGlobal(at).x());
  EXPECT_EQ(window->Widgets().PopupMenu1->pos().y(), box->mapToGlobal(at).y());
  window->Widgets().PopupMenu1->hide();
}

// The window's own keys: Ctrl with the keypad's plus and minus steps the
// zoom through the zoom list, Shift+Home scrolls back to the origin, and
// Escape leaves the zoom mode.
TEST_F(SysWinShortcutKeys, KeypadZoomStepsShiftHomeAndEscape) {
  ASSERT_DOUBLE_EQ(root->Zoom, 1.0);
  Key(Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
  EXPECT_DOUBLE_EQ(root->Zoom, 1.5);
  window->Widgets().ScrollBox1->horizontalScrollBar()->setValue(200);
  window->Widgets().ScrollBox1->verticalScrollBar()->setValue(100);
  QApplication::processEvents();
  ASSERT_EQ(window->View().ScrollX, 200);
  Key(Qt::Key_Home, Qt::NoModifier);
  EXPECT_EQ(window->View().ScrollX, 200);
  Key(Qt::Key_Home, Qt::ShiftModifier);
  EXPECT_EQ(window->View().ScrollX, 0);
  EXPECT_EQ(window->View().ScrollY, 0);
  Key(Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
  EXPECT_DOUBLE_EQ(root->Zoom, 1.0);
  window->ZoomTool().ToolButton6aClick();
  ASSERT_EQ(window->State().MouseMode, 1);
  Key(Qt::Key_Escape, Qt::NoModifier);
  EXPECT_EQ(window->State().MouseMode, 0);
}
