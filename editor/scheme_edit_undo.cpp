// The undo steps of the editing commands (TSchemeEditCommands): a record
// made before a change takes the state before, waits as the pending record
// and is stored once it has the state after.

#include <memory>

#include "editor/scheme_edit_commands.h"
#include "editor/sys_undo_holder.h"
#include "editor/undo_add_block.h"
#include "editor/undo_arrangement_records.h"
#include "editor/undo_connection_records.h"
#include "editor/undo_del_objects.h"
#include "editor/undo_edit_block.h"
#include "editor/undo_layer_records.h"
#include "editor/undo_merge.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"

namespace {

// The edit code of a name-label change.
constexpr int32_t kNameLabelEditCode = 3;

}  // namespace

// The record is complete when it is made, so it goes straight to the holder and leaves any pending
// record alone.
void TSchemeEditCommands::UndoAddBlock(TBlock* block) {
  SysUndoHolder().Add(std::make_unique<TUndoAddBlock>(system_, block, nullptr));
}

void TSchemeEditCommands::UndoDeleteSelection() {
  SysUndoHolder().Add(std::make_unique<TUndoDelObjects>(system_, nullptr, nullptr));
}

void TSchemeEditCommands::UndoMerge(const TObjectClassHolder* classesBefore) {
  SysUndoHolder().Add(std::make_unique<TUndoMerge>(system_, classesBefore));
}

void TSchemeEditCommands::UndoSetLayerId(int32_t layerId) {
  SysUndoHolder().Add(std::make_unique<TUndoSetLayerId>(system_, layerId));
}

// The record waits in pending_, out of the holder, so there is nothing to undo until
// UndoLayerDataAfter stores it. There is one pending slot for every kind of edit: another Before
// step replaces a record still waiting there, and that one is lost.
void TSchemeEditCommands::UndoLayerDataBefore() {
  auto record = std::make_unique<TUndoChangeLayerData>(system_);
  record->SaveBefore(system_);
  pending_ = std::move(record);
}

void TSchemeEditCommands::UndoLayerDataAfter() {
  // The cast also serves as the check of the pair: it gives null when nothing is pending or when
  // the pending record is of another kind.
  auto* record = dynamic_cast<TUndoChangeLayerData*>(pending_.get());
  if (!record) return;
  record->SaveAfter(system_);
  // `record` points at what pending_ owns, so SaveAfter has to run before the ownership is handed
  // over.
  SysUndoHolder().Add(std::move(pending_));
}

void TSchemeEditCommands::UndoCompressLayers(int32_t targetId, const int32_t* ids,
                                             int32_t count) {
  // No SaveBefore follows here, so the record must be made while the layers are still
  // uncompressed.
  pending_ = std::make_unique<TUndoCompressLayers>(system_, targetId, ids, count);
}

void TSchemeEditCommands::UndoCompressLayersAfter() {
  auto* record = dynamic_cast<TUndoCompressLayers*>(pending_.get());
  if (!record) return;
  record->SaveAfter(system_);
  SysUndoHolder().Add(std::move(pending_));
}

// Call this before the label changes: both the name given to the record and the saved state are
// read from the block at this moment.
void TSchemeEditCommands::UndoEditBlockBefore(TBlock* block) {
  auto record =
      std::make_unique<TUndoEditBlock>(kNameLabelEditCode, system_, block->NameUtf8(), 0, 0);
  record->SaveBefore(block);
  pending_ = std::move(record);
}

void TSchemeEditCommands::UndoEditBlockAfter(TBlock* block) {
  auto* record = dynamic_cast<TUndoEditBlock*>(pending_.get());
  if (!record) return;
  // The after state is read from this argument, so it must be the block that was given to
  // UndoEditBlockBefore.
  record->SaveAfter(block);
  SysUndoHolder().Add(std::move(pending_));
}

void TSchemeEditCommands::UndoEditConnectionBefore(TConnection* connection) {
  // The record gets the connection's RuntimeId as a 32-bit number.
  auto record = std::make_unique<TUndoEditConnection>(system_, int32_t(connection->RuntimeId));
  record->SaveBefore(connection);
  pending_ = std::move(record);
}

void TSchemeEditCommands::UndoEditConnectionAfter(TConnection* connection) {
  auto* record = dynamic_cast<TUndoEditConnection*>(pending_.get());
  if (!record) return;
  record->SaveAfter(connection);
  SysUndoHolder().Add(std::move(pending_));
}

// The record reads the system itself, so the caller names no connection.
void TSchemeEditCommands::UndoConnDataBefore() {
  auto record = std::make_unique<TUndoChangeConnData>(system_);
  record->SaveBefore(system_);
  pending_ = std::move(record);
}

void TSchemeEditCommands::UndoConnDataAfter() {
  auto* record = dynamic_cast<TUndoChangeConnData*>(pending_.get());
  if (!record) return;
  record->SaveAfter(system_);
  SysUndoHolder().Add(std::move(pending_));
}

void TSchemeEditCommands::UndoOrderBefore() {
  auto record = std::make_unique<TUndoSetOrder>(system_);
  record->SaveBefore(system_);
  pending_ = std::move(record);
}

void TSchemeEditCommands::UndoOrderAfter() {
  auto* record = dynamic_cast<TUndoSetOrder*>(pending_.get());
  // After UndoGroupsBefore, for example, a call here stores nothing, and the group record stays
  // pending for UndoGroupsAfter.
  if (!record) return;
  record->SaveAfter(system_);
  SysUndoHolder().Add(std::move(pending_));
}

void TSchemeEditCommands::UndoGroupsBefore() {
  auto record = std::make_unique<TUndoSelGroupChange>(system_);
  record->SaveBefore(system_);
  pending_ = std::move(record);
}

void TSchemeEditCommands::UndoGroupsAfter() {
  auto* record = dynamic_cast<TUndoSelGroupChange*>(pending_.get());
  if (!record) return;
  record->SaveAfter(system_);
  SysUndoHolder().Add(std::move(pending_));
}
