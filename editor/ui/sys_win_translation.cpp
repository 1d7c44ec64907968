// The scheme window in the interface language: its controls and menu items
// take the texts of its interface group by their names, and twin items of
// the main menu and the context menu share one translation, the first of
// each pair taking the caption of the second. (The Edit menu's subsystem
// properties keep their own "...": the editing-disabled message names that
// item as it reads.)

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include <iterator>

#include "editor/sys_win_texts.h"
#include "editor/ui/sys_win_form.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"

namespace {

struct TTwinCaption {
  const char* Item;
  const char* From;
};

constexpr TTwinCaption kTwinCaptions[] = {
    {"M_Del", "M_Del1"},
    {"M_SendToBack", "M_SendToBack1"},
    {"M_BringToFront", "M_BringToFront1"},
    {"M_Layer2", "M_Layer"},
    {"M_WinStatusBar2", "M_WinStatusBar1"},
    {"M_FilterPanel1", "M_FilterPanel"},
    {"M_ModelEditor", "M_ModelEditor1"},
    {"M_OpenSubsystem", "M_OpenSubsystem1"},
    {"M_Scale1", "M_Zoom2"},
    {"M_ZoomAll1", "M_ZoomAll"},
    {"M_ZoomSelected1", "M_ZoomSelected"},
    {"M_Scroll2", "M_Scroll"},
    {"M_ScrollBars2", "M_ScrollBars1"},
    {"M_Create", "M_CreateSub"},
    {"M_CreateNewBlock", "M_NewBlock"},
    {"M_CreateNewSystem", "M_NewSubSystem"},
    {"M_CreateInput1", "M_NewInput"},
    {"M_CreateOutput1", "M_NewOutput"},
    {"M_CreateBusPort", "M_NewBusPort"},
    {"M_BlockFromFile1", "M_BlockFromFile"},
    {"M_Align1", "M_Align"},
    {"M_VarNames2", "M_VarNames1"},
    {"M_BlockNames2", "M_BlockNames1"},
    {"M_Grid2", "M_Grid1"},
    {"M_SnapGrid2", "M_SnapGrid1"},
    {"M_SetPrintZone1", "M_SetPrintZone"},
    {"M_ClearPrintZone1", "M_ClearPrintZone"},
    {"M_ShowPrintZone1", "M_ShowPrintZone"},
    {"M_EditingDisabled1", "M_EditingDisabled"},
    {"M_HiddenObjects1", "M_HiddenObjects"},
};

}  // namespace

QAction* TSysWinForm::NamedMenuItem(const char* name) const {
  const QLatin1String wanted(name);
  for (QAction* action : findChildren<QAction*>())
    if (action->objectName() == wanted) return action;
  for (QMenu* menu : findChildren<QMenu*>())
    if (menu->objectName() == wanted) return menu->menuAction();
  return nullptr;
}

void TSysWinForm::TranslateWindow() {
  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, nullptr, nullptr, nullptr);
  if (QAction* item = NamedMenuItem("M_Properties"))
    item->setText(SysWinText(TSysWinText::kProperties));
  if (M_GroupSet) M_GroupSet->setText(SysWinText(TSysWinText::kGroupProperties));
  for (const TTwinCaption& twin : kTwinCaptions) {
    QAction* item = NamedMenuItem(twin.Item);
    const QAction* from = NamedMenuItem(twin.From);
    if (item && from) item->setText(from->text());
  }
  if (QAction* title = NamedMenuItem("M_PrintZone")) title->setText(ZoneToolButton->toolTip());
}
