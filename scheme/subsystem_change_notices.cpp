// TMacroBlock: telling the children and connections that a child or its
// variables were renamed, or that a structure type changed.

#include "foundation/string_pairs.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/selection_groups.h"

void TMacroBlock::NotifyChildRenamed(const std::string& oldName, TBlock* block,
                                     const TStringPairs* varRenames,
                                     const TStringPairs* channelRenames) {
  if (!NoticesEnabled) return;
  // Empty rename lists rename nothing: the notice is held as one without.
  const bool renamesNothing = (!varRenames || varRenames->Count() == 0) &&
                              (!channelRenames || channelRenames->Count() == 0);
  if (RenameNoticeHolds > 0 && block && block->Parent == this && renamesNothing &&
      block->NameUtf8() == oldName) {
    heldRenames_.emplace_back(oldName, block);
    return;
  }
  SendHeldRenameNotices();
  if (SelectionGroupStore && block && block->NameUtf8() != oldName)
    SelectionGroupStore->RenameBlock(oldName, block->NameUtf8());
  for (TBlock* child = FirstChild; child; child = child->Next) child->ChildRenamed();
  for (TConnection* c = FirstConn; c; c = c->Next)
    c->BlockRenamed(oldName, block, varRenames, channelRenames);
}

void TMacroBlock::NotifyChildReadInPlace(TBlock* block, const std::vector<TConnection*>& atBlock) {
  if (!NoticesEnabled || !block) return;
  SendHeldRenameNotices();
  // The children's own reaction to a rename does nothing.
  const std::string& name = block->NameUtf8();
  for (TConnection* c : atBlock) c->BlockRenamed(name, block, nullptr, nullptr);
}

void TMacroBlock::SendHeldRenameNotices() {
  if (heldRenames_.empty()) return;
  std::vector<std::pair<std::string, TBlock*>> held;
  held.swap(heldRenames_);
  // They were heard with notices on and the names stay as they were, so
  // one walk tells every connection what the notices one by one would. A
  // block that has left or was renamed since has nothing more to tell.
  TRenamedBlocks byOldName;
  byOldName.reserve(held.size());
  for (const auto& [name, block] : held)
    if (block->Parent == this && block->NameUtf8() == name) byOldName.emplace(name, block);
  if (byOldName.empty()) return;
  // The children's own reaction to a rename does nothing. The blocks keep
  // their names: only the connections with an end naming one of them bind
  // again; the others' ends and links are as they were.
  std::vector<std::string> names;
  names.reserve(byOldName.size());
  for (const auto& entry : byOldName) names.push_back(entry.first);
  std::vector<TConnection*> naming;
  ConnNames.ConnectionsNamingAny(names, naming);
  for (TConnection* c : naming)
    if (c->NamesAnyBlockOf(byOldName)) c->BlocksRenamedTogether(byOldName);
}

void TMacroBlock::DropHeldRenamesAmong(
    const std::vector<std::pair<std::string, TBlock*>>& renamed) {
  // Both lists follow the order the children were read in: a waiting
  // notice is looked for after the last one found, and the first one not
  // found keeps itself and all after it.
  size_t next = 0;
  size_t kept = 0;
  bool matching = true;
  for (size_t i = 0; i < heldRenames_.size(); ++i) {
    if (matching) {
      const auto& held = heldRenames_[i];
      size_t at = next;
      while (at < renamed.size() && renamed[at].second != held.second) ++at;
      if (at < renamed.size() && renamed[at].first == held.first) {
        next = at + 1;
        continue;
      }
      matching = false;
    }
    if (kept != i) heldRenames_[kept] = std::move(heldRenames_[i]);
    ++kept;
  }
  heldRenames_.resize(kept);
}

void TMacroBlock::NotifyChildrenRenamed(
    const std::vector<std::pair<std::string, TBlock*>>& renamed) {
  // A waiting notice of a child told here again, by the same name, has
  // nothing to tell before: the walk below tells every connection what it
  // would.
  if (NoticesEnabled && !renamed.empty()) DropHeldRenamesAmong(renamed);
  SendHeldRenameNotices();
  if (!NoticesEnabled || renamed.empty()) return;
  TRenamedBlocks byOldName;
  for (const auto& [oldName, block] : renamed) {
    if (!block) continue;
    if (SelectionGroupStore && block->NameUtf8() != oldName)
      SelectionGroupStore->RenameBlock(oldName, block->NameUtf8());
    // The first block of an old name takes the ends, as one notice after
    // the other would have it.
    byOldName.emplace(oldName, block);
  }
  if (byOldName.empty()) return;
  for (TBlock* child = FirstChild; child; child = child->Next) child->ChildRenamed();
  for (TConnection* c = FirstConn; c; c = c->Next) c->BlocksRenamedTogether(byOldName);
}

void TMacroBlock::StructTypeChanged(const std::string& typeName, TStructVar* newType,
                                    TTextFileStack* loadErrors, TSomeBlockDataList* savedList) {
  TBlock::StructTypeChanged(typeName, newType, loadErrors, savedList);
  for (TBlock* child = FirstChild; child; child = child->Next)
    child->StructTypeChanged(typeName, newType, loadErrors, savedList);
  for (TConnection* c = FirstConn; c; c = c->Next)
    c->StructTypeChanged(typeName, newType, loadErrors);
}
