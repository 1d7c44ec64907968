/*
 * Asks the model for its popup items between a begin and an end on the shared menu commands,
 * holding a scheme lock throughout.
 */
#include "remote/model_popup_items.h"

#include "scheme/block.h"
#include "scheme/scheme_lock_hook.h"
#include "scheme/sys_menu_block_item.h"
#include "service_api/model_menu_commands.h"

namespace {

// Scheme lock site of the popup question.
constexpr int32_t kSiteMenuPopup = 2;

}  // namespace

std::vector<std::unique_ptr<TSysMenuBlockItem>> AskModelPopupItems(TBlock* block, bool freeSpace) {
  TModelMenuCommands& commands = ModelMenuCommands();
  TSchemeLockWhileRunning lock(kSiteMenuPopup);
  try {
    commands.BeginContextMenu(block, freeSpace);
    block->CallContextPopup(freeSpace);
  } catch (...) {
    // Collecting ends on failure too; the items gathered are dropped here.
    commands.EndContextMenu();
    throw;
  }
  return commands.EndContextMenu();
}
