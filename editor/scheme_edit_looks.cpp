// Name labels, switching connections off, drawing order and selection
// groups (TSchemeEditCommands).

#include <vector>

#include "connections/conn_point.h"
#include "connections/plain_connection.h"
#include "editor/scheme_edit_commands.h"
#include "editor/sys_undo_holder.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/selection_groups.h"

namespace {

constexpr int32_t kHitPoint = 1;
constexpr int32_t kHitPointLabel = 4;

// Null for a connection of another class, and for a null pointer too, so callers need only one
// test.
TPlainConnection* PlainConnectionOf(TConnection* connection) {
  return dynamic_cast<TPlainConnection*>(connection);
}

}  // namespace

void TSchemeEditCommands::SetBlockNameLabel(TBlock* block, TNameLabelOp op) {
  if (!block) return;
  const bool undo = SysUndoHolder().Enabled();
  if (undo) UndoEditBlockBefore(block);
  switch (op) {
    case nlAbove:
    case nlBelow:
      if (op == nlAbove)
        block->Options |= boNameUp;
      else
        block->Options &= ~uint32_t(boNameUp);
      // The side bit must be set by now, as the label is placed according to it.
      block->PlaceNameLabel();
      // Cleared after the placing, so that the label ends up shown and not marked as standing at
      // an offset, whatever it was before.
      block->Options &= ~uint32_t(boNameAtOffset | boNameHidden);
      break;
    case nlHide:
      block->Options |= boNameHidden;
      break;
    case nlToggle:
      block->Options ^= boNameHidden;
      break;
  }
  if (undo) UndoEditBlockAfter(block);
  Modified(ckBlockEdited);
}

bool TSchemeEditCommands::ToggleVarName(TConnection* connection, int32_t index, int32_t hitKind) {
  TPlainConnection* plain = PlainConnectionOf(connection);
  if (!plain || index < 0 || index >= plain->PointCount()) return false;
  TConnPoint* point = plain->Points[size_t(index)].get();
  // Points of other classes carry no label flags and are refused before anything is recorded.
  auto* named = dynamic_cast<TConnInternalPoint*>(point);
  if (!named) return false;
  if (hitKind == kHitPoint) {
    const int32_t kind = point->GetKind();
    if (kind != cpkBlock && kind != cpkBus && kind != cpkBusPort) return false;
  } else if (hitKind != kHitPointLabel) {
    return false;
  }
  const bool undo = SysUndoHolder().Enabled();
  if (undo) UndoEditConnectionBefore(connection);
  named->Flags ^= cpfLabelShown;
  // Only a label that has just become visible is placed, and only when its position is not fixed.
  // A fixed one reappears where it was, and hiding a label leaves its position flags alone.
  if ((named->Flags & cpfLabelShown) && !(named->Flags & cpfLabelFixed)) {
    named->AutoPlaceLabel(plain, index);
    // The position now comes from the automatic placing, so it must not count as one given
    // explicitly.
    named->Flags &= ~uint32_t(cpfLabelExplicit | cpfLabelFixed);
  }
  Modified(ckConnectionEdited);
  if (undo) UndoEditConnectionAfter(connection);
  return true;
}

bool TSchemeEditCommands::SwitchSelectedConnections() {
  if (!system_) return false;
  int32_t on = 0, off = 0;
  // With 2 on and 3 off all are switched on; with 2 and 2 all are switched off, and the next call
  // switches them on again.
  system_->CountSelected(nullptr, nullptr, nullptr, &on, &off);
  if (on + off == 0) return false;
  // A tie switches off.
  const bool switchOn = on < off;
  // Gathered first because their number chooses the undo record: one connection is recorded by
  // itself, several through the record of connection data. The same choice must be made before and
  // after the change.
  std::vector<TConnection*> plain;
  for (TConnection* c = system_->FirstConn; c; c = c->Next)
    if (c->Selected == 1 && c->GetKind() == cnkPlain) plain.push_back(c);
  if (plain.empty()) return false;
  const bool undo = SysUndoHolder().Enabled();
  const bool single = plain.size() == 1;
  if (undo) {
    if (single)
      UndoEditConnectionBefore(plain.front());
    else
      UndoConnDataBefore();
  }
  for (TConnection* c : plain) {
    // The flag is set or cleared, not flipped, so a mixed selection becomes uniform.
    if (switchOn)
      c->Flags &= ~uint32_t(cfOff);
    else
      c->Flags |= cfOff;
  }
  if (undo) {
    if (single)
      UndoEditConnectionAfter(plain.front());
    else
      UndoConnDataAfter();
  }
  Modified(ckConnectionEdited);
  return true;
}

bool TSchemeEditCommands::ReorderSelection(bool toFront) {
  if (!system_) return false;
  // The selected objects are gathered before any is moved: PlaceAfter relinks the lists, and a
  // walk along Next during the moves could skip objects or meet them twice.
  std::vector<TBlock*> blocks;
  std::vector<TPlainConnection*> conns;
  for (TBlock* b = system_->FirstChild; b; b = b->Next)
    if (b->Selected == 1) blocks.push_back(b);
  // Selected connections of other classes keep their place, and a selection of nothing else counts
  // as empty below.
  for (TConnection* c = system_->FirstConn; c; c = c->Next)
    if (c->Selected == 1)
      if (TPlainConnection* plain = PlainConnectionOf(c)) conns.push_back(plain);
  if (blocks.empty() && conns.empty()) return false;
  const bool undo = SysUndoHolder().Enabled();
  if (undo) UndoOrderBefore();
  // Each one goes right behind the one placed before it; the first to the
  // head of the list, or behind the last object to end it.
  TBlock* behindBlock = toFront ? system_->LastChild : nullptr;
  // The selected blocks keep their order among themselves. With A B C D and B, C selected, the
  // front gives A D B C and the back gives B C A D.
  for (TBlock* b : blocks) {
    b->PlaceAfter(behindBlock);
    behindBlock = b;
  }
  // Connections form a list of their own and are ordered apart from the blocks.
  TConnection* behindConn = toFront ? system_->LastConn : nullptr;
  for (TPlainConnection* c : conns) {
    c->PlaceAfter(behindConn);
    behindConn = c;
  }
  if (undo) UndoOrderAfter();
  Modified(ckOrderChanged);
  return true;
}

void TSchemeEditCommands::ChangeGroups(TGroupOp op) {
  if (!system_) return;
  const bool undo = SysUndoHolder().Enabled();
  // Opened before the group holder is looked up and closed whether or not there is one, so the two
  // records stay paired.
  if (undo) UndoGroupsBefore();
  TSelectionGroupHolder* groups = system_->SelectionGroups();
  if (groups) {
    switch (op) {
      case grGroup:
        groups->GroupSelection(system_);
        break;
      case grUngroup:
        groups->UngroupSelection(system_);
        break;
      case grUngroupAll:
        groups->UngroupAllSelected(system_);
        break;
    }
  }
  // Groups are no part of what the scheme stores as changed.
  if (undo) UndoGroupsAfter();
}
