/*
 * Collects before-and-after records in pairs of Begin and End calls. Begin saves the state before
 * translation, and End saves the state after it and moves the record into Set; Commit hands the
 * whole set to the undo store. A null Set turns the Begin calls into no-ops. Set is made only in
 * the constructor, so after Commit or Release the object collects nothing more.
 */
#include "editor/translation_data_undo.h"

#include "editor/sys_undo_holder.h"
#include "editor/undo_connection_records.h"
#include "editor/undo_edit_block.h"
#include "editor/undo_layer_records.h"
#include "editor/undo_operation_set.h"
#include "editor/undo_scheme_wide_records.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"

namespace {
constexpr int32_t kTranslationEditCode = 6;
}  // namespace

TTranslationDataUndo::TTranslationDataUndo() {
  // The store is asked once, here; switching undo on later does not start collecting for this
  // object.
  if (!SysUndoHolder().Enabled()) return;
  Set = std::make_unique<TUndoOperationSet>(0, false);
  Set->CompileModels = true;
}

TTranslationDataUndo::~TTranslationDataUndo() { Release(); }

void TTranslationDataUndo::BeginBlock(TBlock* block) {
  // While one block record is open, a further Begin is ignored and the first block stays the one
  // recorded.
  if (!Set || BlockRec || !block) return;
  Block = block;
  BlockRec = std::make_unique<TUndoEditBlock>(kTranslationEditCode, block->Parent,
                                              block->NameUtf8(), 0, 0);
  BlockRec->SaveBefore(block);
}

void TTranslationDataUndo::BeginLayers(TMacroBlock* subsystem) {
  if (!Set || LayersRec || !subsystem) return;
  LayersSystem = subsystem;
  LayersRec = std::make_unique<TUndoChangeLayerData>(subsystem);
  LayersRec->SaveBefore(subsystem);
}

// Closes the block and the layers together, as layers have no End of their own. It works on the
// remembered objects, not on the argument, so the pointers must stay valid from Begin to End.
void TTranslationDataUndo::EndBlock(TBlock*) {
  if (Set) {
    // Only what the translation changed becomes part of the step.
    if (BlockRec) {
      BlockRec->SaveAfter(Block);
      if (BlockRec->ImageBefore != BlockRec->ImageAfter) Set->Add(std::move(BlockRec));
      // After a move this does nothing; for an unchanged block it drops the record, and in both
      // cases the next BeginBlock can start.
      BlockRec.reset();
    }
    if (LayersRec) {
      LayersRec->SaveAfter(LayersSystem);
      if (LayersRec->ImageBefore != LayersRec->ImageAfter) Set->Add(std::move(LayersRec));
      LayersRec.reset();
    }
  }
  Block = nullptr;
  LayersSystem = nullptr;
}

void TTranslationDataUndo::BeginConnection(TConnection* connection) {
  // The record is made from the parent and the connection's runtime id, so a connection without a
  // parent is not recorded.
  if (!Set || ConnRec || !connection || !connection->Parent) return;
  Conn = connection;
  ConnRec = std::make_unique<TUndoEditConnection>(connection->Parent, connection->RuntimeId);
  ConnRec->SaveBefore(connection);
}

void TTranslationDataUndo::EndConnection(TConnection*) {
  if (Set && ConnRec) {
    ConnRec->SaveAfter(Conn);
    if (ConnRec->ImageBefore != ConnRec->ImageAfter) Set->Add(std::move(ConnRec));
  }
  ConnRec.reset();
  Conn = nullptr;
}

void TTranslationDataUndo::BeginSchemeGlobals() {
  if (!Set || GlobalsRec) return;
  GlobalsRec = std::make_unique<TUndoSchemeGlobalEdit>();
  GlobalsRec->TakeBefore();
}

void TTranslationDataUndo::EndSchemeGlobals() {
  if (Set && GlobalsRec) {
    GlobalsRec->TakeAfter();
    // Added without comparing images, so a finished globals pass alone makes the set worth
    // committing.
    Set->Add(std::make_unique<TUndoSchemeGlobalRecord>(std::move(GlobalsRec)));
  }
  GlobalsRec.reset();
}

void TTranslationDataUndo::Commit() {
  // An empty set is kept from Add, which would otherwise use up DiscardNext and store the pending
  // records. Records still open are not part of the set.
  if (Set && Set->Count() > 0) SysUndoHolder().Add(std::move(Set));
  Set.reset();
}

void TTranslationDataUndo::Release() {
  Set.reset();
  BlockRec.reset();
  LayersRec.reset();
  ConnRec.reset();
  GlobalsRec.reset();
  Block = nullptr;
  LayersSystem = nullptr;
  Conn = nullptr;
}
