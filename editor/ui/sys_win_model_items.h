#pragma once
// Model items in the scheme window's menus: the items a block's model
// registered, and those models add while the menu is being built, appended
// after the menu's hidden template item; a click goes back to the model. A
// connection's menu gets the items the models at its ends add.

#include <cstdint>

class QAction;
class QMenu;
class TBlock;
class TConnection;
class TSysMenuBlockItem;
class TSysWinForm;

class TSysWinModelMenuItems {
 public:
  explicit TSysWinModelMenuItems(TSysWinForm& form) : form_(form) {}
  TSysWinModelMenuItems(const TSysWinModelMenuItems&) = delete;
  TSysWinModelMenuItems& operator=(const TSysWinModelMenuItems&) = delete;

  // The hidden item of a menu after which the model items go.
  QAction* AddModelItemsTemplate(QMenu* menu, const char* name);
  void RemoveModelMenuItems(QMenu* menu);
  void ClearBlockMenuItems();
  void ForgetBlockMenuItems();
  void AppendModelMenuItem(QMenu* menu, const TSysMenuBlockItem& item, int32_t tag,
                           bool withShortcut);
  // Appends the added items of one kind (connection items or the others).
  void AppendAddedMenuItems(QMenu* menu, bool connectionItems);
  // The items of the block's model and those it adds now.
  void BuildBlockMenuItems(QMenu* menu, TBlock* block);
  // Items the models at a connection's ends add to its context menu (a
  // click hands the item back to the model of the end it was added for).
  void BuildConnMenuItems(QMenu* menu, TConnection* connection);
  void BlockPopupMenuTemplateClick(int32_t tag);
  void ConnMenuItemClick(const TSysMenuBlockItem& item);

 private:
  TSysWinForm& form_;
};
