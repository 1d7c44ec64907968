// The scheme window's context menu opened with real right clicks: the zoom
// and scroll items, the layer submenu, switching connections, the items
// a block's model or a connection's text offers, and the items the
// program's options and the calculation mode decide.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

#include <memory>

#include "../shell_ui/menu_click.h"
#include "connections/bus_port_block.h"
#include "connections/conn_user_text.h"
#include "connections/plain_connection.h"
#include "editor/scheme_window_host.h"
#include "foundation/installed_slot.h"
#include "model_api/zpx_block_records.h"
#include "scheme/layer_config.h"
#include "sys_win_geometry_test_support.h"
#include "tests/common/fake_scheme_window_host.h"
#include "tests/common/sys_win_form_peer.h"

namespace {

class SysWinContextMenu : public SysWinGeometryFixture {
 protected:
  void Populate() override {
    a = AddModelBlock(root, "A", 100, 100, 40, 30);
    line = AddEditorTestLine(root, {{300, 300}, {500, 300}});
  }
  // A right press and release at the point, then the menu the window
  // system asks for there.
  void RightClick(QPoint at) {
    Click(at, Qt::RightButton);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &menu);
    QApplication::processEvents();
  }
  void CloseMenu() { window->Widgets().PopupMenu1->hide(); }
  QAction* Item(const char* name) { return window->PopupItem(name); }
  bool Shown(const char* name) {
    QAction* item = Item(name);
    return item && item->isVisible();
  }
  // Opens the submenu of a shown context menu and releases the mouse on
  // its entry with the caption.
  void ChooseInSubmenu(const char* submenu, const QString& caption) {
    QMenu* menu = Item(submenu)->menu();
    ASSERT_NE(menu, nullptr);
    menu->popup(QPoint(0, 0));
    QAction* entry = nullptr;
    for (QAction* action : menu->actions())
      if (action->isVisible() && action->text() == caption) entry = action;
    ASSERT_NE(entry, nullptr) << caption.toStdString();
    ReleaseOnMenuItem(menu, entry);
    menu->hide();
  }

  TEditTestBlock* a = nullptr;
  TPlainConnection* line = nullptr;
};

}  // namespace

TEST_F(SysWinContextMenu, TheZoomSubmenuZoomsAroundThePointAndChecksThePresentZoom) {
  RightClick(QPoint(600, 450));
  ASSERT_TRUE(Shown("M_Scale1"));
  EXPECT_TRUE(Item("MP_Zoom100")->isChecked());
  EXPECT_FALSE(Item("MP_Zoom200")->isChecked());
  EXPECT_EQ(Item("N22")->text(), QStringLiteral("1%"));
  ChooseInSubmenu("M_Scale1", QStringLiteral("200%"));
  CloseMenu();
  EXPECT_EQ(root->Zoom, 2.0);
  // The workspace point under the mouse stays in the view.
  const int32_t x = 600 * 2 - window->View().ScrollX, y = 450 * 2 - window->View().ScrollY;
  EXPECT_TRUE(box->rect().contains(x, y)) << x << " " << y;
  window->PopupMenu1Popup();
  EXPECT_TRUE(Item("MP_Zoom200")->isChecked());
  EXPECT_FALSE(Item("MP_Zoom100")->isChecked());
}

TEST_F(SysWinContextMenu, DangerousZoomItemsAreDisabledWhereTheWorkspaceWouldNotFit) {
  TFakeSchemeWindowHost host;
  root->FieldWidth = 10000;  // 500 % makes 50000 pixels, 200 % 20000
  RightClick(QPoint(600, 450));
  EXPECT_TRUE(Item("MP_Zoom1000")->isEnabled());
  host.PreventScales = true;
  RightClick(QPoint(600, 450));
  EXPECT_FALSE(Item("MP_Zoom1000")->isEnabled());
  EXPECT_FALSE(Item("MP_Zoom500")->isEnabled());
  EXPECT_TRUE(Item("MP_Zoom200")->isEnabled());
  EXPECT_TRUE(Item("N22")->isEnabled());
  CloseMenu();
}

TEST_F(SysWinContextMenu, TheScrollItemShowsWithoutScrollBarsAndStartsTheScrollMode) {
  RightClick(QPoint(600, 450));
  EXPECT_FALSE(Shown("M_Scroll2"));
  CloseMenu();
  window->M_ScrollBars2Click();
  ASSERT_TRUE(window->View().NoScrollBars);
  RightClick(QPoint(600, 450));
  ASSERT_TRUE(Shown("M_Scroll2"));
  EXPECT_FALSE(Item("M_Scroll2")->isChecked());
  ReleaseOnMenuItem(window->Widgets().PopupMenu1, Item("M_Scroll2"));
  CloseMenu();
  EXPECT_EQ(window->State().MouseMode, 15);
  window->PopupMenu1Popup();
  EXPECT_TRUE(Item("M_Scroll2")->isChecked());
}

TEST_F(SysWinContextMenu, TheLayerSubmenuMovesTheSelectionToTheChosenLayer) {
  RightClick(Centre(a));
  EXPECT_FALSE(Shown("M_Layer"));  // one layer only
  CloseMenu();
  const int32_t upper = root->AddLayer("Upper", false, 0);
  window->UpdateControls(true);
  RightClick(Centre(a));
  ASSERT_TRUE(Shown("M_Layer"));
  ChooseInSubmenu("M_Layer", QStringLiteral("Upper"));
  EXPECT_EQ(a->LayerId, upper);
  // Opened again, the submenu lists each layer once.
  QMenu* layers = Item("M_Layer")->menu();
  layers->popup(QPoint(0, 0));
  int upperEntries = 0;
  for (QAction* action : layers->actions())
    upperEntries += action->isVisible() && action->text() == QStringLiteral("Upper");
  layers->hide();
  CloseMenu();
  EXPECT_EQ(upperEntries, 1);
}

TEST_F(SysWinContextMenu, TheSwitchItemTurnsTheSelectedConnectionOffAndOn) {
  RightClick(Centre(a));
  EXPECT_FALSE(Shown("M_DisableConn"));  // no connection selected
  CloseMenu();
  RightClick(QPoint(400, 300));
  ASSERT_TRUE(Shown("M_DisableConn"));
  EXPECT_EQ(Item("M_DisableConn")->text(), QStringLiteral("Выключить связь"));
  ReleaseOnMenuItem(window->Widgets().PopupMenu1, Item("M_DisableConn"));
  CloseMenu();
  EXPECT_TRUE(line->SwitchedOff());
  RightClick(QPoint(400, 300));
  EXPECT_EQ(Item("M_DisableConn")->text(), QStringLiteral("Включить связь"));
  ReleaseOnMenuItem(window->Widgets().PopupMenu1, Item("M_DisableConn"));
  CloseMenu();
  EXPECT_FALSE(line->SwitchedOff());
}

TEST_F(SysWinContextMenu, HelpAndExampleShowOnlyForABlockWhoseModelOffersThem) {
  struct TCase {
    uint32_t Flags;
    bool Help, Example;
  };
  const TCase cases[] = {
      {0, false, false},
      {ZPX_BLOCKFLAG_HASHELP, true, false},
      {ZPX_BLOCKFLAG_HASEXAMPLE, false, true},
      {ZPX_BLOCKFLAG_HASHELP | ZPX_BLOCKFLAG_HASEXAMPLE, true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Flags);
    a->BlockData.Flags = c.Flags;
    RightClick(Centre(a));
    EXPECT_EQ(Shown("M_BlockHelp"), c.Help);
    EXPECT_EQ(Shown("M_BlockSample"), c.Example);
    CloseMenu();
  }
  // Two blocks selected: neither, whatever the models offer.
  AddModelBlock(root, "B", 200, 100, 40, 30)->BlockData.Flags = ZPX_BLOCKFLAG_HASHELP;
  window->Refresh(true);
  window->M_SelectAll1Click();
  window->PopupMenu1Popup();
  EXPECT_FALSE(Shown("M_BlockHelp"));
}

TEST_F(SysWinContextMenu, TheConnectionTextItemShowsForAConnectionWithAText) {
  RightClick(QPoint(400, 300));
  EXPECT_FALSE(Shown("M_ConnTextShow"));  // no text
  CloseMenu();
  line->Label = std::make_unique<TConnUserText>();
  line->Label->SetText("note");
  RightClick(QPoint(400, 300));
  ASSERT_TRUE(Shown("M_ConnTextShow"));
  EXPECT_FALSE(Item("M_ConnTextShow")->isChecked());
  EXPECT_EQ(Item("M_ConnTextShow")->text(), QStringLiteral("Показывать текст связи"));
  ReleaseOnMenuItem(window->Widgets().PopupMenu1, Item("M_ConnTextShow"));
  CloseMenu();
  EXPECT_NE(line->Flags & cfLabelShown, 0u);
  RightClick(QPoint(400, 300));
  EXPECT_TRUE(Item("M_ConnTextShow")->isChecked());
  CloseMenu();
  // Away from the connection, though it stays selected: not offered.
  line->SetSelected(1);
  SysWinState(*window).DownX = 700;
  SysWinState(*window).DownY = 550;
  window->PopupMenu1Popup();
  EXPECT_FALSE(Shown("M_ConnTextShow"));
}

TEST_F(SysWinContextMenu, ModeAndConnectionStartFollowTheOptionsAndTheBlockKind) {
  TFakeSchemeWindowHost host;
  auto* port = new TBusPortBlock(root, "P");
  port->X = 600;
  port->Y = 100;
  window->Refresh(true);
  RightClick(Centre(a));
  EXPECT_TRUE(Shown("M_ModeChange"));
  EXPECT_TRUE(Shown("M_StartConnection"));
  CloseMenu();
  RightClick(Centre(port));
  EXPECT_FALSE(Shown("M_StartConnection"));
  CloseMenu();
  host.Calc = false;
  RightClick(Centre(a));
  EXPECT_FALSE(Shown("M_ModeChange"));
  CloseMenu();
}

TEST_F(SysWinContextMenu, CreatingInTheCalculationModeFollowsItsOption) {
  TFakeSchemeWindowHost host;
  struct TCase {
    bool CreateInCalc, Running, Shown;
  };
  const TCase cases[] = {
      {false, false, false},
      {true, false, true},
      {true, true, false},
  };
  engine.InCalcMode = true;
  window->Refresh(true);
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.CreateInCalc << c.Running);
    host.CreateInCalc = c.CreateInCalc;
    engine.Running = c.Running;
    // The calculation-mode mouse opens the menu itself on a right click.
    Click(QPoint(650, 500), Qt::RightButton);
    QApplication::processEvents();
    EXPECT_TRUE(window->Widgets().PopupMenu1->isVisible());
    EXPECT_EQ(Shown("M_CreateSub"), c.Shown);
    CloseMenu();
  }
  engine.Running = false;
  engine.InCalcMode = false;
}

// A right click on a block offers its name label: shown or not, above or
// below it; the items change the block's label and the menu shows the
// change the next time.
TEST_F(SysWinContextMenu, TheBlockNameItemsShowAndPlaceTheNameOfTheBlockUnderTheMouse) {
  const QPoint onA(120, 115);
  RightClick(onA);
  ASSERT_TRUE(Shown("M_BlockNameShowToggle"));
  ASSERT_TRUE(Shown("M_BlockNamePos"));
  EXPECT_TRUE(Item("M_BlockNameShowToggle")->isChecked());
  EXPECT_TRUE(Item("M_BlockNameDown")->isChecked());
  EXPECT_FALSE(Item("M_BlockNameUp")->isChecked());
  ChooseInSubmenu("M_BlockNamePos", QStringLiteral("Над блоком"));
  CloseMenu();
  EXPECT_TRUE(a->Options & boNameUp);
  RightClick(onA);
  EXPECT_TRUE(Item("M_BlockNameUp")->isChecked());
  EXPECT_FALSE(Item("M_BlockNameDown")->isChecked());
  ReleaseOnMenuItem(window->Widgets().PopupMenu1, Item("M_BlockNameShowToggle"));
  CloseMenu();
  EXPECT_TRUE(a->Options & boNameHidden);
  RightClick(onA);
  EXPECT_FALSE(Item("M_BlockNameShowToggle")->isChecked());
  // Neither place is checked for a hidden name.
  EXPECT_FALSE(Item("M_BlockNameUp")->isChecked());
  EXPECT_FALSE(Item("M_BlockNameDown")->isChecked());
  CloseMenu();
  // Over empty space the items are not offered.
  RightClick(QPoint(600, 450));
  EXPECT_FALSE(Shown("M_BlockNameShowToggle"));
  EXPECT_FALSE(Shown("M_BlockNamePos"));
  CloseMenu();
}
