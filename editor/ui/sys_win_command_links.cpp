// Which command each menu item of the scheme window runs: the menus are
// built in one place and the commands in others, and they meet here.

#include <QAction>
#include <QMenu>

#include "editor/ui/sys_win_form.h"

namespace {

using TSysWinCommand = void (TSysWinForm::*)();

struct TSysWinCommandLink {
  const char* Item;
  TSysWinCommand Command;
};

// Items of the context menu (its own names) and of the "Создать" submenu of
// the Edit menu.
constexpr TSysWinCommandLink kSysWinCommandLinks[] = {
    {"M_Cut", &TSysWinForm::M_Cut1Click},
    {"M_Copy", &TSysWinForm::M_Copy1Click},
    {"M_Paste", &TSysWinForm::M_PasteClick},
    {"M_Del1", &TSysWinForm::M_DelClick},
    {"M_BringToFront1", &TSysWinForm::M_BringToFrontClick},
    {"M_DisableConn", &TSysWinForm::M_DisableConn1Click},
    {"M_SendToBack1", &TSysWinForm::M_SendToBackClick},
    {"M_NewBlock", &TSysWinForm::M_NewBlockClick},
    {"M_NewSubSystem", &TSysWinForm::M_NewSubSystemClick},
    {"M_NewInput", &TSysWinForm::M_NewInputClick},
    {"M_NewOutput", &TSysWinForm::M_NewOutputClick},
    {"M_VarNameShowToggle", &TSysWinForm::M_VarNameShowToggleClick},
    {"M_ZoomSelected1", &TSysWinForm::M_ZoomSelectedClick},
    {"M_Properties", &TSysWinForm::M_PropertiesClick},
    {"M_EditorProperties", &TSysWinForm::M_EditorPropertiesClick},
};

void LinkSysWinItem(TSysWinForm* form, QAction* item, TSysWinCommand command) {
  if (!item) return;
  QObject::connect(item, &QAction::triggered, form, [form, command] { (form->*command)(); });
}

}  // namespace

void TSysWinForm::LinkEditCommands() {
  for (const TSysWinCommandLink& link : kSysWinCommandLinks)
    LinkSysWinItem(this, PopupItem(link.Item), link.Command);
  if (M_Create) {
    struct TCreateItem {
      const char* Name;
      const char* Caption;
      TSysWinCommand Command;
    };
    static constexpr TCreateItem kCreateItems[] = {
        {"M_CreateNewBlock", "Новый блок", &TSysWinForm::M_CreateNewBlockClick},
        {"M_CreateNewSystem", "Новая подсистема", &TSysWinForm::M_CreateNewSystemClick},
        {"M_CreateInput1", "Внешний вход", &TSysWinForm::M_CreateInput1Click},
        {"M_CreateOutput1", "Внешний выход", &TSysWinForm::M_CreateOutput1Click},
        {"M_BlockFromFile1", "Загрузить...", &TSysWinForm::M_BlockFromFile1Click},
    };
    for (const TCreateItem& item : kCreateItems) {
      QAction* action = M_Create->addAction(QString::fromUtf8(item.Caption));
      action->setObjectName(QString::fromLatin1(item.Name));
      LinkSysWinItem(this, action, item.Command);
    }
    // The bus port follows the outputs, the bus start ends the submenu.
    if (M_CreateBusPort)
      M_Create->insertAction(M_Create->findChild<QAction*>(QStringLiteral("M_BlockFromFile1")),
                             M_CreateBusPort);
    if (M_StartBus1) M_Create->addAction(M_StartBus1);
  }
  // The context menu's twins of the Edit menu's block items.
  LinkSysWinItem(this, PopupItem("M_OpenSubsystem"), &TSysWinForm::OpenSubsystemCommand);
  LinkSysWinItem(this, PopupItem("M_DllSetup1"), &TSysWinForm::DllSetupCommand);
  LinkSysWinItem(this, PopupItem("M_ModelEditor1"), &TSysWinForm::ModelEditorCommand);
  LinkSysWinItem(this, M_Group, &TSysWinForm::M_GroupClick);
  LinkSysWinItem(this, M_Ungroup, &TSysWinForm::M_UngroupClick);
  LinkSysWinItem(this, M_UngroupAll, &TSysWinForm::M_UngroupAllClick);
  if (M_Layer2) connect(M_Layer2, &QMenu::aboutToShow, this, [this] { M_LayerClick(M_Layer2); });
  connDrawTool_.LinkConnDrawingCommands();
  connEditTool_.LinkConnEditCommands();
  LinkArrangeAndViewCommands();
  BuildPopupViewMenu();
}
