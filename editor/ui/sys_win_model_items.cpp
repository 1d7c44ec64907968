// Model items in the scheme window's menus: the items a block's model
// registered, and those models add while the menu is being built, appended
// after the menu's hidden template item; a click goes back to the model.
// A connection's menu gets the items the models at its ends add.

#include <QAction>
#include <QMenu>

#include <string>

#include "connections/plain_connection.h"
#include "editor/ui/sys_win_form.h"
#include "editor/ui/sys_win_model_items.h"
#include "execution/engine_host.h"
#include "model_api/zpx_conn_records.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_lock_hook.h"
#include "scheme/sys_menu_block_item.h"
#include "service_api/model_menu_commands.h"

namespace {

// The template item's tag: everything after it is made for one opening.
constexpr int32_t kModelItemsTemplateTag = -2;
// Scheme lock sites of the calls into the models.
constexpr int32_t kSiteBlockContextPopup = 22;
constexpr int32_t kSiteFreeSpacePopup = 23;
constexpr int32_t kSiteAdditionalItem = 25;
constexpr int32_t kSiteConnPopup = 83;
constexpr int32_t kSiteConnPopupItem = 84;

QAction* ModelItemsTemplateOf(QMenu* menu) {
  for (QAction* action : menu->actions())
    if (action->data().isValid() && action->data().toInt() == kModelItemsTemplateTag)
      return action;
  return nullptr;
}

// Lets the models add their items to the menu being built while `ask`
// calls them under the scheme lock; the window takes what they added.
template <class TAsk>
std::vector<std::unique_ptr<TSysMenuBlockItem>> AskModelsForMenuItems(int32_t site, TAsk&& ask) {
  TModelMenuCommands& commands = ModelMenuCommands();
  TSchemeLockWhileRunning lock(site);
  try {
    ask();
  } catch (...) {
    commands.EndContextMenu();
    throw;
  }
  return commands.EndContextMenu();
}

}  // namespace

QAction* TSysWinModelMenuItems::AddModelItemsTemplate(QMenu* menu, const char* name) {
  QAction* marker = menu->addAction(QString());
  marker->setObjectName(QString::fromLatin1(name));
  marker->setData(kModelItemsTemplateTag);
  marker->setVisible(false);
  return marker;
}

void TSysWinModelMenuItems::RemoveModelMenuItems(QMenu* menu) {
  if (!menu) return;
  const QList<QAction*> actions = menu->actions();
  const qsizetype at = actions.indexOf(ModelItemsTemplateOf(menu));
  if (at < 0) return;
  for (qsizetype i = at + 1; i < actions.size(); ++i) {
    menu->removeAction(actions[i]);
    delete actions[i];
  }
}

void TSysWinModelMenuItems::ClearBlockMenuItems() { form_.BlockSubMenuItems.clear(); }

void TSysWinModelMenuItems::ForgetBlockMenuItems() {
  form_.BlockMenuItems.clear();
  ClearBlockMenuItems();
}

void TSysWinModelMenuItems::AppendModelMenuItem(QMenu* menu, const TSysMenuBlockItem& item,
                                                int32_t tag, bool withShortcut) {
  QAction* action = item.CreateMenuItem(menu, withShortcut);
  if (item.Caption.empty() && !action->isSeparator()) action->setText(QStringLiteral("-"));
  action->setData(tag);
  QObject::connect(action, &QAction::triggered, &form_,
                   [this, tag] { BlockPopupMenuTemplateClick(tag); });
  menu->addAction(action);
}

void TSysWinModelMenuItems::AppendAddedMenuItems(QMenu* menu, bool connectionItems) {
  const int32_t registered = int32_t(form_.BlockMenuItems.size());
  for (size_t i = 0; i < form_.BlockSubMenuItems.size(); ++i)
    if ((form_.BlockSubMenuItems[i]->ConnectionItem != 0) == connectionItems)
      AppendModelMenuItem(menu, *form_.BlockSubMenuItems[i], registered + int32_t(i), false);
}

void TSysWinModelMenuItems::BuildBlockMenuItems(QMenu* menu, TBlock* block) {
  RemoveModelMenuItems(menu);
  TModelMenuCommands& commands = ModelMenuCommands();
  if (block) {
    form_.BlockMenuItems.clear();
    int32_t index = -1;
    while (TBlockItem* entry = block->NextMenuItem(index)) {
      auto* item = dynamic_cast<TSysMenuBlockItem*>(entry);
      if (!item || item->MainMenu || item->ConnectionItem) continue;
      AppendModelMenuItem(menu, *item, int32_t(form_.BlockMenuItems.size()), true);
      form_.BlockMenuItems.push_back(item);
    }
    ClearBlockMenuItems();
    form_.BlockSubMenuItems = AskModelsForMenuItems(kSiteBlockContextPopup, [&] {
      commands.BeginContextMenu(block, false);
      block->CallContextPopup(false);
    });
  } else {
    if (!form_.System) return;
    form_.BlockMenuItems.clear();
    ClearBlockMenuItems();
    form_.MenuBlock = form_.System;
    form_.BlockSubMenuItems = AskModelsForMenuItems(kSiteFreeSpacePopup, [&] {
      commands.BeginContextMenu(form_.System, true);
      form_.System->CallContextPopup(true);
    });
  }
  AppendAddedMenuItems(menu, false);
}

void TSysWinModelMenuItems::BuildConnMenuItems(QMenu* menu, TConnection* connection) {
  RemoveModelMenuItems(menu);
  form_.BlockMenuItems.clear();
  ClearBlockMenuItems();
  auto* plain = dynamic_cast<TPlainConnection*>(connection);
  if (!plain) return;
  // The record describes the end being asked, so every item keeps the end
  // of the model that added it.
  ZPX_CONNSETUPDATA record;
  form_.BlockSubMenuItems = AskModelsForMenuItems(kSiteConnPopup, [&] {
    ModelMenuCommands().BeginConnContextMenu(&record, plain->RuntimeId);
    plain->ShowModelPopup(record);
  });
  AppendAddedMenuItems(menu, true);
}

void TSysWinModelMenuItems::BlockPopupMenuTemplateClick(int32_t tag) {
  if (tag < 0) return;
  const int32_t registered = int32_t(form_.BlockMenuItems.size());
  if (tag < registered) {
    // The service keeps the item busy meanwhile and removes it afterwards
    // when its model unregistered it during its own command.
    ModelMenuCommands().Choose(form_.BlockMenuItems[size_t(tag)]);
    form_.PaintBox1->update();
    return;
  }
  const size_t extra = size_t(tag - registered);
  if (extra < form_.BlockSubMenuItems.size()) {
    const TSysMenuBlockItem& item = *form_.BlockSubMenuItems[extra];
    if (item.ConnectionItem) {
      ConnMenuItemClick(item);
    } else if (form_.MenuBlock) {
      TSchemeLockWhileRunning lock(kSiteAdditionalItem);
      form_.MenuBlock->CallMenuFunction(item.Value1, item.Value2);
    }
  }
  form_.MenuBlock = nullptr;
  ClearBlockMenuItems();
  form_.PaintBox1->update();
}

void TSysWinModelMenuItems::ConnMenuItemClick(const TSysMenuBlockItem& item) {
  if (!form_.System) return;
  // Both are looked up again: the menu may have outlived either.
  auto* plain = dynamic_cast<TPlainConnection*>(form_.System->FindConnById(item.ObjectConnId));
  TBlock* block = form_.System->FindBlockByName(item.ObjectBlockName);
  if (!plain || !block) return;
  // Copies: the model may free the item while it runs the command.
  const std::string varName = item.ConnVarName;
  const std::u16string wideVarName = QString::fromStdString(varName).toStdU16String();
  ZPX_CONNSETUPDATA record;
  plain->PrepareSetupRecord(record);
  record.Output = item.ConnOutput;
  record.VarNameA = varName.c_str();
  record.VarNameW = wideVarName.c_str();
  record.VarType = item.ConnVarType;
  record.VarNum = item.ConnVarIndex;
  record.EditMode = EngineHost()->CalcMode() ? 0 : 1;
  record.Function = item.Value1;
  record.MenuData = reinterpret_cast<void*>(intptr_t(item.Value2));
  TSchemeLockWhileRunning lock(kSiteConnPopupItem);
  block->CallConnPopup(&record, true);
}
