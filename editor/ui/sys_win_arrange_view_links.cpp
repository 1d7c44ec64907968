// The menu items of the align, mirror and exchange commands, the bus
// starts, the view, help and template commands and the class-filter panel:
// the context menu's own items, and which of them the menu shows for the
// object it was opened on.

#include <QAction>
#include <QMenu>

#include "editor/scheme_window_host.h"
#include "editor/ui/sys_win_form.h"
#include "execution/engine_host.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"

namespace {

using TArrangeViewCommand = void (TSysWinForm::*)();

// Name becomes the action's object name, and PrepareArrangeAndViewItems asks PopupItem for the
// same string, so the two must be changed together. Caption is read as UTF-8, Name as Latin-1.
struct TArrangeViewItem {
  const char* Name;
  const char* Caption;
  TArrangeViewCommand Command;
  bool Checkable;
};

// Added to the context menu after its other items.
constexpr TArrangeViewItem kArrangeViewPopupItems[] = {
    {"M_StartBusImmediate", "Начать шину", &TSysWinForm::M_StartBusImmediateClick, false},
    {"M_BlockHelp", "Справка", &TSysWinForm::M_BlockHelpClick, false},
    {"M_BlockSample", "Пример схемы", &TSysWinForm::M_BlockSampleClick, false},
    {"M_ConnTextShow", "Показывать текст связи", &TSysWinForm::M_ConnTextShowClick, true},
    {"M_HiddenObjects1", "Скрытые объекты", &TSysWinForm::M_HiddenObjectsClick, true},
    {"M_PanelsToDefault1", "Панели в исходное положение", &TSysWinForm::M_PanelsToDefaultClick,
     false},
    {"M_FilterPanel1", "Фильтры по классам", &TSysWinForm::M_FilterPanel1Click, true},
};

// Items the context menu has already that these commands serve.
struct TArrangeViewLink {
  const char* Name;
  TArrangeViewCommand Command;
};
// These names must match items made elsewhere. A name that PopupItem answers with null is passed
// over by the link helper without any message.
constexpr TArrangeViewLink kArrangeViewPopupLinks[] = {
    {"M_Align1", &TSysWinForm::M_AlignClick},
    {"M_NewBusPort", &TSysWinForm::M_NewBusPortClick},
    {"M_BlockFromFile", &TSysWinForm::M_BlockFromFileClick},
    {"M_SaveSingleBlock1", &TSysWinForm::M_SaveSingleBlockClick},
    {"M_EditingDisabled", &TSysWinForm::M_EditingDisabledClick},
};

}  // namespace

// Builds the items and connects them in one pass. A second call on the same window would add the
// items again and connect the commands twice, so one click would run them twice.
void TSysWinForm::LinkArrangeAndViewCommands() {
  const auto link = [this](QAction* item, TArrangeViewCommand command) {
    // The checked state that triggered carries is dropped, so a checkable item's command has to
    // work out the new state itself. Giving this as the context ends the connection when the
    // window is destroyed.
    if (item) connect(item, &QAction::triggered, this, [this, command] { (this->*command)(); });
  };
  if (PopupMenu1) {
    // Before the template the models' items follow (they are removed and
    // added anew at every opening).
    StartBusMenu = new QMenu(QStringLiteral("Начать шину"), PopupMenu1);
    StartBusMenu->menuAction()->setObjectName(QStringLiteral("M_StartBusMenu"));
    AddMenuTemplate(StartBusMenu, "M_PortTemplate");
    PopupMenu1->insertMenu(BlockPopupMenuTemplate, StartBusMenu);
    // The submenu is filled anew at each opening, because its entries depend on the block that was
    // hit.
    connect(StartBusMenu, &QMenu::aboutToShow, this, [this] { M_StartBusMenuClick(); });
    // Each item goes directly before the same template, so the menu keeps the table's order: the
    // bus submenu first, then M_StartBusImmediate, and M_FilterPanel1 last.
    for (const TArrangeViewItem& entry : kArrangeViewPopupItems) {
      auto* item = new QAction(QString::fromUtf8(entry.Caption), PopupMenu1);
      PopupMenu1->insertAction(BlockPopupMenuTemplate, item);
      item->setObjectName(QString::fromLatin1(entry.Name));
      item->setCheckable(entry.Checkable);
      link(item, entry.Command);
    }
    for (const TArrangeViewLink& entry : kArrangeViewPopupLinks)
      link(PopupItem(entry.Name), entry.Command);
    // aboutToShow comes before the menu appears, so visibility and check marks are brought up to
    // date for each opening.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PrepareArrangeAndViewItems(); });
    if (QAction* create = PopupItem("M_CreateSub"); create && create->menu())
      connect(create->menu(), &QMenu::aboutToShow, this, [this] { M_CreateSubClick(); });
  }
  if (M_Create) connect(M_Create, &QMenu::aboutToShow, this, [this] { M_CreateSubClick(); });
  if (M_EditingDisabled1) {
    M_EditingDisabled1->setEnabled(true);
    link(M_EditingDisabled1, &TSysWinForm::M_EditingDisabledClick);
  }
  // M_Panels is preferred and M_SysSubMenu is the fallback. With neither, no item is made.
  if (QMenu* panels = M_Panels ? M_Panels : M_SysSubMenu) {
    M_PanelsToDefault = panels->addAction(QStringLiteral("В исходное положение"));
    M_PanelsToDefault->setObjectName(QStringLiteral("M_PanelsToDefault"));
    link(M_PanelsToDefault, &TSysWinForm::M_PanelsToDefaultClick);
  }
}

// StartBusMenu and the named items are used without null checks. They exist because
// LinkArrangeAndViewCommands makes them before it connects this method, so call it only after
// that.
void TSysWinForm::PrepareArrangeAndViewItems() {
  if (!System || !PopupMenu1) return;
  TSchemeWindowHost& host = SchemeWindowHost();
  const bool editing = Editable && !EngineHost()->CalcMode();
  // HitBlock is part of this condition, so the two lines below may read its kind once busStarts is
  // true. A subsystem shows the submenu, a bus port the immediate item, and another kind neither.
  const bool busStarts = editing && !host.DisableBusCreation() && HitBlock;
  StartBusMenu->menuAction()->setVisible(busStarts && HitBlock->GetKind() == bkSubsystem);
  PopupItem("M_StartBusImmediate")->setVisible(busStarts && HitBlock->GetKind() == bkBusPort);
  // setChecked does not emit triggered, so showing the current flag here does not run the command.
  PopupItem("M_HiddenObjects1")->setChecked(System->EditorFlags & efShowHiddenObjects);
  QAction* filters = PopupItem("M_FilterPanel1");
  filters->setVisible(host.AllowClasses() && host.AllowClassFilters() &&
                      host.ClassFiltersDefined());
  filters->setChecked(System->EditorFlags & efFilterPanel);
}
