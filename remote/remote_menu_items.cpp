// Command 50: the menu items models offer, as a controlling program lists
// them. Each item: int32 running number, text full name of its block, text
// caption, int32 first and second number, uint32 flags (0x1 enabled, 0x2
// visible, 0x4 checked, 0x8 separator, 0x10 a main-menu item with a
// shortcut), and with 0x10 the int32 key and uint32 modifiers; int32 -1
// ends the list.

#include <memory>
#include <vector>

#include "execution/scheme_lock.h"
#include "remote/model_popup_items.h"
#include "remote/remote_block_names.h"
#include "remote/remote_call.h"
#include "remote/remote_command_host.h"
#include "remote/remote_commands.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/model_menu_items.h"
#include "scheme/scheme_lock_hook.h"
#include "scheme/sys_menu_block_item.h"
#include "service_api/model_menu_commands.h"

namespace {

// Scheme lock sites of the listing.
constexpr int32_t kSiteMenuListing = 1;

enum : int32_t { kListBlockItems = 0, kListSubsystemItems = 1, kListMainMenu = 2 };

// Holds the scheme lock while a scheme exists.
class TMenuListingHold {
 public:
  TMenuListingHold() : held_(SB_Exists()) {
    if (held_) SB_Acquire(kSiteMenuListing);
  }
  ~TMenuListingHold() {
    if (held_) SB_Release();
  }
  TMenuListingHold(const TMenuListingHold&) = delete;
  TMenuListingHold& operator=(const TMenuListingHold&) = delete;

 private:
  bool held_;
};

}  // namespace

void TRemoteCommands::MenuItems(TCall& call, int32_t, int32_t lParam) {
  std::string name;
  if (!call.ReadText(name)) return;
  call.Ready();
  int32_t number = 0;
  auto write = [&](const TSysMenuBlockItem& item, TBlock* block) {
    TBlock* owner = item.OwnerBlock ? item.OwnerBlock : block;
    uint32_t flags = 0;
    if (item.Enabled) flags |= 0x1;
    if (item.Visible) flags |= 0x2;
    if (item.Checked) flags |= 0x4;
    if (item.Separator) flags |= 0x8;
    const bool shortcut = item.MainMenu && item.HasShortcut;
    if (shortcut) flags |= 0x10;
    call.ReplyInt32(number++);
    call.ReplyText(owner ? owner->GetFullName() : std::string());
    call.ReplyText(item.Caption);
    call.ReplyInt32(item.Value1);
    call.ReplyInt32(item.Value2);
    call.ReplyUInt32(flags);
    if (shortcut) {
      call.ReplyInt32(item.ShortcutKey);
      call.ReplyUInt32(item.ShortcutModifiers);
    }
  };
  if (lParam == kListMainMenu) {
    TMenuListingHold hold;
    for (TSysMenuBlockItem* item : ModelMenuItems().Items())
      if (item) write(*item, nullptr);
    call.ReplyInt32(-1);
    return;
  }
  TBlock* block = RemoteBlockByFullName(host_.Root(), name);
  TMacroBlock* subsystem = nullptr;
  if (block && lParam == kListSubsystemItems && block->GetKind() == bkSubsystem)
    subsystem = static_cast<TMacroBlock*>(block);
  else if (block && lParam == kListBlockItems)
    subsystem = block->Parent;
  // The items of a context menu come only where that menu could open.
  if (!block || !subsystem || !subsystem->Window) {
    call.ReplyInt32(-1);
    return;
  }
  int32_t index = -1;
  while (TBlockItem* entry = block->NextMenuItem(index)) {
    auto* item = dynamic_cast<TSysMenuBlockItem*>(entry);
    if (item && !item->MainMenu && !item->ConnectionItem) write(*item, block);
  }
  subsystem->ClearContextMenuItems();
  const std::vector<std::unique_ptr<TSysMenuBlockItem>> added =
      AskModelPopupItems(block, lParam == kListSubsystemItems);
  for (const auto& item : added) write(*item, block);
  subsystem->ClearContextMenuItems();
  call.ReplyInt32(-1);
}
