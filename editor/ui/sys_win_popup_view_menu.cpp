// The context menu's "Вид" submenu: the calculation panel switched on and
// off from the menu, its check following the subsystem's panel flags.

#include <QAction>
#include <QMenu>

#include "editor/ui/sys_win_form.h"
#include "scheme/macro_block.h"

void TSysWinForm::BuildPopupViewMenu() {
  if (!PopupMenu1 || PopupViewMenu) return;
  PopupViewMenu = new QMenu(QStringLiteral("&Вид"), PopupMenu1);
  PopupViewMenu->menuAction()->setObjectName(QStringLiteral("M_View"));
  QAction* before = PopupItem("M_Layer");
  PopupMenu1->insertMenu(before ? before : BlockPopupMenuTemplate, PopupViewMenu);
  M_CalcPanel1 = PopupViewMenu->addAction(QStringLiteral("Панель расчета"));
  M_CalcPanel1->setObjectName(QStringLiteral("M_CalcPanel1"));
  M_CalcPanel1->setCheckable(true);
  connect(M_CalcPanel1, &QAction::triggered, this, [this] { M_CalcPanelClick(); });
  connect(PopupViewMenu, &QMenu::aboutToShow, this, [this] {
    M_CalcPanel1->setChecked(System && (System->EditorFlags & efCalcBar) != 0);
  });
}
