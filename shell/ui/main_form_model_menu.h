#pragma once
// TMainFormModelMenu, the menu items that models register in the main menu:
// built into the "Дополнительно" submenu or the tail of the System menu,
// sorted by caption, run when chosen; one of them may take Ctrl+F from the
// search command. The window's handlers of those items forward here.

#include <Qt>

#include <cstdint>

class QAction;
class TMainForm;
class TSysMenuBlockItem;

class TMainFormModelMenu {
 public:
  explicit TMainFormModelMenu(TMainForm& form) : form_(form) {}
  TMainFormModelMenu(const TMainFormModelMenu&) = delete;
  TMainFormModelMenu& operator=(const TMainFormModelMenu&) = delete;

  void InstallApplicationShortCuts();
  void NotifyMenuBlocks();
  // True when a function-call item was among the menus' model items.
  bool RefreshDynamicMenuItems();
  void RebuildBlockMenu();
  void UpdateBlockMenuStates(bool keepControls);
  // The first function-call item of `functionId` in MenuFunctions (true) or
  // among the registered function-call items (false); `position` gets its
  // 1-based index, 0 when none.
  TSysMenuBlockItem* FindMenuItemByKey(bool inMenuList, int32_t functionId,
                                       int32_t& position) const;
  // Some item of MenuFunctions is the search item.
  bool HasSearchMenuItem() const;
  // A key the application sees before its windows: the models' search item
  // takes Ctrl+F, and with the main window hidden its menu's shortcuts work
  // from every window. True when the key was used.
  bool ApplicationShortCut(int key, Qt::KeyboardModifiers modifiers);

  // A model's item, and the System menu opening: the models that asked are
  // told, then the function-call items no block serves now are hidden.
  void FunctionItem1Click(QAction* item);
  void M_System1Click();

 private:
  TMainForm& form_;
  // A rebuild or refresh of the model items runs (models are called from
  // it); a rebuild asked meanwhile comes once after it.
  int busy_ = 0;
  bool rebuildQueued_ = false;
};
