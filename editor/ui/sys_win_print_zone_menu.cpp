// The print-zone menu of the scheme window: dropped down by the zone tool
// button and opened by a right press on a handle of the shown zone. Its
// items are the twins of the main menu's print-zone items.

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "editor/print_state_watch.h"
#include "editor/print_zone_editing.h"
#include "editor/ui/sys_win_form.h"
#include "scheme/macro_block.h"

namespace {

// The right button in the window's numbering of buttons.
constexpr int32_t kZoneMenuButton = 1;

}  // namespace

void TSysWinForm::CreatePrintZoneMenu() {
  PZonePopupMenu = new QMenu(this);
  PZonePopupMenu->setObjectName(QStringLiteral("PZonePopupMenu"));
  const auto add = [this](const char* name, const QString& caption) {
    QAction* item = PZonePopupMenu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    return item;
  };
  // The menu's title: the tool button's hint.
  add("M_PrintZone", ZoneToolButton->toolTip())->setEnabled(false);
  PZonePopupMenu->addSeparator();
  connect(add("M_SetPrintZone1", M_SetPrintZone->text()), &QAction::triggered, this,
          [this] { SetPrintZoneCommand(); });
  connect(add("M_ClearPrintZone1", M_ClearPrintZone->text()), &QAction::triggered, this,
          [this] { M_ClearPrintZoneClick(); });
  QAction* show = add("M_ShowPrintZone1", M_ShowPrintZone->text());
  show->setCheckable(true);
  connect(show, &QAction::triggered, this, [this] { M_ShowPrintZoneClick(); });
  connect(PZonePopupMenu, &QMenu::aboutToShow, this, [this] { PZonePopupMenuPopup(); });
  // A click on the button still starts a new zone; its arrow drops the menu.
  ZoneToolButton->setMenu(PZonePopupMenu);
  ZoneToolButton->setPopupMode(QToolButton::MenuButtonPopup);
}

void TSysWinForm::PZonePopupMenuPopup() {
  if (!System || !PZonePopupMenu) return;
  for (QAction* item : PZonePopupMenu->actions()) {
    if (item->objectName() == QLatin1String("M_ShowPrintZone1"))
      item->setChecked((System->EditorFlags & efShowPrintZone) != 0);
    if (item->objectName() == QLatin1String("M_ClearPrintZone1")) {
      const TERect zone = SubsystemPrintZoneRect(System);
      item->setEnabled(zone.Width >= 0 && zone.Height >= 0);
    }
  }
}

void TSysWinForm::M_ClearPrintZoneClick() {
  if (!System) return;
  TPrintStateWatch watch(System);
  ClearPrintZone(System);
  UpdateOrInvalidate(true);
}

bool TSysWinForm::PopupPrintZoneMenuAt(int32_t button, int32_t x, int32_t y) {
  if (button != kZoneMenuButton || !System || !PZonePopupMenu ||
      !(System->EditorFlags & efShowPrintZone) || PrintZoneHandleAt(System, x, y) == pzhNone)
    return false;
  PZonePopupMenu->popup(
      ScrollBox1->viewport()->mapToGlobal(QPoint(x - View().ScrollX, y - View().ScrollY)));
  return true;
}
