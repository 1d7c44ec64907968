/*
 * Evaluates, edits and prints a tree of condition nodes. Matches goes down from a node and
 * combines its children's answers; WriteText goes down the same tree and prints nested blocks.
 * SortChildrenForEvaluation changes the places of children in the vector, so the user's
 * arrangement lives in Order: NumberChildren records it and SortChildrenByOrder brings it back.
 */
#include "scheme/class_filter_operation.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <utility>

#include "foundation/lower_word.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/text_words.h"
#include "scheme/object_class_list.h"

namespace {

const char* ClassFilterKindKeyword(uint8_t kind) {
  switch (kind) {
    case TClassFilterOperation::okClass: return Kw_class;
    case TClassFilterOperation::okAnd: return Kw_and;
    case TClassFilterOperation::okOr: return Kw_or;
    case TClassFilterOperation::okEmpty: return Kw_empty;
    case TClassFilterOperation::okClassOnly: return Kw_classonly;
    case TClassFilterOperation::okAll: return Kw_all;
    default: return Kw_off;
  }
}

}  // namespace

void TClassFilterOperation::Reset(bool full) {
  Children.clear();
  if (!full) return;
  Kind = okOff;
  Negate = 0;
  Class = -1;
  Order = 0;
}

// The reference points into Children and holds only until that vector next grows or loses an
// element.
TClassFilterOperation& TClassFilterOperation::AppendChild(TClassFilterOperation&& node) {
  Children.push_back(std::move(node));
  return Children.back();
}

void TClassFilterOperation::RemoveChild(const TClassFilterOperation* node, int32_t* previous) {
  if (previous) *previous = -1;
  for (size_t i = 0; i < Children.size(); ++i) {
    // Compares addresses, not contents, so a sibling with equal values is not mistaken for the
    // node. Removing the third child (i = 2) gives `previous` 1.
    if (&Children[i] != node) continue;
    if (previous) *previous = static_cast<int32_t>(i) - 1;
    Children.erase(Children.begin() + static_cast<ptrdiff_t>(i));
    if (Children.empty()) Children.shrink_to_fit();
    return;
  }
}

void TClassFilterOperation::TakeOver(TClassFilterOperation& source) {
  if (&source == this) return;
  // The source may be one of this node's children: its children are taken
  // first.
  std::vector<TClassFilterOperation> children = std::move(source.Children);
  const uint8_t kind = source.Kind;
  const uint8_t negate = source.Negate;
  const int32_t classIndex = source.Class;
  source.Children.clear();
  // Destroys this node's children, and `source` may be one of them, so `source` must not be read
  // from here on.
  Reset(false);
  Kind = kind;
  Negate = negate;
  Class = classIndex;
  Children = std::move(children);
}

bool TClassFilterOperation::Matches(const TObjectClassList& classes) const {
  bool result = false;
  switch (Kind) {
    case okClass:
      result = Class >= 0 && classes.Contains(Class);
      break;
    // Returns before the negation below, so Negate has no effect on this kind, and WriteText
    // prints none for it. The count is tested first because At(0) needs an element.
    case okClassOnly:
      return classes.Count() == 1 && classes.At(0) == Class;
    case okEmpty:
      result = classes.Count() == 0;
      break;
    case okAll:
      return true;
    case okAnd:
      // With no children all_of gives true and any_of below gives false, so an empty "and" holds
      // and an empty "or" does not, before negation.
      result = std::all_of(Children.begin(), Children.end(),
                           [&](const TClassFilterOperation& c) { return c.Matches(classes); });
      break;
    case okOr:
      result = std::any_of(Children.begin(), Children.end(),
                           [&](const TClassFilterOperation& c) { return c.Matches(classes); });
      break;
    default:
      return false;
  }
  return Negate ? !result : result;
}

void TClassFilterOperation::SortChildrenByOrder() {
  std::stable_sort(Children.begin(), Children.end(),
                   [](const TClassFilterOperation& a, const TClassFilterOperation& b) {
                     return a.Order < b.Order;
                   });
}

// Counts direct children only: a leaf has 0 and moves ahead of a group with 3. Order is left
// untouched.
void TClassFilterOperation::SortChildrenForEvaluation() {
  std::stable_sort(Children.begin(), Children.end(),
                   [](const TClassFilterOperation& a, const TClassFilterOperation& b) {
                     return a.Children.size() < b.Children.size();
                   });
}

// Call this while the children stand in the user's order; after SortChildrenForEvaluation it would
// record the evaluation order instead.
void TClassFilterOperation::NumberChildren() {
  for (size_t i = 0; i < Children.size(); ++i) Children[i].Order = static_cast<int32_t>(i);
}

bool TClassFilterOperation::WriteText(TBaseIO* stream, int32_t depth, bool isRoot) const {
  const bool known = Kind <= okAll;
  // A root of kind "off" is still printed, and a root of unknown kind is printed as "off".
  if ((Kind == okOff || !known) && !isRoot) return true;
  std::string line = Kw_op;
  if (Negate == 1 && Kind != okClassOnly) line += std::string(" ") + Kw_not;
  line += " ";
  line += ClassFilterKindKeyword(Kind);
  if (Kind == okClass || Kind == okClassOnly) line += " " + TextKeywordInt(Kw_id, Class);
  if (!IOWriteIndentedLine(stream, line, depth)) return false;
  if (!IsGroup()) return true;
  const int32_t inner = IndentDeeper(depth);
  if (!IOWriteIndentedLine(stream, Kw_begin, inner)) return false;
  for (const TClassFilterOperation& child : Children)
    if (!child.WriteText(stream, IndentDeeper(inner), false)) return false;
  return IOWriteIndentedLine(stream, Kw_end, inner);
}

