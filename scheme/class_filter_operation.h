#pragma once
// TClassFilterOperation: one node of the condition of a class filter's
// option. Leaves test an object's class list ("class", "classonly",
// "empty", "all"; "off" never holds); the groups "and" and "or" combine
// their children. Class numbers are positions in the scheme's classes.

#include <cstdint>
#include <vector>

class TBaseIO;
class TObjectClassList;
class TTextFileStack;

class TClassFilterOperation {
 public:
  enum TKind : uint8_t { okOff = 0, okClass = 1, okAnd = 2, okOr = 3, okEmpty = 4, okClassOnly = 5,
                         okAll = 6 };

  std::vector<TClassFilterOperation> Children;
  uint8_t Kind = okOff;
  uint8_t Negate = 0;
  int32_t Class = -1;
  // The place among its siblings as the user arranged them (kept for the
  // direct children of an option's root only).
  int32_t Order = 0;

  // An "and" or an "or": a node with children.
  bool IsGroup() const { return Kind == okAnd || Kind == okOr; }
  // Drops the children; `full` also resets kind, negation, class and order.
  void Reset(bool full);
  // Appends the node as the last child (moved in).
  TClassFilterOperation& AppendChild(TClassFilterOperation&& node);
  // Removes the child that is `node` itself; `previous` (may be null) gets
  // its position minus 1, -1 when it was the first or is no child.
  void RemoveChild(const TClassFilterOperation* node, int32_t* previous);
  // Reset (not full), then the source's kind, negation, class and children
  // (moved over, the source keeps none); the order stays this node's.
  void TakeOver(TClassFilterOperation& source);
  bool Matches(const TObjectClassList& classes) const;

  // The node's line at `depth` ("op" …) and, for a group, its children in a
  // "begin" … "end" block; a child of kind "off" is left out. False when a
  // line could not be written.
  bool WriteText(TBaseIO* stream, int32_t depth, bool isRoot) const;

  // The direct children in the user's order (before writing or editing) or
  // the cheap tests first (for evaluation: fewest children first).
  void SortChildrenByOrder();
  void SortChildrenForEvaluation();
  // Sets the order of the direct children to their positions.
  void NumberChildren();
};
