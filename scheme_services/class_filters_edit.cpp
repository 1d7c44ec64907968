/*
 * Edits a filter option's condition tree in place and commits a finished working copy to the
 * scheme. Nodes are addressed by paths of child positions, which each edit resolves from the root;
 * adding and deleting return the path to select next. Groups carry children and no class, while
 * leaves carry no children, and the edits restore this rule whenever a node changes kind.
 * Committing replaces the scheme's filters, assigns ids, updates the subsystems and records the
 * undo step, in that order.
 */
#include "scheme_services/class_filters_edit.h"

#include <algorithm>
#include <memory>
#include <set>

#include "editor/sys_undo_holder.h"
#include "editor/undo_object_class_records.h"
#include "foundation/placeholders.h"
#include "scheme/class_filters_list.h"
#include "scheme/class_visibility.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"

namespace {

bool IsConditionGroup(const TClassFilterOperation& node) {
  return node.Kind == TClassFilterOperation::okAnd || node.Kind == TClassFilterOperation::okOr;
}

bool ConditionUsesClass(uint8_t kind) {
  return kind == TClassFilterOperation::okClass || kind == TClassFilterOperation::okClassOnly;
}

// Keeps the kept classes of the scheme, so that the edit of the filters
// changes no class list.
class TKeepClassesApplier : public TClassEditApplier {
 public:
  bool ApplyClassEdits(TObjectClassList&) override { return false; }
};

}  // namespace

// The path {1, 0} means the root's second child, then that node's first child. The pointer leads
// into the parent's Children, so an edit of that list can make it stale; resolve the path again
// afterwards.
TClassFilterOperation* ConditionAt(TClassFilterOperation& root, const TConditionPath& path) {
  TClassFilterOperation* node = &root;
  for (int32_t index : path) {
    if (index < 0 || index >= static_cast<int32_t>(node->Children.size())) return nullptr;
    node = &node->Children[static_cast<size_t>(index)];
  }
  return node;
}

TConditionPath ConditionAddTarget(TClassFilterOperation& root, const TConditionPath& selected) {
  TClassFilterOperation* node = ConditionAt(root, selected);
  // A path that finds no node is returned as it is, and AddFilterCondition then refuses it without
  // changing the tree.
  if (!node || IsConditionGroup(*node) || selected.empty()) return selected;
  return TConditionPath(selected.begin(), selected.end() - 1);
}

TConditionPath AddFilterCondition(TClassFilterOperation& root, const TConditionPath& target,
                                  uint8_t kind, uint8_t negate, int32_t classIndex) {
  TClassFilterOperation* node = ConditionAt(root, target);
  if (!node) return target;
  if (!IsConditionGroup(*node)) {
    // The copy must be taken before the node is overwritten. It keeps its own Negate, so the new
    // group starts without negation and the old condition keeps its meaning. For example, adding
    // class 5 to a root leaf of class 3 gives an "and" of 3 and 5 and returns {1}; from an okOff
    // root the result holds only 5 and returns {0}.
    TClassFilterOperation former = *node;
    former.Order = 0;
    node->Children.clear();
    if (former.Kind != TClassFilterOperation::okOff) node->AppendChild(std::move(former));
    node->Kind = TClassFilterOperation::okAnd;
    node->Negate = 0;
    node->Class = -1;
  }
  TClassFilterOperation added;
  added.Kind = kind;
  added.Negate = negate;
  added.Class = ConditionUsesClass(kind) ? classIndex : -1;
  // Taken before the append, so Order equals the position the new child will get.
  added.Order = static_cast<int32_t>(node->Children.size());
  node->AppendChild(std::move(added));
  TConditionPath path = target;
  path.push_back(static_cast<int32_t>(node->Children.size()) - 1);
  return path;
}

void EditFilterCondition(TClassFilterOperation& node, uint8_t kind, uint8_t negate,
                         int32_t classIndex) {
  const bool toGroup =
      kind == TClassFilterOperation::okAnd || kind == TClassFilterOperation::okOr;
  // Switching between "and" and "or" skips this step and keeps the children as they are. A leaf is
  // wrapped whole, so its negation stays with the child and `negate` applies to the new group.
  if (toGroup && !IsConditionGroup(node)) {
    TClassFilterOperation former = node;
    former.Order = 0;
    node.Children.clear();
    node.AppendChild(std::move(former));
  }
  node.Kind = kind;
  node.Negate = negate;
  node.Class = ConditionUsesClass(kind) ? classIndex : -1;
  if (!toGroup) node.Children.clear();
}

TConditionPath DeleteFilterCondition(TClassFilterOperation& root, const TConditionPath& path) {
  if (path.empty()) return path;
  const TConditionPath parentPath(path.begin(), path.end() - 1);
  TClassFilterOperation* parent = ConditionAt(root, parentPath);
  const int32_t index = path.back();
  if (!parent || index < 0 || index >= static_cast<int32_t>(parent->Children.size())) return path;
  // Stays -1 when no sibling comes before the removed node. Deleting {0} from a root with two
  // children then selects {0} again, now the former second child; deleting an only child selects
  // the parent.
  int32_t previous = -1;
  parent->RemoveChild(&parent->Children[static_cast<size_t>(index)], &previous);
  TConditionPath select = parentPath;
  if (previous >= 0)
    select.push_back(previous);
  else if (!parent->Children.empty())
    select.push_back(0);
  return select;
}

// Negate changes the text of okEmpty, okClass and the two groups only; the other kinds read the
// same either way.
std::string ClassFilterConditionText(const TClassFilterOperation& node,
                                     const TConditionTexts& texts) {
  const std::string name = SchemeClasses().NameAt(node.Class);
  switch (node.Kind) {
    case TClassFilterOperation::okEmpty:
      return ReplacePlaceholders(node.Negate ? texts.AnyClass.c_str() : texts.NoClass.c_str());
    case TClassFilterOperation::okClass:
      return ReplacePlaceholders(node.Negate ? texts.NotClass.c_str() : texts.Class.c_str(),
                                 "%NAME", name.c_str());
    case TClassFilterOperation::okClassOnly:
      return ReplacePlaceholders(texts.ClassOnly.c_str(), "%NAME", name.c_str());
    case TClassFilterOperation::okAnd:
      return ReplacePlaceholders(node.Negate ? texts.NotAnd.c_str() : texts.And.c_str());
    case TClassFilterOperation::okOr:
      return ReplacePlaceholders(node.Negate ? texts.NotOr.c_str() : texts.Or.c_str());
    case TClassFilterOperation::okAll:
      return ReplacePlaceholders(texts.True.c_str());
    default:
      return ReplacePlaceholders(texts.None.c_str());
  }
}

void CommitClassFilters(const TClassFiltersList& working, TMacroBlock* root) {
  std::unique_ptr<TUndoObjClassesEdit> record;
  // Built before Assign, while the scheme still holds the old filters that undo must bring back.
  // The classes are passed twice because this edit leaves them unchanged.
  if (SysUndoHolder().Enabled())
    record = std::make_unique<TUndoObjClassesEdit>(SchemeClasses(), SchemeClasses(),
                                                   SchemeClassFilters());
  SchemeClassFilters().Assign(working);
  // Ids are given to the scheme's filters, not to the working copy, and before FiltersAfter is
  // taken, so redo restores the same ids.
  SchemeClassFilters().AssignIds();
  if (root) {
    TKeepClassesApplier keep;
    // The record pointer is null when undo is off. Without a root the filters are still replaced
    // and recorded, but no subsystem is updated.
    root->ObjectClasses(keep, record.get());
    root->RefreshAllWindows(true, nullptr);
  }
  if (record) {
    record->FiltersAfter.Assign(SchemeClassFilters());
    SysUndoHolder().Add(std::move(record));
  }
  RefreshClassVisibility(root);
}
