// The print zone in the scheme window with real mouse events: the zone
// menu from a right press on a handle and from the zone button, dragging a
// handle in both modes, and the calculation-mode mouse drawing again only
// the blocks whose models ask for it.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QToolButton>

#include "../shell_ui/menu_click.h"
#include "editor/print_zone_editing.h"
#include "foundation/installed_slot.h"
#include "model_api/zpx_block_records.h"
#include "model_api/zpx_call_modes.h"
#include "scheme/block_mouse_hook.h"
#include "sys_win_geometry_test_support.h"

namespace {

// Takes every mouse event offered for a block and counts the offers, without capturing the mouse.
// It is installed through its own member, so it is enough to declare one in a test.
class TTakingMouseHook : public TBlockMouseHook {
 public:
  TInstallScope<TBlockMouseHook*> installed_{InstallBlockMouseHook, this};
  bool BlockMouse(TBlock*, const TBlockMouseArgs&, bool& captured, bool&) override {
    ++Offers;
    captured = false;
    return true;
  }
  // Mouse events offered for the window itself are declined, so the window handles them as usual.
  bool WindowMouse(TMacroBlock*, const TBlockMouseArgs&) override { return false; }
  int Offers = 0;
};

class SysWinPrintZone : public SysWinGeometryFixture {
 protected:
  void Populate() override {
    a = AddModelBlock(root, "A", 600, 500, 40, 30);
    root->PrintZone = {true, 200, 200, 300, 200};  // frame 199, 199 to 501, 401
    root->EditorFlags |= efShowPrintZone;
  }
  // Finds an action of the zone menu by its object name; null when the menu has none of that name.
  QAction* ZoneItem(const char* name) {
    for (QAction* item : window->Widgets().PZonePopupMenu->actions())
      if (item->objectName() == QLatin1String(name)) return item;
    return nullptr;
  }
  // Sends the click and then the context menu request, as a real right click does. Both are
  // needed, because the tests check which of the two menus opens and that the other stays shut.
  void RightClick(QPoint at) {
    Click(at, Qt::RightButton);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &menu);
    QApplication::processEvents();
  }
  void CloseMenus() {
    window->Widgets().PZonePopupMenu->hide();
    window->Widgets().PopupMenu1->hide();
  }

  // Just outside the right edge of the frame, which lies at 501, and halfway down the zone: 200 +
  // 200 / 2 = 300.
  const QPoint rightHandle{502, 300};
  TEditTestBlock* a = nullptr;
};

}  // namespace

TEST_F(SysWinPrintZone, ARightPressOnAHandleOpensTheZoneMenuInsteadOfTheContextMenu) {
  // Checks the point itself first, so that a change in the zone's geometry shows up here and not
  // as a missing menu.
  ASSERT_EQ(PrintZoneHandleAt(root, rightHandle.x(), rightHandle.y()), pzhRight);
  RightClick(rightHandle);
  ASSERT_TRUE(window->Widgets().PZonePopupMenu->isVisible());
  EXPECT_FALSE(window->Widgets().PopupMenu1->isVisible());
  EXPECT_EQ(window->Widgets().PZonePopupMenu->pos(), box->mapToGlobal(rightHandle));
  EXPECT_TRUE(ZoneItem("M_ShowPrintZone1")->isChecked());
  EXPECT_TRUE(ZoneItem("M_ClearPrintZone1")->isEnabled());
  EXPECT_EQ(ZoneItem("M_PrintZone")->text(), window->Widgets().ZoneToolButton->toolTip());
  ReleaseOnMenuItem(window->Widgets().PZonePopupMenu, ZoneItem("M_ClearPrintZone1"));
  CloseMenus();
  EXPECT_FALSE(root->PrintZoneActive());
  // Clearing the zone from the menu also turns its display off, so the point used above is no
  // longer a handle for the second click.
  EXPECT_EQ(root->EditorFlags & efShowPrintZone, 0u);
  // No zone shown: the same press opens the context menu.
  RightClick(rightHandle);
  EXPECT_FALSE(window->Widgets().PZonePopupMenu->isVisible());
  EXPECT_TRUE(window->Widgets().PopupMenu1->isVisible());
  CloseMenus();
}

TEST_F(SysWinPrintZone, TheZoneButtonDropsDownTheZoneMenu) {
  ASSERT_EQ(window->Widgets().ZoneToolButton->menu(), window->Widgets().PZonePopupMenu);
  EXPECT_EQ(window->Widgets().ZoneToolButton->popupMode(), QToolButton::MenuButtonPopup);
  ClearPrintZone(root);
  window->Widgets().PZonePopupMenu->popup(QPoint(0, 0));
  // The items are brought up to date as the menu pops up: ClearPrintZone was called behind its
  // back, and both the enabled and the checked state already follow.
  EXPECT_FALSE(ZoneItem("M_ClearPrintZone1")->isEnabled());  // nothing to clear
  EXPECT_FALSE(ZoneItem("M_ShowPrintZone1")->isChecked());
  ReleaseOnMenuItem(window->Widgets().PZonePopupMenu, ZoneItem("M_ShowPrintZone1"));
  EXPECT_NE(root->EditorFlags & efShowPrintZone, 0u);
  window->Widgets().PZonePopupMenu->popup(QPoint(0, 0));
  ReleaseOnMenuItem(window->Widgets().PZonePopupMenu, ZoneItem("M_SetPrintZone1"));
  window->Widgets().PZonePopupMenu->hide();
  EXPECT_EQ(window->State().MouseMode, 12);  // the next press starts the zone
}

TEST_F(SysWinPrintZone, DraggingAHandleMovesTheZonesEdgeInBothModes) {
  for (bool calc : {false, true}) {
    SCOPED_TRACE(calc ? "calculation mode" : "editing mode");
    // The zone is set again in each round, because the drag of the first round has widened it.
    root->PrintZone = {true, 200, 200, 300, 200};
    engine.InCalcMode = calc;
    window->Refresh(true);
    if (calc) {
      // The cursor tells the handle.
      Send(QEvent::MouseMove, Qt::NoButton, rightHandle);
      EXPECT_EQ(window->Widgets().PaintBox1->cursor().shape(), Qt::SizeHorCursor);
    }
    Drag(rightHandle, rightHandle + QPoint(100, 0));
    EXPECT_EQ(root->PrintZone.Left, 200);
    // Dragging the right handle by 100 moves that edge alone: the width goes from 300 to 400 while
    // Left stays at 200.
    EXPECT_EQ(root->PrintZone.Width, 400);
    EXPECT_EQ(window->State().MouseMode, 0);
  }
  engine.InCalcMode = false;
}

TEST_F(SysWinPrintZone, AModelThatTookTheMouseIsDrawnAgainOnlyWhenItAsks) {
  TTakingMouseHook hook;
  root->EditorFlags &= ~uint32_t(efShowPrintZone);
  engine.InCalcMode = true;
  window->Refresh(true);
  window->Repaint(TPaintBuffer(), true, nullptr);  // the rectangles of a calculation paint
  for (bool asks : {false, true}) {
    SCOPED_TRACE(asks);
    // The whole word is assigned, so the redraw request is the one flag that can be set, and the
    // first round starts with none.
    a->BlockData.Flags = asks ? ZPX_BLOCKFLAG_REDRAW : 0;
    // Emptied right before the click, so that the count of draw calls covers this click and not
    // the painting before it.
    gate.Modes.clear();
    const int offers = hook.Offers;
    Click(Centre(a));
    // Makes sure the hook really got the mouse. Without this, the round that expects no drawing
    // would also pass if the click had missed the block.
    ASSERT_GT(hook.Offers, offers);
    EXPECT_EQ(gate.Count(ZPX_BFM_DRAW) > 0, asks);
  }
  engine.InCalcMode = false;
}
