/*
 * Answers what the structure type editor asks about the open scheme and carries the consequences
 * of an edit to the undo store, helper objects, compiler modules and blocks. Both classes keep a
 * function that yields the root, not the root itself, and call it anew each time, so they follow a
 * scheme that is replaced. Without a root the queries answer 0 or false and a type change does
 * nothing.
 */
#include "shell/scheme_struct_services.h"

#include "editor/sys_undo_holder.h"
#include "editor/undo_store_hosts.h"
#include "foundation/some_block_data_list.h"
#include "helper_objects/helper_objects_set.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "service_api/auto_comp_holder.h"
#include "variables/struct_edit_undo.h"

int32_t TSchemeStructTypeUsers::BlocksUsingStructType(const std::string& name) {
  TMacroBlock* root = root_ ? root_() : nullptr;
  return root ? root->UsesStructType(name, true) : 0;
}

bool TSchemeStructTypeUsers::BusesUseStructType(const std::string& name) {
  TMacroBlock* root = root_ ? root_() : nullptr;
  return root && root->HasBusWithType(name, true);
}

// Needs a type as well as a root: with a null type no block hears of the change, and the reader
// and block data stay untouched.
void TSchemeStructTypeUsers::StructTypeChanged(const std::string& usedName, TStructVar* type,
                                               TTextFileStack* reader,
                                               TSomeBlockDataList* blockData) {
  TMacroBlock* root = root_ ? root_() : nullptr;
  if (root && type) root->StructTypeChanged(usedName, type, reader, blockData);
}

bool TSchemeStructEditServices::SchemeOpen() { return root_ && root_() != nullptr; }

bool TSchemeStructEditServices::UndoEnabled() { return SysUndoHolder().Enabled(); }

void TSchemeStructEditServices::AddUndo(std::unique_ptr<TUndoStructEdit> operation) {
  AddStructEditToUndoStore(std::move(operation));
}

void TSchemeStructEditServices::NotifyHelperObjectsStructRenamed(const std::string& oldName,
                                                                 const std::string& newName) {
  HelperObjects().NotifyStructRenamed(oldName, newName);
}

void TSchemeStructEditServices::NotifyCompilerModulesStructChange(const std::string& oldName,
                                                                  const std::string& newName) {
  AutoCompHolder().NotifyStructChange(oldName, newName);
}

void TSchemeStructEditServices::CompileModelsIfNeeded() { AutoCompHolder().CheckAndCompile(false); }

// Pop hands over ownership, and a null result ends the loop. Each element lives until its turn
// ends, so its data is only lent to RestorePrivateData; an element without a block is dropped
// unused.
void TSchemeStructEditServices::ApplyBlockDataChanges(TSomeBlockDataList& blockData) {
  while (std::unique_ptr<TSomeBlockDataListElement> element = blockData.Pop())
    if (element->Block)
      element->Block->RestorePrivateData(element->Data.get(), element->DataSize, nullptr, nullptr);
}

void TSchemeStructEditServices::SetModified() {
  if (setModified_) setModified_();
}
