// Model items in the scheme window's menus: the items a block's model
// registered, and those models add while the menu is being built, appended
// after the menu's hidden template item; a click goes back to the model.

#include <QAction>
#include <QMenu>

#include "editor/ui/sys_win_form.h"
#include "execution/engine_host.h"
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

QAction* ModelItemsTemplateOf(QMenu* menu) {
  for (QAction* action : menu->actions())
    if (action->data().isValid() && action->data().toInt() == kModelItemsTemplateTag)
      return action;
  return nullptr;
}

}  // namespace

QAction* TSysWinForm::AddModelItemsTemplate(QMenu* menu, const char* name) {
  QAction* marker = menu->addAction(QString());
  marker->setObjectName(QString::fromLatin1(name));
  marker->setData(kModelItemsTemplateTag);
  marker->setVisible(false);
  return marker;
}

void TSysWinForm::RemoveModelMenuItems(QMenu* menu) {
  if (!menu) return;
  const QList<QAction*> actions = menu->actions();
  const qsizetype at = actions.indexOf(ModelItemsTemplateOf(menu));
  if (at < 0) return;
  for (qsizetype i = at + 1; i < actions.size(); ++i) {
    menu->removeAction(actions[i]);
    delete actions[i];
  }
}

void TSysWinForm::ClearBlockMenuItems() { BlockSubMenuItems.clear(); }

void TSysWinForm::ForgetBlockMenuItems() {
  BlockMenuItems.clear();
  ClearBlockMenuItems();
}

void TSysWinForm::AppendModelMenuItem(QMenu* menu, const TSysMenuBlockItem& item, int32_t tag,
                                      bool withShortcut) {
  QAction* action = item.CreateMenuItem(menu, withShortcut);
  if (item.Caption.empty() && !action->isSeparator()) action->setText(QStringLiteral("-"));
  action->setData(tag);
  connect(action, &QAction::triggered, this, [this, tag] { BlockPopupMenuTemplateClick(tag); });
  menu->addAction(action);
}

void TSysWinForm::BuildBlockMenuItems(QMenu* menu, TBlock* block) {
  RemoveModelMenuItems(menu);
  TModelMenuCommands& commands = ModelMenuCommands();
  if (block) {
    BlockMenuItems.clear();
    int32_t index = -1;
    while (TBlockItem* entry = block->NextMenuItem(index)) {
      auto* item = dynamic_cast<TSysMenuBlockItem*>(entry);
      if (!item || item->MainMenu) continue;
      AppendModelMenuItem(menu, *item, int32_t(BlockMenuItems.size()), true);
      BlockMenuItems.push_back(item);
    }
    ClearBlockMenuItems();
    {
      TSchemeLockWhileRunning lock(kSiteBlockContextPopup);
      commands.BeginContextMenu(block, false);
      try {
        block->CallContextPopup(false);
      } catch (...) {
        commands.EndContextMenu();
        throw;
      }
      BlockSubMenuItems = commands.EndContextMenu();
    }
  } else {
    if (!System) return;
    BlockMenuItems.clear();
    ClearBlockMenuItems();
    MenuBlock = System;
    TSchemeLockWhileRunning lock(kSiteFreeSpacePopup);
    commands.BeginContextMenu(System, true);
    try {
      System->CallContextPopup(true);
    } catch (...) {
      commands.EndContextMenu();
      throw;
    }
    BlockSubMenuItems = commands.EndContextMenu();
  }
  const int32_t registered = int32_t(BlockMenuItems.size());
  for (size_t i = 0; i < BlockSubMenuItems.size(); ++i)
    AppendModelMenuItem(menu, *BlockSubMenuItems[i], registered + int32_t(i), false);
}

void TSysWinForm::BlockPopupMenuTemplateClick(int32_t tag) {
  if (tag < 0) return;
  const int32_t registered = int32_t(BlockMenuItems.size());
  if (tag < registered) {
    // The service keeps the item busy meanwhile and removes it afterwards
    // when its model unregistered it during its own command.
    ModelMenuCommands().Choose(BlockMenuItems[size_t(tag)]);
    PaintBox1->update();
    return;
  }
  const size_t extra = size_t(tag - registered);
  if (extra < BlockSubMenuItems.size() && MenuBlock) {
    const TSysMenuBlockItem& item = *BlockSubMenuItems[extra];
    TSchemeLockWhileRunning lock(kSiteAdditionalItem);
    MenuBlock->CallMenuFunction(item.Value1, item.Value2);
  }
  MenuBlock = nullptr;
  ClearBlockMenuItems();
  PaintBox1->update();
}
