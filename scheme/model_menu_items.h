#pragma once
// The main window's list of menu items that models registered, which its
// menu of model commands is built from. The window installs what it does
// with the list (rebuild its menu) and answers which scheme is loaded; the
// list itself keeps one entry per item and knows which item holds the
// standard shortcut.

#include <cstdint>
#include <string>
#include <vector>

class TMacroBlock;
class TSysMenuBlockItem;

class TModelMenuHost {
 public:
  virtual ~TModelMenuHost();
  // The list changed: the menu of model commands is built again.
  virtual void ModelMenuChanged() = 0;
  // The root subsystem of the loaded scheme, null when none is loaded.
  virtual TMacroBlock* LoadedSchemeRoot() = 0;
};

class TModelMenuItems {
 public:
  // False when the item is in the list already.
  bool Add(TSysMenuBlockItem* item);
  void Remove(TSysMenuBlockItem* item);
  bool Contains(const TSysMenuBlockItem* item) const;
  // The first item whose caption equals `caption` exactly, or null.
  TSysMenuBlockItem* FindBlockMenuItemByName(const std::string& caption) const;
  // Some item of the list is the search item (holds the standard shortcut).
  bool HasSearchMenuItem() const;
  // An item of the list that holds the standard shortcut, other than `except`.
  TSysMenuBlockItem* StandardShortcutHolder(const TSysMenuBlockItem* except) const;
  const std::vector<TSysMenuBlockItem*>& Items() const { return items_; }

  // The menu command id a model's menu-item service functions act on while
  // an item refreshes its state.
  int32_t CurrentCommandId = 0;

 private:
  std::vector<TSysMenuBlockItem*> items_;  // not owned
};

TModelMenuItems& ModelMenuItems();
// The window's side (not owned), or null.
TModelMenuHost* InstallModelMenuHost(TModelMenuHost* host);
TModelMenuHost* ModelMenuHost();
