#pragma once
// What the class filter dialogs do to their working copies, without the
// dialogs: the condition tree's edits (nodes are reached by their path of child
// positions from the option's root), the text a node is shown with, and
// the commit of the list dialog's copy into the scheme.

#include <cstdint>
#include <string>
#include <vector>

#include "scheme/class_filter_operation.h"
#include "scheme/class_filters_list.h"

class TClassFiltersList;
class TMacroBlock;

using TConditionPath = std::vector<int32_t>;

// The node at the path (the root for an empty path); null when there is none.
TClassFilterOperation* ConditionAt(TClassFilterOperation& root, const TConditionPath& path);
// Where a condition added at the selected node goes: a group itself, else
// its parent, else (the root) the node itself.
TConditionPath ConditionAddTarget(TClassFilterOperation& root, const TConditionPath& selected);
// Adds a node under the target, making the target a group ("and", keeping
// a condition it held as its first child) when it is none. The new node's
// path.
TConditionPath AddFilterCondition(TClassFilterOperation& root, const TConditionPath& target,
                                  uint8_t kind, uint8_t negate, int32_t classIndex);
// Gives the node another kind: a leaf made a group keeps its former self as
// the first child; a node made a leaf loses its children.
void EditFilterCondition(TClassFilterOperation& node, uint8_t kind, uint8_t negate,
                         int32_t classIndex);
// Removes a node other than the root; the path of the node to select then
// (the sibling before it, else the first remaining sibling, else the parent).
TConditionPath DeleteFilterCondition(TClassFilterOperation& root, const TConditionPath& path);

// The texts conditions are shown with.
struct TConditionTexts {
  std::u16string None = u"Укажите условие";
  std::u16string NoClass = u"Без класса";
  std::u16string AnyClass = u"Хотя бы один класс";
  std::u16string Class = u"Класс \"%NAME\"";
  std::u16string NotClass = u"НЕ класс \"%NAME\"";
  std::u16string ClassOnly = u"Только класс \"%NAME\"";
  std::u16string And = u"И";
  std::u16string NotAnd = u"НЕ-И";
  std::u16string Or = u"ИЛИ";
  std::u16string NotOr = u"НЕ-ИЛИ";
  std::u16string True = u"Истина";
};
std::string ClassFilterConditionText(const TClassFilterOperation& node,
                                     const TConditionTexts& texts);

// The list dialog's OK: the scheme's filters become the copy (new filters
// and options get their ids), every subsystem re-resolves its filter
// states, all as one undo step.
void CommitClassFilters(const TClassFiltersList& working, TMacroBlock* root);
