#pragma once
// Undo steps that rearrange a subsystem: the drawing order (send to back,
// bring to front) and the selection groups (group, ungroup). Both keep the
// state before and after; groups are restored without a repaint.

#include <string>

#include "editor/undo_operation.h"
#include "editor/undo_order_list.h"
#include "scheme/selection_groups.h"

class TMacroBlock;

class TUndoSetOrder : public TUndoOperation {
 public:
  explicit TUndoSetOrder(TMacroBlock* subsystem);
  void SaveBefore(TMacroBlock* subsystem) { OrderBefore.TakeAll(subsystem); }
  void SaveAfter(TMacroBlock* subsystem) { OrderAfter.TakeAll(subsystem); }
  void Undo(bool redraw) override;
  void Redo(bool redraw) override;

  std::string Path;
  TUndoOrderList OrderBefore;
  TUndoOrderList OrderAfter;

 private:
  void Apply(const TUndoOrderList& order, bool redraw);
};

class TUndoSelGroupChange : public TUndoOperation {
 public:
  explicit TUndoSelGroupChange(TMacroBlock* subsystem);
  void SaveBefore(TMacroBlock* subsystem);
  void SaveAfter(TMacroBlock* subsystem);
  void Undo(bool redraw) override;
  void Redo(bool redraw) override;

  std::string Path;
  TSelectionGroupHolder GroupsBefore;
  TSelectionGroupHolder GroupsAfter;

 private:
  void Apply(const TSelectionGroupHolder& groups, bool redraw);
};
