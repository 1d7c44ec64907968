/*
 * Stores a subsystem change as per-object binary images and replays either side of them. The
 * constructor copies the subsystem's variables, SaveBlock and SaveConnection fill one item per
 * object id, and SaveAfterVars copies the variables again once the change is made. Undo and Redo
 * both go through Apply, which differs only in the set of images and variables it takes. Apply
 * restores blocks first and connections second, then recompiles links, sends the collected notices
 * and refreshes windows. The subsystem is kept as a path and objects as ids, so no pointer has to
 * outlive a step.
 */
#include "editor/undo_sys_content_edit.h"

#include <string>
#include <utility>
#include <vector>

#include "editor/sys_undo_holder.h"
#include "editor/undo_record_support.h"
#include "foundation/binary_values.h"
#include "foundation/block_creation.h"
#include "scheme/class_filter_states_binary.h"
#include "scheme/block_storage_hooks.h"
#include "scheme/connection.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme_files/block_binary.h"
#include "scheme_files/class_records_form.h"

namespace {
// In force while a block is captured and while an image is loaded into an existing block; Apply
// switches to the create code when it has to make the block.
constexpr int32_t kContentPropsCode = 3;
constexpr int32_t kContentCreateCode = 2;
constexpr int32_t kContentChangeCode = 9;
}  // namespace

// Build the record before the change, because the variables copied here are the ones undo puts
// back. A null subsystem records nothing.
TUndoSysContentEdit::TUndoSysContentEdit(TMacroBlock* subsystem) {
  if (!subsystem) return;
  Path = subsystem->GetFullName();
  if (subsystem->VarStruct) VarsBefore.reset(subsystem->CloneVarStruct());
}

// Finds the item by kind and id together, so a block and a connection with the same number stay
// apart. Items are held by pointer, so the returned reference survives later growth of the list.
TUSCEItem& TUndoSysContentEdit::ItemFor(bool isBlock, uint32_t id) {
  for (auto& item : Items)
    if (item->IsBlock == isBlock && item->ExtId == id) return *item;
  Items.push_back(std::make_unique<TUSCEItem>());
  Items.back()->IsBlock = isBlock;
  Items.back()->ExtId = id;
  return *Items.back();
}

void TUndoSysContentEdit::SaveBlock(TBlock* block, bool bodyOnly, bool before) {
  if (!block) return;
  // The id is the key of the item and must exist before ItemFor is asked.
  block->EnsureId();
  const int32_t kind = block->GetKind();
  // These flags cover the whole step: one port block among the saved ones is enough to make Apply
  // restore the variables or recompile the parent.
  if (kind == bkInput || kind == bkOutput) HadPortBlocks = true;
  if (kind == bkBusPort) HadBusPort = true;
  TUSCEItem& item = ItemFor(true, block->Id);
  std::string image;
  bool written = false;
  {
    TLoadContextScope context(kUndoCaptureContext);
    TUndoEditCodeScope code(kContentPropsCode);
    written = CaptureUndoImage(
        [&](TBaseIO* s) {
          // Apply reads these fields back in exactly this order, so a change here needs the same
          // change there.
          return IOWriteInt(s, kind) && IOWriteDWord(s, block->Prev ? block->Prev->Id : 0) &&
                 (bodyOnly ? SaveBinBody(*block, s, 0) : SaveBin(*block, s)) &&
                 SaveTreeFilterStatesBin(s, block, bodyOnly);
        },
        image);
  }
  // A failed write keeps the image the item had.
  if (!written) return;
  (before ? item.ImageBefore : item.ImageAfter) = std::move(image);
  (before ? item.HasBefore : item.HasAfter) = true;
  // One flag serves both images, so the before and after saves of a block must use the same form.
  item.BodyOnly = bodyOnly;
}

// Works like SaveBlock, but the kind takes one byte and there is only one form of the image.
void TUndoSysContentEdit::SaveConnection(TConnection* connection, bool before) {
  if (!connection) return;
  connection->EnsureId();
  TUSCEItem& item = ItemFor(false, connection->Id);
  std::string image;
  const bool written = CaptureUndoImage(
      [&](TBaseIO* s) {
        return IOWriteByte(s, uint8_t(connection->GetKind())) &&
               IOWriteDWord(s, connection->Prev ? connection->Prev->Id : 0) &&
               WriteUndoConnection(connection, s);
      },
      image);
  if (!written) return;
  (before ? item.ImageBefore : item.ImageAfter) = std::move(image);
  (before ? item.HasBefore : item.HasAfter) = true;
}

// Looks the subsystem up again by its path. Without this call VarsAfter stays null and redo leaves
// the variables as they are.
void TUndoSysContentEdit::SaveAfterVars() {
  TMacroBlock* subsystem = FindUndoSubsystem(Path, true);
  if (subsystem && subsystem->VarStruct) VarsAfter.reset(subsystem->CloneVarStruct());
}

void TUndoSysContentEdit::Apply(bool before, bool redraw) {
  TMacroBlock* subsystem = FindUndoSubsystem(Path, true);
  if (!subsystem) return;
  // Only objects loaded in this run may take part in the notices below, so the working pointers
  // start out null.
  for (auto& item : Items) {
    item->Block = nullptr;
    item->Conn = nullptr;
  }
  {
    // The scope ends before the links are compiled, so the rename and connection notices further
    // down are sent outside it.
    TUndoNoticesOffScope notices(subsystem);
    // The first block that fails ends both loops; the compiling and notices below still run for
    // what was loaded by then.
    bool ok = true;
    for (size_t i = 0; ok && i < Items.size(); ++i) {
      TUSCEItem& item = *Items[i];
      if (!item.IsBlock) continue;
      TBlock* block = subsystem->FindBlockById(item.ExtId, false);
      const bool present = before ? item.HasBefore : item.HasAfter;
      // The object did not exist in the wanted state, so it is deleted if it is there now.
      if (!present) {
        if (!block) continue;
        TSysUndoHolder& store = SysUndoHolder();
        // The delete is itself part of an undo or redo, so the store is suspended around it. The
        // earlier value is put back, which keeps an outer suspension in force.
        const bool suspended = store.SuspendAll;
        store.SuspendAll = true;
        block->CallManualDelete(false, false);
        store.SuspendAll = suspended;
        // The manual delete may already have removed the block; it is destroyed here only if the
        // id still leads to the same object.
        if (subsystem->FindBlockById(item.ExtId, false) == block) DestroyUndoBlock(subsystem, block);
        continue;
      }
      TUndoImageReader reader(before ? item.ImageBefore : item.ImageAfter);
      TBaseIO* s = reader.Stream();
      int32_t kind = 0;
      uint32_t prevId = 0;
      if (!IOReadInt(s, kind) || !IOReadDWord(s, prevId)) {
        ok = false;
        break;
      }
      TLoadContextScope context(lcUndoRedo);
      TUndoEditCodeScope code(block ? kContentPropsCode : kContentCreateCode);
      const bool created = block == nullptr;
      if (created) block = CreateBlockOfKind(kind, subsystem, nullptr, true, true);
      if (!block) {
        ok = false;
        break;
      }
      // Taken before loading, since the image may bring another name and the rename notice needs
      // the old one.
      item.OldName = block->NameUtf8();
      TLoadParameters params;
      params.MakeNameUnique = true;
      // The next undo or redo finds the block by this id, so loading must not give it a new one.
      params.KeepIds = true;
      if (!(item.BodyOnly ? LoadBinBody(*block, s, params) : LoadBin(*block, s, params)) ||
          !ReadTreeFilterStatesBin(s, block)) {
        // A half-read new block does not stay.
        if (created) delete block;
        ok = false;
        break;
      }
      item.Block = block;
      if (prevId != 0)
        if (TBlock* previous = subsystem->FindBlockById(prevId, false)) block->PlaceAfter(previous);
    }
    // Connections come after all blocks, so the blocks this step brings back exist when a
    // connection is read.
    for (size_t i = 0; ok && i < Items.size(); ++i) {
      TUSCEItem& item = *Items[i];
      if (item.IsBlock) continue;
      TConnection* c = subsystem->FindConnByExtId(item.ExtId);
      const bool present = before ? item.HasBefore : item.HasAfter;
      if (!present) {
        DestroyUndoConnection(subsystem, c);
        continue;
      }
      TUndoImageReader reader(before ? item.ImageBefore : item.ImageAfter);
      TBaseIO* s = reader.Stream();
      uint8_t kind = 0;
      uint32_t prevId = 0;
      if (!IOReadByte(s, kind) || !IOReadDWord(s, prevId)) break;
      const bool created = c == nullptr;
      if (created) c = NewConnectionOfKind(subsystem, kind);
      if (!c) break;
      // Reading the image may change the runtime id; the old one is kept for the bus references
      // below.
      item.OldId = c->RuntimeId;
      TLoadContextScope context(lcUndoRedo);
      if (!ReadUndoConnection(c, s, true)) {
        if (created) delete c;
        break;
      }
      item.Conn = c;
      if (prevId != 0)
        if (TConnection* previous = subsystem->FindConnByExtId(prevId))
          PlaceUndoConnectionAfter(c, previous);
    }
  }
  subsystem->CompileAllLinks();
  subsystem->CompileConnections();
  // The renames and the connection changes are told together: one walk
  // over the subsystem, however many items the step holds.
  std::vector<std::pair<std::string, TBlock*>> renamed;
  for (auto& item : Items)
    if (item->Block) renamed.emplace_back(item->OldName, item->Block);
  subsystem->NotifyChildrenRenamed(renamed);
  for (auto& item : Items) {
    if (!item->Block) continue;
    if (item->Block->GetKind() == bkSubsystem) {
      auto* nested = static_cast<TMacroBlock*>(item->Block);
      nested->UpdateAutoLabels();
      if (nested->Window) UpdateUndoWindows(nested, redraw, false);
    }
  }
  std::vector<TConnection*> changed;
  for (auto& item : Items) {
    if (!item->Conn) continue;
    // If a bus had runtime id 7 and has 9 after loading, references to 7 are turned into 9.
    if (item->Conn->GetKind() == cnkBus && int32_t(item->Conn->RuntimeId) != item->OldId)
      subsystem->ReplaceBusRef(item->OldId, item->Conn->RuntimeId);
    changed.push_back(item->Conn);
  }
  subsystem->NotifyConnsChanged(changed);
  // Later edits may delete these objects, so no pointer is kept between two runs.
  for (auto& item : Items) {
    item->Block = nullptr;
    item->Conn = nullptr;
  }
  CompileUndoModelsIfNeeded();
  TStructVar* vars = before ? VarsBefore.get() : VarsAfter.get();
  // The variables go back only when the step touched an input or output block and a copy for this
  // side was taken.
  if (HadPortBlocks && vars) subsystem->RestoreVarStruct(vars);
  // A bus port also concerns the links outside the subsystem, so the parent is compiled as well.
  if (HadBusPort && subsystem->Parent) {
    subsystem->Parent->CompileAllLinks();
    subsystem->Parent->CompileConnections();
  }
  UpdateUndoWindows(subsystem, redraw, true);
  subsystem->SendContentChangeUpwards(kContentChangeCode);
}
