// Menu items that models registered, and the main window's list of them.

#include "scheme/sys_menu_block_item.h"

#include <QAction>
#include <QKeySequence>
#include <QString>

#include <algorithm>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/installed_slot.h"
#include "foundation/url_encoding.h"
#include "platform/virtual_keys.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_service_records.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"
#include "scheme/model_menu_items.h"

namespace {

// Null while no host is installed. Items can still be registered then, but ResolveTarget finds no
// block for them.
TInstalledSlot<TModelMenuHost*> gModelMenuHost;

// The block of a full name (":S:B", the root's is empty) under the root.
TBlock* MenuTargetByFullName(TMacroBlock* root, const std::string& name) {
  // For ":S:B" the scan starts at 1, looks up "S", goes on at 3 and looks up "B" inside it. An
  // empty name skips the loop and answers the root.
  size_t pos = !name.empty() && name[0] == ':' ? 1 : 0;
  TBlock* found = root;
  while (found && pos < name.size()) {
    // Checked before the cast below: a name that goes on past a block that is no subsystem leads
    // nowhere.
    if (found->GetKind() != bkSubsystem) return nullptr;
    size_t end = name.find(':', pos);
    if (end == std::string::npos) end = name.size();
    found = static_cast<TMacroBlock*>(found)->FindBlockByName(name.substr(pos, end - pos));
    pos = end + 1;
  }
  return found;
}

// Calls a function of the serving block on behalf of the menu; whatever the
// model throws stays here.
void CallMenuFunction(TBlock* target, int32_t function, TMacroBlock* root) {
  ZPX_FUNCTIONCALLDATA record{};
  record.Function = function;
  record.Caller = root;
  int32_t answer = 0;
  try {
    target->CallModelInMode(ZPX_BFM_FUNCTIONCALL, &record, bhlOthers, nullptr, &answer);
  } catch (...) {
  }
}

Qt::KeyboardModifiers MenuShortcutModifiers(uint32_t modifiers) {
  Qt::KeyboardModifiers out;
  if (modifiers & smkShift) out |= Qt::ShiftModifier;
  if (modifiers & smkAlt) out |= Qt::AltModifier;
  if (modifiers & smkCtrl) out |= Qt::ControlModifier;
  return out;
}

}  // namespace

TModelMenuHost::~TModelMenuHost() = default;

// Refuses null and an item already listed, so an item stands here at most once and one Remove is
// enough. The list does not own its items.
bool TModelMenuItems::Add(TSysMenuBlockItem* item) {
  if (!item || Contains(item)) return false;
  items_.push_back(item);
  return true;
}

void TModelMenuItems::Remove(TSysMenuBlockItem* item) {
  items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
}

bool TModelMenuItems::Contains(const TSysMenuBlockItem* item) const {
  return std::find(items_.begin(), items_.end(), item) != items_.end();
}

// Captions need not be unique; the item registered first wins.
TSysMenuBlockItem* TModelMenuItems::FindBlockMenuItemByName(const std::string& caption) const {
  for (TSysMenuBlockItem* item : items_)
    if (item->Caption == caption) return item;
  return nullptr;
}

bool TModelMenuItems::HasSearchMenuItem() const { return StandardShortcutHolder(nullptr) != nullptr; }

// except lets an item ask whether another one holds the shortcut; null asks about all.
TSysMenuBlockItem* TModelMenuItems::StandardShortcutHolder(const TSysMenuBlockItem* except) const {
  for (TSysMenuBlockItem* item : items_)
    if (item != except && item->StandardShortcut) return item;
  return nullptr;
}

TModelMenuItems& ModelMenuItems() {
  // Created on first use, so the list is ready even for a caller that runs during static
  // initialisation.
  static TModelMenuItems items;
  return items;
}

TModelMenuHost* InstallModelMenuHost(TModelMenuHost* host) { return gModelMenuHost.Install(host); }
TModelMenuHost* ModelMenuHost() { return gModelMenuHost; }

// Takes the item off the shared list, which would otherwise keep a pointer to freed memory.
TSysMenuBlockItem::~TSysMenuBlockItem() { Unregister(); }

// Overwrites all seven states. Two bits work in reverse, so flags 0 gives an enabled and visible
// item with everything else off.
void TSysMenuBlockItem::SetRegistrationFlags(uint32_t flags) {
  Checked = (flags & smfChecked) ? 1 : 0;
  Enabled = (flags & smfDisabled) ? 0 : 1;
  Visible = (flags & smfHidden) ? 0 : 1;
  Separator = (flags & smfSeparator) ? 1 : 0;
  StandardShortcut = (flags & smfStandardShortcut) ? 1 : 0;
  SystemMenu = (flags & smfSystemMenu) ? 1 : 0;
  MenuOpenNotice = (flags & smfMenuOpenNotice) ? 1 : 0;
}

bool TSysMenuBlockItem::Register() {
  // An item outside the main menu is never listed. A repeated call for a listed item changes
  // nothing and answers true.
  if (!MainMenu || Registered) return Registered != 0;
  TModelMenuItems& list = ModelMenuItems();
  if (StandardShortcut) {
    if (list.StandardShortcutHolder(this)) {
      StandardShortcut = 0;  // one item only holds Ctrl+F
    } else if (!HasShortcut) {
      // An item that brings its own shortcut keeps it, but still counts as the holder of the
      // standard one.
      HasShortcut = 1;
      ShortcutKey = kStandardShortcutKey;
      ShortcutModifiers = kStandardShortcutModifiers;
    }
  }
  Registered = list.Add(this) ? 1 : 0;
  if (Registered && gModelMenuHost) gModelMenuHost->ModelMenuChanged();
  return Registered != 0;
}

void TSysMenuBlockItem::Unregister() {
  if (!Registered || !MainMenu) return;
  ModelMenuItems().Remove(this);
  Registered = 0;
  // Told after the removal, so a host that reads the list now no longer finds the item.
  if (gModelMenuHost) gModelMenuHost->ModelMenuChanged();
}

QAction* TSysMenuBlockItem::CreateMenuItem(QObject* owner, bool withShortcut) const {
  // The action is a child of owner, and Qt deletes it together with owner.
  auto* action = new QAction(owner);
  if (Separator && !MainMenu) {
    // A separator with a text shows the text beside its line.
    action->setSeparator(true);
    return action;
  }
  ShowIn(action, withShortcut);
  return action;
}

void TSysMenuBlockItem::ShowIn(QAction* action, bool withShortcut) const {
  action->setText(QString::fromUtf8(Caption.data(), static_cast<qsizetype>(Caption.size())));
  action->setEnabled(Enabled != 0);
  action->setVisible(Visible != 0);
  // Has to come before setChecked, because Qt ignores a check on an action that is not checkable.
  action->setCheckable(Checked != 0);
  action->setChecked(Checked != 0);
  if (!withShortcut) return;
  // Stays empty without a shortcut or with a key Qt has no match for; setting it then removes the
  // one the entry had.
  QKeySequence shortcut;
  if (HasShortcut) {
    const Qt::Key key = VirtualKeyToQtKey(ShortcutKey);
    if (key != Qt::Key_unknown)
      shortcut = QKeySequence(QKeyCombination(MenuShortcutModifiers(ShortcutModifiers), key));
  }
  action->setShortcut(shortcut);
}

// Tries the remembered block first and searches again when it is gone or no longer supports the
// function. A block found by the search is remembered by its full name. With menuItem given, the
// entry is also refreshed, or hidden when nobody serves it.
TBlock* TSysMenuBlockItem::ResolveTarget(QAction* menuItem) {
  TMacroBlock* root = gModelMenuHost ? gModelMenuHost->LoadedSchemeRoot() : nullptr;
  if (!Valid || !root || FunctionIdValue == 0) return nullptr;
  TBlock* target = nullptr;
  // "$" marks that no block is known, so the lookup by name is skipped.
  if (TargetName != "$") {
    target = MenuTargetByFullName(root, TargetName);
    if (target && !target->SupportsFunction(FunctionIdValue)) target = nullptr;
  }
  if (!target) {
    // Only the root and the blocks directly inside it are asked.
    target = root->FirstFuncSupporter(FunctionIdValue);
    if (target) TargetName = target->GetFullName();
  }
  if (!target) {
    TargetName = "$";
    if (menuItem) menuItem->setVisible(false);
    return nullptr;
  }
  if (RefreshFunctionId != 0 && menuItem) {
    // The model's menu-item service calls during the refresh reach this item.
    TModelMenuItems& list = ModelMenuItems();
    // Saved and put back so that a refresh started inside another one leaves the outer command id
    // in place. CallMenuFunction lets no exception out, so the restoring line is reached.
    const int32_t previous = list.CurrentCommandId;
    list.CurrentCommandId = CommandId;
    CallMenuFunction(target, RefreshFunctionId, root);
    list.CurrentCommandId = previous;
    // What the model changed of the item (its caption and shortcut too)
    // goes to the entry here: the change does not rebuild the menu that is
    // being refreshed.
    ShowIn(menuItem, !menuItem->shortcut().isEmpty() || HasShortcut);
  }
  return target;
}

void TSysMenuBlockItem::Execute() {
  // Null means no menu entry: the target is found without a refresh call and nothing is hidden.
  TBlock* target = ResolveTarget(nullptr);
  if (!target) return;
  // The host needs no test, as ResolveTarget answers a block only when one is installed.
  CallMenuFunction(target, FunctionIdValue, gModelMenuHost->LoadedSchemeRoot());
}

// Writes the caption, both values and a state byte, then the key and its modifiers only if bit
// 0x10 is set; a reader needs that bit to know whether they follow. Enabled, visible and with a
// shortcut gives 0x1 + 0x2 + 0x10 = 0x13. A failed write stops at once and leaves the earlier
// parts in the stream.
bool TSysMenuBlockItem::SaveBin(TBaseIO* stream) const {
  if (!stream) return false;
  uint8_t state = 0;
  if (Enabled) state |= 0x1;
  if (Visible) state |= 0x2;
  if (Checked) state |= 0x4;
  if (Separator) state |= 0x8;
  const bool shortcut = MainMenu && HasShortcut;
  if (shortcut) state |= 0x10;
  if (!IOWriteUtf8(stream, Caption) || !IOWriteInt(stream, Value1) || !IOWriteInt(stream, Value2) ||
      !IOWriteByte(stream, state))
    return false;
  if (!shortcut) return true;
  return IOWriteInt(stream, ShortcutKey) &&
         IOWriteByte(stream, static_cast<uint8_t>(ShortcutModifiers));
}

// The owner block takes precedence over the one passed in; with neither the text is empty. Block
// id 12, values 3 and 4, visible and enabled, gives "12,3,4,1,1,0,0," followed by the encoded
// caption. Visible stands before enabled here, unlike the bits in SaveBin.
std::string TSysMenuBlockItem::DescribeText(TBlock* block) const {
  TBlock* described = OwnerBlock ? OwnerBlock : block;
  if (!described) return std::string();
  // Must run before Id is read below.
  described->EnsureId();
  auto flag = [](uint8_t value) { return value ? "1," : "0,"; };
  std::string text = std::to_string(described->Id) + "," + std::to_string(Value1) + "," +
                     std::to_string(Value2) + ",";
  text += flag(Visible);
  text += flag(Enabled);
  text += flag(Checked);
  text += flag(Separator);
  return text + UrlEncodeText(Caption, false, false);
}
