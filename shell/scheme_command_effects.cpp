/*
 * Carries out queued commands on the scheme that CommandRoot() gives. The commands that touch
 * blocks take the scheme lock first, then look up the root and the block, so the pointers are
 * found and used under one hold. A missing root or block makes the command do nothing, and a
 * std::exception ends it quietly instead of reaching the caller.
 */
#include "shell/scheme_command_effects.h"

#include <QString>

#include <exception>
#include <vector>

#include "execution/block_mode_calls.h"
#include "execution/calc_loop.h"
#include "execution/scheme_lock.h"
#include "foundation/hex_data.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/modal_windows.h"
#include "scheme/macro_block.h"
#include "service_api/tool_modules.h"
#include "shell/program_options.h"

namespace {

constexpr int32_t kLockSiteReorderBlock = 103;
constexpr int32_t kLockSiteRefreshWindows = 78;
constexpr int32_t kLockSiteBlockCommand = 92;

// The block of a queued command: the root, or the block of that full name.
TBlock* QueuedCommandBlock(TMacroBlock* root, const std::string& fullName) {
  if (!root) return nullptr;
  if (fullName.empty()) return root;
  return root->FindByPath(fullName, false);
}

}  // namespace

// The leading :: picks the global function; without it the method would call itself.
bool TSchemeCommandEffects::CalcIsRunning() { return ::CalcIsRunning(); }

void TSchemeCommandEffects::RequestCalcStop() { StopCalculation(); }

bool TSchemeCommandEffects::EnableEdit() { return ProgramOptions.EnableEdit; }

int32_t TSchemeCommandEffects::ModalCount() { return ModalWindowCount; }

// Moves a block among its siblings: the sibling list is copied into a vector, both ids become
// indexes in it, and the chosen index names the sibling to follow.
void TSchemeCommandEffects::ReorderBlock(int32_t mode, const std::string& blockId,
                                         const std::string& referenceId) {
  TSchemeLockHold hold(kLockSiteReorderBlock);
  try {
    TMacroBlock* root = CommandRoot();
    if (!root) return;
    bool ok = false;
    const uint32_t id = static_cast<uint32_t>(HexTextToInt32(blockId, &ok));
    if (!ok) return;
    TBlock* block = root->FindBlockById(id, true);
    // The root has no parent, hence no siblings to be ordered among.
    if (!block || !block->Parent) return;
    std::vector<TBlock*> blocks;
    for (TBlock* b = block->Parent->FirstChild; b; b = b->Next) blocks.push_back(b);
    // An index of -1 means not found; an unreadable or foreign reference id leaves reference at
    // -1, and ReorderReferencePosition gets it so.
    int32_t self = -1;
    int32_t reference = -1;
    bool refOk = false;
    const uint32_t refId = static_cast<uint32_t>(HexTextToInt32(referenceId, &refOk));
    for (size_t i = 0; i < blocks.size(); ++i) {
      if (blocks[i] == block) self = static_cast<int32_t>(i);
      if (refOk && blocks[i]->Id == refId) reference = static_cast<int32_t>(i);
    }
    // The third argument is the last index, not the count: for siblings A, B, C and block B it
    // gets self 1 and last 2.
    const int32_t at = ReorderReferencePosition(mode, self, static_cast<int32_t>(blocks.size()) - 1,
                                                reference);
    if (at == self) return;
    // A result of 2 in that example puts B after C, while a negative one passes null instead of a
    // sibling.
    block->PlaceAfter(at < 0 ? nullptr : blocks[at]);
  } catch (const std::exception&) {
  }
}

void TSchemeCommandEffects::ShowMessageBox(const std::string& text, const std::string& caption,
                                           int32_t flags) {
  // Held in a named variable so that the pointer from c_str() stays valid through the call.
  const std::u16string caption16 = QString::fromStdString(caption).toStdU16String();
  ShowMessageBoxUtf8Str(text, caption16.c_str(), flags);
}

void TSchemeCommandEffects::RefreshModelWindows(int32_t options, const std::string& blockName) {
  TSchemeLockHold hold(kLockSiteRefreshWindows);
  try {
    TBlock* block = QueuedCommandBlock(CommandRoot(), blockName);
    if (!block) return;
    auto* subsystem = dynamic_cast<TMacroBlock*>(block);
    // Bit 0 of options asks for the whole subsystem's windows; without it, or for a block that is
    // no subsystem, only the block's own refresh call is made.
    if (subsystem && (options & 1))
      subsystem->RefreshAllWindows(true, nullptr);
    else
      block->CallWinRefresh(true, nullptr, false);
  } catch (const std::exception&) {
  }
}

void TSchemeCommandEffects::ExecToolModuleDelayed(int32_t options, const std::string& function,
                                                  const std::string& library,
                                                  const std::string& parameter) {
  ::ExecToolModuleDelayed(options, function, library, parameter);
}

void TSchemeCommandEffects::DelayedBlockCommand(int32_t number, const std::string& blockName,
                                                const std::string& text) {
  TSchemeLockHold hold(kLockSiteBlockCommand);
  try {
    if (TBlock* block = QueuedCommandBlock(CommandRoot(), blockName))
      BlockCallDelayedCommand(block, number, text);
  } catch (const std::exception&) {
  }
}
