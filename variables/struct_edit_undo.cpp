/*
 * Moves the scheme between the two type snapshots of one edit. Undo and Redo share one helper and
 * differ only in the snapshot and in the direction of the names.
 */
#include "variables/struct_edit_undo.h"

#include <utility>

#include "foundation/some_block_data_list.h"
#include "foundation/text_file_stack.h"
#include "variables/struct_edit_services.h"
#include "variables/struct_type_users.h"

namespace {

// Puts `snapshot` into the scheme's types and hands the type `to` to the
// users of `from`; errors are shown in one list.
void RestoreStructSnapshot(const TStructHolder& snapshot, const std::string& from,
                           const std::string& to, bool used) {
  // The types must be back first: the propagation below looks `to` up in SchemeStructTypes.
  // Copying leaves the snapshot intact for the next undo or redo.
  SchemeStructTypes.CopyFrom(&snapshot);
  if (!used || to.empty()) return;
  TTextFileStack errors;
  TSomeBlockDataList blockData;
  PropagateStructTypeChange(from.empty() ? to : from, to, &errors, &blockData);
  errors.ShowErrors();
  if (TStructEditServices* services = StructEditServices())
    services->ApplyBlockDataChanges(blockData);
  blockData.Clear();
}

}  // namespace

TUndoStructEdit::TUndoStructEdit(std::string oldName, std::string newName, bool usedInBlocks,
                                 bool usedByBuses)
    : OldName(std::move(oldName)),
      NewName(std::move(newName)),
      UsedInBlocks(usedInBlocks),
      UsedByBuses(usedByBuses) {}

// Must run before the edit, since Undo replaces all scheme types with this snapshot, even an empty
// one.
void TUndoStructEdit::TakeBefore() { Before.CopyFrom(&SchemeStructTypes); }
void TUndoStructEdit::TakeAfter() { After.CopyFrom(&SchemeStructTypes); }

// After a rename from "A" to "B" users hold "B", so undo goes from NewName to OldName.
void TUndoStructEdit::Undo() {
  RestoreStructSnapshot(Before, NewName, OldName, UsedInBlocks || UsedByBuses);
}

void TUndoStructEdit::Redo() {
  RestoreStructSnapshot(After, OldName, NewName, UsedInBlocks || UsedByBuses);
}
