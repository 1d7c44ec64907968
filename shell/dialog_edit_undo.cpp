/*
 * Begin stores the block's state in a fresh record, and End completes that record and hands it to
 * the undo history.
 */
#include "shell/dialog_edit_undo.h"

#include <utility>

#include "editor/sys_undo_holder.h"
#include "editor/undo_edit_block.h"

namespace {
// The edit code of the property dialogs' records.
constexpr int32_t kPropertyDialogEditCode = 3;
}  // namespace

TDialogEditUndo::TDialogEditUndo() = default;
TDialogEditUndo::~TDialogEditUndo() = default;

void TDialogEditUndo::Begin(TMacroBlock* parent, TBlock* block, const std::string& oldName,
                            int32_t shiftX, int32_t shiftY) {
  record_.reset();
  block_ = nullptr;
  if (!block || !SysUndoHolder().Enabled()) return;
  record_ = std::make_unique<TUndoEditBlock>(kPropertyDialogEditCode, parent, oldName, shiftX,
                                             shiftY);
  record_->SaveBefore(block);
  // Not owned: the block must stay alive until End reads it again.
  block_ = block;
}

bool TDialogEditUndo::End() {
  if (!record_) return false;
  record_->SaveAfter(block_);
  // The move empties record_, so Pending turns false and a second End adds nothing.
  SysUndoHolder().Add(std::move(record_));
  block_ = nullptr;
  return true;
}
