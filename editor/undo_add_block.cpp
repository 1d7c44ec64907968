/*
 * Keeps a created block as bytes, so that it can be destroyed and built again any number of times.
 * The constructor captures name, kind and body while the block exists. Undo and Redo hold no
 * pointers: they look the subsystem up by its path and the block by its name, then refresh the
 * windows and send the change upwards.
 */
#include "editor/undo_add_block.h"

#include "editor/sys_undo_holder.h"
#include "editor/undo_record_support.h"
#include "foundation/block_creation.h"
#include "scheme/class_filter_states_binary.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme_files/block_binary.h"
#include "scheme_files/class_records_form.h"

namespace {
constexpr int32_t kAddBlockEditCode = 1;
constexpr int32_t kAddBlockInsertedCode = 6;
constexpr int32_t kAddBlockRemovedCode = 7;
}  // namespace

TUndoAddBlock::TUndoAddBlock(TMacroBlock* subsystem, TBlock* block,
                             const TObjectClassHolder* classesBefore) {
  if (!subsystem || !block) return;
  Path = subsystem->GetFullName();
  Name = block->NameUtf8();
  BlockKind = block->GetKind();
  if (classesBefore) {
    HasClasses = true;
    ClassesBefore.Assign(*classesBefore);
    // The state after the insertion is read from the scheme itself, so the record must be made
    // before the classes change again.
    ClassesAfter.Assign(SchemeClasses());
  }
  TLoadContextScope context(kUndoCaptureContext);
  TUndoEditCodeScope code(kAddBlockEditCode);
  // A subsystem's filter states follow its body.
  HasImage = CaptureUndoImage(
      [&](TBaseIO* s) { return SaveBinBody(*block, s, 0) && SaveTreeFilterStatesBin(s, block); },
      Image);
}

void TUndoAddBlock::Undo(bool redraw) {
  TMacroBlock* subsystem = FindUndoSubsystem(Path);
  if (!subsystem) return;
  // The block goes before the classes it came with are taken back; Redo runs the other way round
  // and sets the classes before it reads the body.
  DestroyUndoBlock(subsystem, subsystem->FindBlockByName(Name));
  if (HasClasses) SchemeClasses().Assign(ClassesBefore);
  UpdateUndoWindows(subsystem, redraw, true);
  subsystem->SendContentChangeUpwards(kAddBlockRemovedCode);
}

void TUndoAddBlock::Redo(bool redraw) {
  if (HasClasses) SchemeClasses().Assign(ClassesAfter);
  TMacroBlock* subsystem = FindUndoSubsystem(Path);
  // Without a body there is nothing to create.
  if (!subsystem || !HasImage) return;
  TBlock* block = CreateBlockOfKind(BlockKind, subsystem, Name.c_str(), true, true);
  if (!block) return;
  {
    TLoadContextScope context(lcUndoRedo);
    TUndoEditCodeScope code(kAddBlockEditCode);
    TUndoImageReader reader(Image);
    TLoadParameters params;
    params.MakeNameUnique = true;
    params.OpenWindows = true;
    params.KeepIds = true;
    // A body that cannot be read leaves no half-read block behind.
    if (!LoadBinBody(*block, reader.Stream(), params) ||
        !ReadTreeFilterStatesBin(reader.Stream(), block)) {
      delete block;
      // The null pointer makes the steps below skip the marking, the compiling and the inserted
      // notice; the windows are still updated.
      block = nullptr;
    }
  }
  if (block) {
    MarkRestoredVisibility(subsystem, {block}, {});
    subsystem->CompileConnections();
  }
  UpdateUndoWindows(subsystem, redraw, true);
  if (block) subsystem->SendContentChangeUpwards(kAddBlockInsertedCode);
}
