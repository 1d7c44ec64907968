// The context menu's "Вид" submenu: the tool-bar panels, the status bar,
// the scroll bars, the class-filter panel, the names, the grid and the
// hidden objects, switched from the menu. Every item is a twin of a main-
// menu item or tool button and shares its handler; its check follows the
// subsystem's view flags each time the submenu opens.

#include <QAction>
#include <QMenu>

#include "editor/scheme_window_host.h"
#include "editor/ui/sys_win_form.h"
#include "scheme/macro_block.h"

namespace {

using TPopupViewCommand = void (TSysWinForm::*)();

struct TPopupViewItem {
  const char* Name;
  const char* Caption;
  TPopupViewCommand Command;  // null: a panel toggled by its flag
  uint32_t Flag;              // the view flag the check follows (0: none)
};

// In the order of the submenu. Items the context menu made before (hidden
// objects, class filters, panels to default) are moved in by name.
constexpr TPopupViewItem kPopupViewItems[] = {
    {"M_CalcPanel1", "Панель расчета", &TSysWinForm::M_CalcPanelClick, efCalcBar},
    {"M_PrintPanel1", "Панель печати", nullptr, efPrintBar},
    {"M_LayersPanel1", "Панель слоев", nullptr, efLayerBar},
    {"M_ZoomPanel1", "Панель масштаба", nullptr, efZoomBar},
    {"M_DisplayPanel1", "Панель элементов", nullptr, efDisplayBar},
    {"M_WinStatusBar1", "Строка состояния", &TSysWinForm::M_WinStatusBar1Click, efStatusBar},
    {"M_ScrollBars1", "Полосы прокрутки", &TSysWinForm::M_ScrollBars2Click, 0},
    {"M_FilterPanel1", nullptr, nullptr, 0},
    {"M_PanelsToDefault1", nullptr, nullptr, 0},
    {"", nullptr, nullptr, 0},
    {"M_VarNames1", "Имена &переменных", &TSysWinForm::M_VarNames1Click, efVarNames},
    {"M_BlockNames1", "Имена блоков", &TSysWinForm::M_BlockNames1Click, efBlockNames},
    {"M_Grid1", "Сетка", &TSysWinForm::M_Grid2Click, efGrid},
    {"M_SnapGrid1", "Привязка к сетке", &TSysWinForm::M_SnapGrid1Click, efSnap},
    {"M_HiddenObjects1", nullptr, nullptr, 0},
};

}  // namespace

void TSysWinForm::BuildPopupViewMenu() {
  if (!PopupMenu1 || PopupViewMenu) return;
  PopupViewMenu = new QMenu(QStringLiteral("&Вид"), PopupMenu1);
  PopupViewMenu->menuAction()->setObjectName(QStringLiteral("M_View"));
  QAction* before = PopupItem("M_Layer");
  PopupMenu1->insertMenu(before ? before : BlockPopupMenuTemplate, PopupViewMenu);
  for (const TPopupViewItem& entry : kPopupViewItems) {
    if (!*entry.Name) {
      PopupViewMenu->addSeparator();
      continue;
    }
    if (!entry.Caption) {
      // Made with the context menu's other items: it keeps its handler and
      // its parent (so PopupItem finds it) and moves into the submenu.
      if (QAction* item = PopupItem(entry.Name)) {
        PopupMenu1->removeAction(item);
        PopupViewMenu->addAction(item);
      }
      continue;
    }
    auto* item = new QAction(QString::fromUtf8(entry.Caption), PopupMenu1);
    item->setObjectName(QString::fromLatin1(entry.Name));
    item->setCheckable(true);
    PopupViewMenu->addAction(item);
    const TPopupViewCommand command = entry.Command;
    const uint32_t flag = entry.Flag;
    if (command) {
      connect(item, &QAction::triggered, this, [this, command] { (this->*command)(); });
    } else {
      connect(item, &QAction::triggered, this, [this, flag] { TogglePanelFlag(flag); });
    }
  }
  M_CalcPanel1 = PopupItem("M_CalcPanel1");
  connect(PopupViewMenu, &QMenu::aboutToShow, this, [this] { PreparePopupViewMenu(); });
}

void TSysWinForm::PreparePopupViewMenu() {
  if (!PopupViewMenu) return;
  const uint32_t flags = System ? System->EditorFlags : 0;
  for (const TPopupViewItem& entry : kPopupViewItems) {
    if (!*entry.Name || !entry.Flag) continue;
    if (QAction* item = PopupItem(entry.Name)) item->setChecked((flags & entry.Flag) != 0);
  }
  // The scroll-bar item is checked while the bars are shown.
  if (QAction* bars = PopupItem("M_ScrollBars1")) bars->setChecked(System && !View().NoScrollBars);
  if (QAction* snap = PopupItem("M_SnapGrid1")) snap->setVisible(Editable);
  if (QAction* hidden = PopupItem("M_HiddenObjects1"))
    hidden->setChecked((flags & efShowHiddenObjects) != 0);
  if (QAction* filters = PopupItem("M_FilterPanel1")) {
    TSchemeWindowHost& host = SchemeWindowHost();
    filters->setVisible(host.AllowClasses() && host.AllowClassFilters() &&
                        host.ClassFiltersDefined());
    filters->setChecked((flags & efFilterPanel) != 0);
  }
}
