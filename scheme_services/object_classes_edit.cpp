/*
 * Edits a detached copy of the scheme's classes, then carries the result to whatever refers to
 * classes by index. Positions shift with moves, merges and deletions, so ids tie the copy to the
 * old classes: NewIndexOfOld goes from old index to id to new index, and class lists and filter
 * conditions are both converted through it. The scheme must still hold its old classes meanwhile,
 * and a list must be converted once, as a second pass would read new indexes as old ones.
 */
#include "scheme_services/object_classes_edit.h"

#include <algorithm>
#include <memory>

#include "editor/sys_undo_holder.h"
#include "editor/undo_object_class_records.h"
#include "scheme/class_filters_list.h"
#include "scheme/class_visibility.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "scheme/object_class_list.h"

namespace {

// Cuts control characters as well as spaces at both ends. The unsigned cast keeps UTF-8 bytes from
// 0x80 up from comparing as negative and being cut too.
std::string TrimClassName(const std::string& name) {
  size_t begin = 0;
  size_t end = name.size();
  while (begin < end && static_cast<unsigned char>(name[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(name[end - 1]) <= ' ') --end;
  return name.substr(begin, end - begin);
}

}  // namespace

TObjectClassesEdit::TObjectClassesEdit(const TObjectClassHolder& classes) {
  for (int32_t i = 0; i < classes.Count(); ++i) {
    TObjectClass* c = classes.At(i);
    TClassEditEntry entry;
    entry.Name = c->Name.GetUtf8();
    entry.ClassId = c->ClassId;
    entry.TranslId = c->TranslId;
    entry.UseCount = c->UseCount;
    Classes.push_back(std::move(entry));
  }
}

int32_t TObjectClassesEdit::LiveCount() const {
  return static_cast<int32_t>(
      std::count_if(Classes.begin(), Classes.end(), [](const TClassEditEntry& e) { return e.Live(); }));
}

// Searches deleted and merged entries too; Add and NewIndexOfOld rely on that.
int32_t TObjectClassesEdit::IndexOfId(int32_t classId) const {
  for (size_t i = 0; i < Classes.size(); ++i)
    if (Classes[i].ClassId == classId) return static_cast<int32_t>(i);
  return -1;
}

// Keeps the index of a live entry here equal to its index in the holder LiveClasses fills, on
// which NewIndexOfOld depends. The partition is stable, so the order the user gave the live
// classes survives.
void TObjectClassesEdit::SortLiveFirst() {
  std::stable_partition(Classes.begin(), Classes.end(),
                        [](const TClassEditEntry& e) { return e.Live(); });
}

std::string TObjectClassesEdit::DisplayText(int32_t index, const std::string& usedSuffix) const {
  const TClassEditEntry& entry = Classes[static_cast<size_t>(index)];
  return entry.UseCount > 0 ? entry.Name + " " + usedSuffix : entry.Name;
}

void TObjectClassesEdit::Move(int32_t from, int32_t to) {
  const int32_t live = LiveCount();
  if (from < 0 || from >= live || to < 0) return;
  // The place counts with the moved entry already taken out: in A,B,C,D moving 0 to 2 gives
  // B,C,A,D. The clamp keeps the entry ahead of the deleted and merged ones; with four live
  // classes a `to` of 9 becomes 3.
  if (to >= live) to = live - 1;
  TClassEditEntry moved = Classes[static_cast<size_t>(from)];
  Classes.erase(Classes.begin() + from);
  Classes.insert(Classes.begin() + to, std::move(moved));
}

void TObjectClassesEdit::Rename(int32_t index, const std::string& name) {
  if (index < 0 || index >= LiveCount()) return;
  Classes[static_cast<size_t>(index)].Name = TrimClassName(name);
}

int32_t TObjectClassesEdit::Add(const std::string& baseName) {
  // With five live classes the numbering starts at 4 and goes on to 5 if that name is taken. Names
  // of deleted and merged entries count as taken.
  int32_t number = std::max(LiveCount() - 1, 1);
  auto taken = [&](const std::string& name) {
    return std::any_of(Classes.begin(), Classes.end(),
                       [&](const TClassEditEntry& e) { return e.Name == name; });
  };
  std::string name;
  do {
    name = baseName + " " + std::to_string(number++);
  } while (taken(name));
  // A new id: below the smallest unused, as the scheme's holder hands them.
  int32_t id = 0;
  while (IndexOfId(id) >= 0) ++id;
  // With ids 0, 1 and 2 and class 1 deleted, the new class gets 3. Reusing 1 would make
  // NewIndexOfOld map the old class onto the new one.
  TClassEditEntry entry;
  entry.Name = name;
  entry.ClassId = id;
  entry.State = kClassAdded;
  const int32_t at = LiveCount();
  Classes.insert(Classes.begin() + at, std::move(entry));
  return at;
}

void TObjectClassesEdit::Delete(const std::vector<int32_t>& indexes) {
  std::vector<int32_t> deletedIds;
  for (int32_t index : indexes) {
    if (index < 0 || index >= static_cast<int32_t>(Classes.size())) continue;
    deletedIds.push_back(Classes[static_cast<size_t>(index)].ClassId);
  }
  // One pass is enough for the classes merged into deleted ones: Merge redirects earlier merges to
  // its own target, so there is no chain to follow.
  for (TClassEditEntry& entry : Classes) {
    const bool selected =
        std::find(deletedIds.begin(), deletedIds.end(), entry.ClassId) != deletedIds.end();
    const bool mergedIntoDeleted =
        entry.State == kClassMerged &&
        std::find(deletedIds.begin(), deletedIds.end(), entry.MergeTargetId) != deletedIds.end();
    if (selected || mergedIntoDeleted) {
      entry.State = kClassDeleted;
      entry.MergeTargetId = -1;
    }
  }
  SortLiveFirst();
}

int32_t TObjectClassesEdit::Merge(const std::vector<int32_t>& indexes) {
  if (indexes.size() < 2) return indexes.empty() ? -1 : indexes.front();
  std::vector<int32_t> ids;
  for (int32_t index : indexes)
    if (index >= 0 && index < static_cast<int32_t>(Classes.size()))
      ids.push_back(Classes[static_cast<size_t>(index)].ClassId);
  if (ids.empty()) return -1;
  const int32_t targetId = ids.front();
  for (size_t k = 1; k < ids.size(); ++k) {
    TClassEditEntry& target = Classes[static_cast<size_t>(IndexOfId(targetId))];
    TClassEditEntry& merged = Classes[static_cast<size_t>(IndexOfId(ids[k]))];
    merged.State = kClassMerged;
    merged.MergeTargetId = targetId;
    target.Name += "," + merged.Name;
    target.UseCount += merged.UseCount;
    // Classes merged earlier into this one move on to the new target: with C already in B, merging
    // B into A points C at A. Otherwise NewIndexOfOld would find B no longer live and report C as
    // gone.
    for (TClassEditEntry& other : Classes)
      if (other.State == kClassMerged && other.MergeTargetId == merged.ClassId)
        other.MergeTargetId = targetId;
  }
  SortLiveFirst();
  // The target moves when entries before it leave the live part: merging index 0 into index 2
  // leaves the target at 1.
  return IndexOfId(targetId);
}

// `merged` tells a replaced class from a merely renumbered one; it is set even when the result is
// -1 because the target is not live.
int32_t TObjectClassesEdit::NewIndexOfOld(const TObjectClassHolder& old, int32_t oldIndex,
                                          bool* merged) const {
  if (merged) *merged = false;
  TObjectClass* c = old.At(oldIndex);
  if (!c) return -1;
  const int32_t index = IndexOfId(c->ClassId);
  if (index < 0) return -1;
  const TClassEditEntry& entry = Classes[static_cast<size_t>(index)];
  if (entry.State == kClassDeleted) return -1;
  if (entry.State == kClassMerged) {
    if (merged) *merged = true;
    const int32_t target = IndexOfId(entry.MergeTargetId);
    return target >= 0 && Classes[static_cast<size_t>(target)].Live() ? target : -1;
  }
  return index;
}

void TObjectClassesEdit::LiveClasses(TObjectClassHolder& out) const {
  out.Clear();
  for (const TClassEditEntry& entry : Classes) {
    if (!entry.Live()) continue;
    TObjectClass* c = out.AddClass(nullptr, false);
    c->Name.SetUtf8(entry.Name);
    c->ClassId = entry.ClassId;
    c->TranslId = entry.TranslId;
    c->UseCount = entry.UseCount;
  }
}

// Builds the new list aside, since the look-ahead still reads the old one. Example: of A, B, C (0,
// 1, 2), B was merged into C, so C is now 1. In the list [1, 2] the entry for B is skipped because
// the later C also gives 1, and the result is [1]. A list that loses all its classes becomes empty
// and counts as changed.
bool TObjectClassesEditApplier::ApplyClassEdits(TObjectClassList& list) {
  if (list.IsEmpty()) return false;
  TObjectClassList edited;
  std::vector<int32_t> converted;  // entries already converted (new indexes)
  bool changed = false;
  for (int32_t i = 0; i < list.Count(); ++i) {
    const int32_t entry = list.At(i);
    bool merged = false;
    const int32_t now = edit_.NewIndexOfOld(old_, entry, &merged);
    if (now < 0) {
      changed = true;
      continue;
    }
    if (merged) {
      changed = true;
      // The target is named already: by a converted entry, or by a later
      // entry still naming the old classes.
      bool named = std::find(converted.begin(), converted.end(), now) != converted.end();
      for (int32_t j = i + 1; j < list.Count() && !named; ++j) {
        bool laterMerged = false;
        named = edit_.NewIndexOfOld(old_, list.At(j), &laterMerged) == now && !laterMerged;
      }
      if (named) continue;
    } else if (now != entry) {
      changed = true;
    }
    converted.push_back(now);
    edited.Add(now, false);
  }
  if (changed) list.Assign(&edited);
  return changed;
}

namespace {

// A class that is gone becomes -1, which ValidateFilterCondition prunes, so renumbering has to
// come first.
void RenumberFilterCondition(TClassFilterOperation& node, const TObjectClassHolder& old,
                             const TObjectClassesEdit& edit) {
  if (node.Kind == TClassFilterOperation::okClass ||
      node.Kind == TClassFilterOperation::okClassOnly)
    node.Class = edit.NewIndexOfOld(old, node.Class, nullptr);
  for (TClassFilterOperation& child : node.Children) RenumberFilterCondition(child, old, edit);
}

// Prunes a condition; false when nothing valid is left. A group left with
// one child becomes that child; a negated group passes its negation on, so
// that the condition keeps its meaning ("not (a and b)" after b went away
// is "not a").
bool ValidateFilterCondition(TClassFilterOperation& node) {
  switch (node.Kind) {
    case TClassFilterOperation::okClass:
    case TClassFilterOperation::okClassOnly:
      return node.Class >= 0;
    case TClassFilterOperation::okEmpty:
    case TClassFilterOperation::okAll:
      return true;
    case TClassFilterOperation::okAnd:
    case TClassFilterOperation::okOr: {
      std::vector<TClassFilterOperation> kept;
      for (TClassFilterOperation& child : node.Children)
        if (ValidateFilterCondition(child)) kept.push_back(std::move(child));
      node.Children = std::move(kept);
      if (node.Children.empty()) return false;
      if (node.Children.size() == 1) {
        TClassFilterOperation& only = node.Children.front();
        const bool negationMatters = only.Kind != TClassFilterOperation::okClassOnly &&
                                     only.Kind != TClassFilterOperation::okAll;
        // The negation is not handed to a child of kind okClassOnly or okAll; the group stays
        // around it to carry the negation.
        if (node.Negate && !negationMatters) return true;  // keep the group
        // Two negations cancel: "not (not a)" gives 1 ^ 1 = 0. This is worked out before TakeOver
        // because `only` lives among the node's own children.
        const uint8_t negate = static_cast<uint8_t>((only.Negate ^ node.Negate) & 1);
        node.TakeOver(only);  // the node keeps its order
        node.Negate = negate;
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

void ApplyClassEditsToFilters(TClassFiltersList& filters, const TObjectClassHolder& old,
                              const TObjectClassesEdit& edit) {
  std::vector<TClassFilter> kept;
  for (TClassFilter& filter : filters.Filters) {
    std::vector<TClassFilterOption> options;
    for (TClassFilterOption& option : filter.Options) {
      RenumberFilterCondition(option.Condition, old, edit);
      if (ValidateFilterCondition(option.Condition)) options.push_back(std::move(option));
    }
    filter.Options = std::move(options);
    if (!filter.Options.empty()) kept.push_back(std::move(filter));
  }
  filters.Filters = std::move(kept);
}

void ApplyObjectClassesEdit(const TObjectClassesEdit& edit, TMacroBlock* root,
                            TObjectClassList* listToUpdate) {
  TObjectClassHolder& scheme = SchemeClasses();
  TObjectClassHolder after;
  edit.LiveClasses(after);
  after.LastTranslId = scheme.LastTranslId;
  // Built before anything is converted, so that it receives the old filters and classes;
  // FiltersAfter is filled in once the filters have been converted.
  std::unique_ptr<TUndoObjClassesEdit> record;
  if (SysUndoHolder().Enabled())
    record = std::make_unique<TUndoObjClassesEdit>(scheme, after, SchemeClassFilters());
  ApplyClassEditsToFilters(SchemeClassFilters(), scheme, edit);
  TObjectClassesEditApplier applier(scheme, edit);
  if (root) root->ObjectClasses(applier, record.get());
  if (listToUpdate) applier.ApplyClassEdits(*listToUpdate);
  if (record) {
    record->FiltersAfter.Assign(SchemeClassFilters());
    SysUndoHolder().Add(std::move(record));
  }
  // This comes after the conversions because `applier` holds a reference to `scheme` and looks up
  // the old classes through it.
  scheme.Assign(after);
  RefreshClassVisibility(root);
}
