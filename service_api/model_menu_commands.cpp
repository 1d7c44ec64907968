// The rules of the menu commands that models register.

#include "service_api/model_menu_commands.h"

#include <algorithm>
#include <tuple>

#include "execution/scheme_lock.h"
#include "foundation/installed_slot.h"
#include "model_api/zpx_conn_records.h"
#include "scheme/block.h"
#include "scheme/live_blocks.h"
#include "scheme/model_menu_items.h"
#include "scheme/sys_menu_block_item.h"

namespace {

// Scheme lock sites of a chosen block item and of a chosen function-call item.
constexpr int32_t kSiteMenuCommand = 10;
constexpr int32_t kSiteFuncCallMenu = 86;

TInstalledSlot<TModelMenuWindows*> gModelMenuWindows;

void MenuRebuild() {
  if (TModelMenuHost* host = ModelMenuHost()) host->ModelMenuChanged();
}

// The item as one of the block's own items (found by address, never read
// before), or null.
TSysMenuBlockItem* OwnMenuItem(TBlock* block, const void* item) {
  if (!block || !item || !block->Items) return nullptr;
  for (TBlockItem* own : *block->Items)
    if (own == item && own->Kind() == 1) return static_cast<TSysMenuBlockItem*>(own);
  return nullptr;
}

// A main-menu item registered in the main window's list, or one of the
// caller's items.
TSysMenuBlockItem* KnownMenuItem(TBlock* caller, const void* item) {
  for (TSysMenuBlockItem* listed : ModelMenuItems().Items())
    if (listed == item) return listed;
  return OwnMenuItem(caller, item);
}

bool MainCaptionTaken(const std::string& caption, const TSysMenuBlockItem* except) {
  for (TSysMenuBlockItem* listed : ModelMenuItems().Items())
    if (listed != except && listed->MainMenu && listed->Caption == caption) return true;
  return false;
}

// Grants or drops the standard shortcut (Ctrl+F): one item only holds it,
// and one without a shortcut of its own gets Ctrl+F.
void SettleStandardShortcut(TSysMenuBlockItem* item, bool wanted) {
  item->StandardShortcut = 0;
  if (!wanted || ModelMenuItems().StandardShortcutHolder(item)) return;
  item->StandardShortcut = 1;
  if (!item->HasShortcut) {
    item->HasShortcut = 1;
    item->ShortcutKey = kStandardShortcutKey;
    item->ShortcutModifiers = kStandardShortcutModifiers;
  }
}

// Checked, enabled and visible (and the shortcut-present bit when asked)
// from an option word.
void ApplyItemStates(TSysMenuBlockItem* item, uint32_t options, bool withShortcut) {
  if (withShortcut) item->HasShortcut = (options & smoShortcut) ? 1 : 0;
  item->Checked = (options & smfChecked) ? 1 : 0;
  item->Enabled = (options & smfDisabled) ? 0 : 1;
  item->Visible = (options & smfHidden) ? 0 : 1;
}

bool EraseFrom(std::vector<TSysMenuBlockItem*>& list, const TSysMenuBlockItem* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

}  // namespace

TModelMenuWindows::~TModelMenuWindows() = default;

TModelMenuCommands::~TModelMenuCommands() { Clear(); }

TSysMenuBlockItem* TModelMenuCommands::RegisterMainItem(TBlock* owner, const std::string& caption,
                                                        uint32_t options, int32_t key,
                                                        uint32_t shift, int32_t data1,
                                                        int32_t data2) {
  if (!owner) return nullptr;
  if ((options & smoUniqueCaption) && ModelMenuItems().FindBlockMenuItemByName(caption))
    return nullptr;
  auto* item = new TSysMenuBlockItem;
  item->Caption = caption;
  item->SetRegistrationFlags(options);
  item->Separator = 0;
  item->HasShortcut = (options & smoShortcut) ? 1 : 0;
  item->ShortcutKey = key;
  item->ShortcutModifiers = shift;
  item->OwnerBlock = owner;
  item->Value1 = data1;
  item->Value2 = data2;
  item->MainMenu = 1;
  SettleStandardShortcut(item, (options & smfStandardShortcut) != 0);
  owner->AddItem(item);
  item->Register();
  return item;
}

TSysMenuBlockItem* TModelMenuCommands::RegisterContextItem(TBlock* owner,
                                                           const std::string& caption,
                                                           uint32_t options, int32_t data1,
                                                           int32_t data2) {
  if (!owner) return nullptr;
  auto* item = new TSysMenuBlockItem;
  item->Caption = caption;
  item->SetRegistrationFlags(options & (smfChecked | smfDisabled | smfHidden | smfSeparator));
  item->OwnerBlock = owner;
  item->Value1 = data1;
  item->Value2 = data2;
  item->MainMenu = 0;
  owner->AddItem(item);
  ModelMenuWindows().ContextMenuChanged(owner);
  return item;
}

bool TModelMenuCommands::ChangeItem(TBlock* caller, void* handle, const std::string* caption,
                                    uint32_t options, int32_t key, uint32_t shift, int32_t data1,
                                    int32_t data2) {
  TSysMenuBlockItem* item = OwnMenuItem(caller, handle);
  if (!item) return false;
  if (item->MainMenu && caption && (options & smoUniqueCaption) && MainCaptionTaken(*caption, item))
    return false;
  if (caption) item->Caption = *caption;
  ApplyItemStates(item, options, true);
  item->ShortcutKey = key;
  item->ShortcutModifiers = shift;
  item->Value1 = data1;
  item->Value2 = data2;
  item->OwnerBlock = caller;
  if (!item->MainMenu) {
    ModelMenuWindows().ContextMenuChanged(caller);
    return true;
  }
  item->SystemMenu = (options & smfSystemMenu) ? 1 : 0;
  item->MenuOpenNotice = (options & smfMenuOpenNotice) ? 1 : 0;
  SettleStandardShortcut(item, (options & smfStandardShortcut) != 0);
  MenuRebuild();
  return true;
}

bool TModelMenuCommands::EnableItem(TBlock* caller, void* handle, bool enabled, bool visible) {
  TSysMenuBlockItem* item = KnownMenuItem(caller, handle);
  if (!item) return false;
  item->Enabled = enabled ? 1 : 0;
  item->Visible = visible ? 1 : 0;
  if (item->MainMenu) ModelMenuWindows().MainMenuStatesChanged();
  return true;
}

bool TModelMenuCommands::SetItemOptions(TBlock* caller, void* handle, uint32_t options) {
  TSysMenuBlockItem* item = KnownMenuItem(caller, handle);
  if (!item) return false;
  ApplyItemStates(item, options, true);
  if (item->MainMenu) ModelMenuWindows().MainMenuStatesChanged();
  return true;
}

void TModelMenuCommands::UnregisterItem(TBlock* caller, void* handle) {
  TSysMenuBlockItem* item = OwnMenuItem(caller, handle);
  if (!item) return;
  if (IsBusy(item)) {
    if (std::find(pending_.begin(), pending_.end(), item) == pending_.end())
      pending_.push_back(item);
    return;
  }
  const bool context = !item->MainMenu;
  caller->RemoveMenuItem(item);  // a main-menu item leaves the main menu
  if (context) ModelMenuWindows().ContextMenuChanged(caller);
}

void TModelMenuCommands::Choose(TSysMenuBlockItem* item) {
  if (!item || !item->OwnerBlock) return;
  TBlock* owner = item->OwnerBlock;
  {
    TSchemeLockHold lock(kSiteMenuCommand);
    busy_.push_back(item);
    owner->CallMenuFunction(item->Value1, item->Value2);
    EraseFrom(busy_, item);
  }
  if (!EraseFrom(pending_, item)) return;
  // Removed during its own command: the owner (when still there) lets go now.
  if (!IsLiveBlock(owner) || !OwnMenuItem(owner, item)) return;
  const bool context = !item->MainMenu;
  owner->RemoveMenuItem(item);
  if (context) ModelMenuWindows().ContextMenuChanged(owner);
}

bool TModelMenuCommands::IsBusy(const TSysMenuBlockItem* item) const {
  return std::find(busy_.begin(), busy_.end(), item) != busy_.end();
}

bool TModelMenuCommands::SearchCommandHasShortcut() const {
  return !ModelMenuItems().HasSearchMenuItem();
}

void TModelMenuCommands::BeginContextMenu(TBlock* block, bool freeSpace) {
  building_.clear();
  menuBlock_ = block;
  freeSpace_ = freeSpace;
  menuOpen_ = block != nullptr;
  connRecord_ = nullptr;
}

void TModelMenuCommands::BeginConnContextMenu(const ZPX_CONNSETUPDATA* record, int32_t connId) {
  building_.clear();
  menuBlock_ = nullptr;
  freeSpace_ = false;
  menuOpen_ = record != nullptr;
  connRecord_ = record;
  connId_ = connId;
}

bool TModelMenuCommands::AddToContextMenu(TBlock* caller, const std::string& caption,
                                          uint32_t options, int32_t data1, int32_t data2) {
  if (!menuOpen_ || !caller || (options & smfHidden)) return false;
  // The free space of a subsystem takes items of that subsystem's model only.
  if (freeSpace_ && caller != menuBlock_) return false;
  auto item = std::make_unique<TSysMenuBlockItem>();
  item->Caption = caption;
  item->SetRegistrationFlags(options & (smfChecked | smfDisabled | smfSeparator));
  item->OwnerBlock = caller;
  item->Value1 = data1;
  item->Value2 = data2;
  item->MainMenu = 0;
  if (connRecord_) {
    item->ConnectionItem = 1;
    item->ObjectBlockName = caller->NameUtf8();
    item->ObjectConnId = connId_;
    item->ConnOutput = connRecord_->Output ? 1 : 0;
    item->ConnVarName = connRecord_->VarNameA ? connRecord_->VarNameA : "";
    item->ConnVarType = connRecord_->VarType;
    item->ConnVarIndex = connRecord_->VarNum;
  }
  building_.push_back(std::move(item));
  return true;
}

std::vector<std::unique_ptr<TSysMenuBlockItem>> TModelMenuCommands::EndContextMenu() {
  menuOpen_ = false;
  menuBlock_ = nullptr;
  connRecord_ = nullptr;
  return std::move(building_);
}

int32_t TModelMenuCommands::RegisterFuncCallItem(const std::string& caption, uint32_t options,
                                                 int32_t key, uint32_t shift, int32_t function,
                                                 int32_t refreshFunction) {
  for (TSysMenuBlockItem* item : funcItems_) {
    if (item && item->FunctionIdValue == function) {
      ++item->UseCount;
      return item->CommandId;
    }
  }
  auto* item = new TSysMenuBlockItem;
  item->Caption = caption;
  item->SetRegistrationFlags(options);
  item->Separator = 0;
  item->HasShortcut = (options & smoShortcut) ? 1 : 0;
  item->ShortcutKey = key;
  item->ShortcutModifiers = shift;
  item->MainMenu = 1;
  item->Valid = 1;
  item->FunctionIdValue = function;
  item->RefreshFunctionId = refreshFunction;
  SettleStandardShortcut(item, (options & smfStandardShortcut) != 0);
  item->CommandId = AddMenuItemSlot(item);
  item->Register();
  return item->CommandId;
}

int32_t TModelMenuCommands::AddMenuItemSlot(TSysMenuBlockItem* item) {
  auto free = std::find(funcItems_.begin(), funcItems_.end(), nullptr);
  const auto position = static_cast<int32_t>(free - funcItems_.begin()) + 1;
  if (free == funcItems_.end())
    funcItems_.push_back(item);
  else
    *free = item;
  return position;
}

TSysMenuBlockItem* TModelMenuCommands::GetMenuItemSlot(int32_t id) const {
  if (id < 1 || id > static_cast<int32_t>(funcItems_.size())) return nullptr;
  return funcItems_[static_cast<size_t>(id - 1)];
}

TSysMenuBlockItem* TModelMenuCommands::FuncCallItem(int32_t id) const {
  return GetMenuItemSlot(id == 0 ? ModelMenuItems().CurrentCommandId : id);
}

bool TModelMenuCommands::ChangeFuncCallItem(int32_t id, const std::string* caption,
                                            uint32_t options, int32_t key, uint32_t shift) {
  TSysMenuBlockItem* item = FuncCallItem(id);
  if (!item) return false;
  const auto look = [](const TSysMenuBlockItem& i) {
    return std::make_tuple(i.Caption, i.HasShortcut, i.ShortcutKey, i.ShortcutModifiers,
                           i.SystemMenu, i.Enabled, i.Visible, i.Checked, i.StandardShortcut);
  };
  const auto before = look(*item);
  if (caption) item->Caption = *caption;
  ApplyItemStates(item, options, true);
  item->ShortcutKey = key;
  item->ShortcutModifiers = shift;
  item->SystemMenu = (options & smfSystemMenu) ? 1 : 0;
  SettleStandardShortcut(item, (options & smfStandardShortcut) != 0);
  // The item being refreshed is shown as it is now by the refresh itself;
  // rebuilding the menu from inside its refresh would refresh it again,
  // without end. A change that changes nothing rebuilds nothing either.
  const int32_t refreshing = ModelMenuItems().CurrentCommandId;
  const bool beingRefreshed = refreshing != 0 && item == GetMenuItemSlot(refreshing);
  if (!beingRefreshed && before != look(*item)) MenuRebuild();
  return true;
}

TSysMenuBlockItem* TModelMenuCommands::SetFuncCallItemFlags(int32_t id, uint32_t options) {
  TSysMenuBlockItem* item = FuncCallItem(id);
  if (!item) return nullptr;
  ApplyItemStates(item, options, false);
  ModelMenuWindows().MainMenuStatesChanged();
  return item;
}

int32_t TModelMenuCommands::ReleaseMenuItemSlot(int32_t id) {
  if (id < 1 || id > static_cast<int32_t>(funcItems_.size())) return 0;
  TSysMenuBlockItem*& slot = funcItems_[static_cast<size_t>(id - 1)];
  if (!slot) return 0;
  if (--slot->UseCount > 0) return 1;
  // The slot is emptied first: leaving the main menu rebuilds it at once
  // from the slots, which must not hand the menu the item going away.
  TSysMenuBlockItem* item = slot;
  slot = nullptr;
  if (std::all_of(funcItems_.begin(), funcItems_.end(), [](auto* p) { return p == nullptr; }))
    funcItems_.clear();
  delete item;  // leaves the main menu
  return 0;
}

void TModelMenuCommands::ChooseFuncCallItem(int32_t id) {
  TSysMenuBlockItem* item = id > 0 ? FuncCallItem(id) : nullptr;
  if (!item) return;
  TSchemeLockHold lock(kSiteFuncCallMenu);
  item->Execute();
}

void TModelMenuCommands::DeleteMenuItemSlots() {
  // Each item leaves the main menu as it goes, so the list is taken first.
  std::vector<TSysMenuBlockItem*> items;
  items.swap(funcItems_);
  for (TSysMenuBlockItem* item : items) delete item;
}

void TModelMenuCommands::Clear() {
  DeleteMenuItemSlots();
  building_.clear();
  busy_.clear();
  pending_.clear();
  menuOpen_ = false;
  menuBlock_ = nullptr;
  connRecord_ = nullptr;
}

TModelMenuCommands& ModelMenuCommands() {
  // Never destroyed: its items would leave the main window's list after
  // that list is gone at exit.
  static TModelMenuCommands* const commands = new TModelMenuCommands;
  return *commands;
}

TModelMenuWindows* InstallModelMenuWindows(TModelMenuWindows* windows) {
  return gModelMenuWindows.Install(windows);
}

TModelMenuWindows& ModelMenuWindows() {
  static TModelMenuWindows defaults;
  return gModelMenuWindows ? *gModelMenuWindows : defaults;
}
