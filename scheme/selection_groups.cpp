/*
 * Keeps sets of block names and connection ids, so that selecting one member can mark the whole
 * set. A group is captured from the current marks and applied by looking its members up again, so
 * it holds no pointers to scheme objects. The holder stores groups oldest first and searches from
 * the end, which makes the newest group containing a member the one that acts. Dissolving a group
 * leaves a null entry until the list is compacted, so indexes stay valid during a pass.
 */
#include "scheme/selection_groups.h"

#include <algorithm>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "scheme/connection.h"

void TSelectionGroup::Capture(TMacroBlock* subsystem) {
  Clear();
  if (!subsystem) return;
  for (TBlock* child = subsystem->FirstChild; child; child = child->Next)
    if (child->Selected == 1) BlockNames.push_back(child->NameUtf8());
  for (TConnection* c = subsystem->FirstConn; c; c = c->Next)
    if (c->Selected == 1) ConnIds.push_back(c->RuntimeId);
}

void TSelectionGroup::Clear() {
  BlockNames.clear();
  ConnIds.clear();
}

bool TSelectionGroup::ContainsBlock(const std::string& name) const {
  return std::find(BlockNames.begin(), BlockNames.end(), name) != BlockNames.end();
}

bool TSelectionGroup::ContainsConnection(int32_t id) const {
  return std::find(ConnIds.begin(), ConnIds.end(), id) != ConnIds.end();
}

void TSelectionGroup::Apply(TMacroBlock* subsystem, bool select) const {
  if (!subsystem) return;
  // Selection marks are 1 for selected and 2 for not selected; the setter is used so that the
  // subsystem's counts follow.
  const uint8_t mark = select ? 1 : 2;
  // A name or id that finds nothing in the subsystem is skipped.
  for (const std::string& name : BlockNames)
    if (TBlock* block = subsystem->FindBlockByName(name)) block->SetSelected(mark);
  for (int32_t id : ConnIds)
    if (TConnection* c = subsystem->FindConnById(id)) c->SetSelected(mark);
}

void TSelectionGroup::RenameBlock(const std::string& oldName, const std::string& newName) {
  for (std::string& name : BlockNames)
    if (name == oldName) name = newName;
}

// Each list is preceded by its length. A failure stops at once, and what was written before it
// stays in the stream.
bool TSelectionGroup::SaveBin(TBaseIO* stream) const {
  if (!IOWriteInt(stream, static_cast<int32_t>(BlockNames.size()))) return false;
  for (const std::string& name : BlockNames)
    if (!IOWriteUtf8(stream, name)) return false;
  if (!IOWriteInt(stream, static_cast<int32_t>(ConnIds.size()))) return false;
  for (int32_t id : ConnIds)
    if (!IOWriteInt(stream, id)) return false;
  return true;
}

void TSelectionGroupHolder::GroupSelection(TMacroBlock* subsystem) {
  auto group = std::make_unique<TSelectionGroup>();
  group->Capture(subsystem);
  if (!group->Empty()) Groups.push_back(std::move(group));
}

void TSelectionGroupHolder::Resize(int32_t n) {
  // New places are filled with null: going from 3 groups to 5 keeps the three and adds two null
  // entries. A negative size counts as 0.
  Groups.resize(static_cast<size_t>(std::max(n, 0)));
}

void TSelectionGroupHolder::Compact() {
  std::erase_if(Groups, [](const std::unique_ptr<TSelectionGroup>& g) { return !g; });
}

void TSelectionGroupHolder::Assign(const TSelectionGroupHolder& other) {
  // Without this check, assigning a holder to itself would clear the groups it is about to copy.
  if (&other == this) return;
  Clear();
  Groups.reserve(other.Groups.size());
  for (const auto& group : other.Groups) Groups.push_back(group ? group->Clone() : nullptr);
}

int32_t TSelectionGroupHolder::IndexOfGroupOfBlock(const std::string& name) const {
  // With group 0 holding A and B, and group 1 holding A, B and C, a search for A gives 1. Null
  // entries are passed over.
  for (int32_t i = Count() - 1; i >= 0; --i) {
    const TSelectionGroup* group = Groups[static_cast<size_t>(i)].get();
    if (group && group->ContainsBlock(name)) return i;
  }
  return -1;
}

int32_t TSelectionGroupHolder::IndexOfGroupOfConnection(int32_t id) const {
  for (int32_t i = Count() - 1; i >= 0; --i) {
    const TSelectionGroup* group = Groups[static_cast<size_t>(i)].get();
    if (group && group->ContainsConnection(id)) return i;
  }
  return -1;
}

TSelectionGroup* TSelectionGroupHolder::FindGroupOfBlock(const std::string& name) const {
  const int32_t index = IndexOfGroupOfBlock(name);
  return index < 0 ? nullptr : Groups[static_cast<size_t>(index)].get();
}

TSelectionGroup* TSelectionGroupHolder::FindGroupOfConnection(int32_t id) const {
  const int32_t index = IndexOfGroupOfConnection(id);
  return index < 0 ? nullptr : Groups[static_cast<size_t>(index)].get();
}

void TSelectionGroupHolder::SelectByName(TMacroBlock* subsystem, const std::string& name,
                                         bool select) const {
  // Older groups that also hold the block are not applied.
  if (const TSelectionGroup* group = FindGroupOfBlock(name)) group->Apply(subsystem, select);
}

void TSelectionGroupHolder::SelectByNumber(TMacroBlock* subsystem, int32_t id, bool select) const {
  if (const TSelectionGroup* group = FindGroupOfConnection(id)) group->Apply(subsystem, select);
}

void TSelectionGroupHolder::ForgetBlock(const std::string& name) {
  // Null entries are dropped in the same pass, so the indexes of the remaining groups may shift.
  std::erase_if(Groups, [&](const std::unique_ptr<TSelectionGroup>& g) {
    return !g || g->ContainsBlock(name);
  });
}

void TSelectionGroupHolder::ForgetConnection(int32_t id) {
  std::erase_if(Groups, [&](const std::unique_ptr<TSelectionGroup>& g) {
    return !g || g->ContainsConnection(id);
  });
}

void TSelectionGroupHolder::RenameBlock(const std::string& oldName, const std::string& newName) {
  for (auto& group : Groups)
    if (group) group->RenameBlock(oldName, newName);
}

void TSelectionGroupHolder::UngroupSelection(TMacroBlock* subsystem) {
  if (!subsystem) return;
  // The selection is recorded before the loops clear marks, and it is what the last step restores.
  const TSelectionGroup selected(subsystem);
  // A dissolved group deselects its members, so each group is reached
  // through one of them only.
  auto dissolve = [&](int32_t index) {
    if (index < 0) return;
    std::unique_ptr<TSelectionGroup>& group = Groups[static_cast<size_t>(index)];
    // Members must be deselected while the group still exists; this also keeps the loops from
    // reaching an older group through another of its members.
    group->Apply(subsystem, false);
    group.reset();
  };
  // Take groups 0 {A, B} and 1 {A, B, C} with all three selected. A dissolves group 1 and all
  // three lose their marks, so B and C are passed over and group 0 survives.
  for (TBlock* child = subsystem->FirstChild; child; child = child->Next)
    if (child->Selected == 1) dissolve(IndexOfGroupOfBlock(child->NameUtf8()));
  for (TConnection* c = subsystem->FirstConn; c; c = c->Next)
    if (c->Selected == 1) dissolve(IndexOfGroupOfConnection(c->RuntimeId));
  Compact();
  // Also marks selected objects again that were deselected as members of a dissolved group.
  selected.Apply(subsystem, true);
}

void TSelectionGroupHolder::UngroupAllSelected(TMacroBlock* subsystem) {
  if (!subsystem) return;
  // The marks stay, so every further selected member of a dissolved group
  // reaches its next older group.
  auto dissolve = [&](int32_t index) {
    if (index >= 0) Groups[static_cast<size_t>(index)].reset();
  };
  // With the same groups {A, B} and {A, B, C}, A dissolves the newer one, B then finds the older
  // one, and C finds none.
  for (TBlock* child = subsystem->FirstChild; child; child = child->Next)
    if (child->Selected == 1) dissolve(IndexOfGroupOfBlock(child->NameUtf8()));
  for (TConnection* c = subsystem->FirstConn; c; c = c->Next)
    if (c->Selected == 1) dissolve(IndexOfGroupOfConnection(c->RuntimeId));
  Compact();
}

bool TSelectionGroupHolder::SaveBin(TBaseIO* stream) const {
  // Null entries exist only inside the operations above; an empty group
  // stands in for one so that the count stays right.
  if (!IOWriteInt(stream, Count())) return false;
  for (const auto& group : Groups)
    if (!(group ? group->SaveBin(stream) : TSelectionGroup().SaveBin(stream))) return false;
  return true;
}

