// Single blocks exchanged with files: which block is saved, and a block
// read from a block or scheme file into the subsystem.

#include "editor/scheme_edit_commands.h"

#include "editor/sys_undo_holder.h"
#include "scheme/block.h"
#include "scheme_files/block_file_insertion.h"
#include "scheme/macro_block.h"
#include "service_api/auto_comp_holder.h"

// Only the first selected block is looked at: if it is of another kind the answer is null, even
// when a later selected block could be saved.
TBlock* TSchemeEditCommands::SingleBlockToSave() const {
  if (!system_) return nullptr;
  for (TBlock* b = system_->FirstChild; b; b = b->Next) {
    if (b->Selected != 1) continue;
    const int32_t kind = b->GetKind();
    return kind == bkSubsystem || kind == bkModel || kind == bkInput || kind == bkOutput ? b
                                                                                       : nullptr;
  }
  return nullptr;
}

TBlock* TSchemeEditCommands::InsertBlockFile(int32_t x, int32_t y, const QString& fileName) {
  if (!system_ || fileName.isEmpty()) return nullptr;
  const TPoint p = SchemePoint(x, y);
  TBlock* block = InsertFromFile(system_, fileName, p.x, p.y, false, false);
  if (!block) return nullptr;
  // The new block's models are dealt with before the compiler modules hear of it and before it is
  // selected and recorded.
  host_.CompileModelsIfNeeded();
  AutoCompHolder().NotifyBlockFromFile(block);
  system_->DeselectAll();
  block->SetSelected(1);
  ObjectClassesOfNewBlock(block);
  if (SysUndoHolder().Enabled()) UndoAddBlock(block);
  // Asked a second time only when compiler modules are present, since they were told of the block
  // after the first request.
  if (!AutoCompHolder().Modules().empty()) host_.CompileModelsIfNeeded();
  // Taken last, so the frame shows the block as the steps above left it.
  SelectionFrame = block->GetDrawRect(0, 0, system_->Zoom, false, true, true);
  Modified(ckObjectsAdded);
  return block;
}
