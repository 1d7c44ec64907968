#pragma once
// The commands models put into menus: main-menu and context-menu items of a
// block, items added while a context menu is being built, and function-call
// items that call a registered function of whichever block serves it. This
// class holds the rules (registration, the standard shortcut, changes, the
// function-call items' ids and use counts, and choosing an item, during
// which removing it is deferred until its command returns); the main window
// and the subsystem windows build their Qt menus from it and from the main
// window's list of model items (model_menu_items.h).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TBlock;
class TSysMenuBlockItem;
struct ZPX_CONNSETUPDATA;

// Option bits of the registering functions beside the item's state bits
// (sys_menu_block_item.h).
enum : uint32_t {
  smoShortcut = 0x1,       // the item has a shortcut
  smoUniqueCaption = 0x2,  // refused when a main-menu item has the caption
};

// What the windows do when items change; installed by them.
class TModelMenuWindows {
 public:
  virtual ~TModelMenuWindows();
  // Enabled, visible or checked states of main-menu entries changed.
  virtual void MainMenuStatesChanged() {}
  // The block's context menu is to be built anew (a cached one dropped).
  virtual void ContextMenuChanged(TBlock* block) {}
};

class TModelMenuCommands {
 public:
  TModelMenuCommands() = default;
  ~TModelMenuCommands();
  TModelMenuCommands(const TModelMenuCommands&) = delete;
  TModelMenuCommands& operator=(const TModelMenuCommands&) = delete;

  // Items of `owner` (null: refused). The item belongs to the block.
  TSysMenuBlockItem* RegisterMainItem(TBlock* owner, const std::string& caption, uint32_t options,
                                      int32_t key, uint32_t shift, int32_t data1, int32_t data2);
  TSysMenuBlockItem* RegisterContextItem(TBlock* owner, const std::string& caption,
                                         uint32_t options, int32_t data1, int32_t data2);
  // `item` must be one of the caller's items; a null caption keeps it.
  bool ChangeItem(TBlock* caller, void* item, const std::string* caption, uint32_t options,
                  int32_t key, uint32_t shift, int32_t data1, int32_t data2);
  // An item registered in the main menu or held by the caller; false else.
  bool EnableItem(TBlock* caller, void* item, bool enabled, bool visible);
  bool SetItemOptions(TBlock* caller, void* item, uint32_t options);
  // Removes one of the caller's items; an item whose command is running is
  // removed when the command returns.
  void UnregisterItem(TBlock* caller, void* item);
  // The user chose the item: its owner's model is called with the item's
  // two values under the scheme lock.
  void Choose(TSysMenuBlockItem* item);
  bool IsBusy(const TSysMenuBlockItem* item) const;
  // The main window's search command keeps Ctrl+F while no registered item
  // has taken it over.
  bool SearchCommandHasShortcut() const;

  // Context menus being built: between Begin and End the models of `block`
  // (a block, or a subsystem for its free space) may add items; End hands
  // them to the window.
  void BeginContextMenu(TBlock* block, bool freeSpace);
  // The menu of connection `connId`: every model asked may add items, each
  // keeping the end `record` describes at that moment.
  void BeginConnContextMenu(const ZPX_CONNSETUPDATA* record, int32_t connId);
  bool AddToContextMenu(TBlock* caller, const std::string& caption, uint32_t options,
                        int32_t data1, int32_t data2);
  std::vector<std::unique_ptr<TSysMenuBlockItem>> EndContextMenu();

  // Function-call items, by id (their 1-based position). A second
  // registration for the same function counts the item up.
  int32_t RegisterFuncCallItem(const std::string& caption, uint32_t options, int32_t key,
                               uint32_t shift, int32_t function, int32_t refreshFunction);
  // Stores the item in the first free position (or a new one at the end)
  // and gives its id.
  int32_t AddMenuItemSlot(TSysMenuBlockItem* item);
  // The item of the id; null out of range or where the position is free.
  TSysMenuBlockItem* GetMenuItemSlot(int32_t id) const;
  // Id 0: the item being refreshed now. Null for an unknown id.
  TSysMenuBlockItem* FuncCallItem(int32_t id) const;
  bool ChangeFuncCallItem(int32_t id, const std::string* caption, uint32_t options, int32_t key,
                          uint32_t shift);
  TSysMenuBlockItem* SetFuncCallItemFlags(int32_t id, uint32_t options);
  // One registration of the id goes: 1 while others remain; 0 when the item
  // went (deleted, leaving the main menu; the list is emptied once every
  // position is free) or the id was unknown.
  int32_t ReleaseMenuItemSlot(int32_t id);
  void ChooseFuncCallItem(int32_t id);
  // By position; null where a position is free.
  const std::vector<TSysMenuBlockItem*>& FuncCallItems() const { return funcItems_; }
  // Deletes every function-call item and empties their list.
  void DeleteMenuItemSlots();
  // Frees every function-call item and context item being built.
  void Clear();

 private:
  std::vector<TSysMenuBlockItem*> funcItems_;  // owned
  std::vector<TSysMenuBlockItem*> busy_;       // commands running now
  std::vector<TSysMenuBlockItem*> pending_;    // removed while busy
  std::vector<std::unique_ptr<TSysMenuBlockItem>> building_;
  TBlock* menuBlock_ = nullptr;
  bool menuOpen_ = false;
  bool freeSpace_ = false;
  const ZPX_CONNSETUPDATA* connRecord_ = nullptr;
  int32_t connId_ = 0;
};

TModelMenuCommands& ModelMenuCommands();
// The windows' side (not owned); null restores the defaults.
TModelMenuWindows* InstallModelMenuWindows(TModelMenuWindows* windows);
TModelMenuWindows& ModelMenuWindows();
