#pragma once
// Moving the selected objects of a subsystem, apart from the window: the
// offset a mouse drag stands for (truncated to scheme units and snapped to
// the grid), the step of an arrow key, objects whose movement is switched
// off, and the move itself with its undo step.

#include <cstdint>
#include <functional>
#include <vector>

class TMacroBlock;
class TBlock;
class TConnection;

class TSelectionMover {
 public:
  // Move reasons the block models hear with their move notice.
  static constexpr int32_t kReasonPlacement = 0;
  static constexpr int32_t kReasonMouse = 1;
  static constexpr int32_t kReasonKeys = 2;

  // The offset in scheme units of a drag from (startX, startY) to (x, y)
  // (pixels at `zoom`), each axis truncated toward zero. With `dragBlock`
  // (the only selected object) and snapping on, the offset takes the
  // block's anchor to the nearest grid point; without one, snapping makes
  // the offset itself a multiple of the grid steps.
  static void DragOffset(TMacroBlock* system, TBlock* dragBlock, int32_t startX, int32_t startY,
                         int32_t x, int32_t y, int32_t& dx, int32_t& dy);

  // The distance of an arrow key along an axis with grid step `gridStep`:
  // the grid step, 5 when the step is below 2, 1 with Ctrl.
  static int32_t ArrowStep(int32_t gridStep, bool ctrl);

  // Whether the selected (or, without `selectedOnly`, every) block and
  // connection may move; counts the objects concerned and the fixed ones.
  static bool Movable(TMacroBlock* system, bool selectedOnly, int32_t* objects = nullptr,
                      int32_t* fixed = nullptr);
  // Switches movement on again for those objects.
  static void Unlock(TMacroBlock* system, bool selectedOnly);

  // The plain move: every selected block moves (its model hears `reason`,
  // the ends of its connections follow), every selected connection and bus
  // moves whole; labels of the other connections keep their place on their
  // lines, and the models at the ends of changed connections are told.
  static void MoveSelected(TMacroBlock* system, int32_t dx, int32_t dy, int32_t reason);
  // When only blocks are selected and none of them is a port, bus port or
  // subsystem (their links reach further), and no links are pending: true,
  // and `out` the connections listed at the selected blocks (each once),
  // the only ones a move of the selection can change. Otherwise false: a
  // move has to try every connection.
  static bool ConnsOfMovedBlocks(TMacroBlock* system, std::vector<TConnection*>& out);

  // The point method. Every connection records where its ends touch their
  // blocks and buses and forgets a prepared move.
  static void ResetDragStates(TMacroBlock* system);
  // Every bus, then every other connection prepares the move by (dx, dy)
  // (`connection` with `segment`, the others whole); the labels of those
  // that will change are anchored to their lines when `anchorTexts`.
  static void PrepareMoves(TMacroBlock* system, int32_t dx, int32_t dy, int32_t segment,
                           TConnection* connection, bool anchorTexts);
  // The move itself: the selected blocks move, each connection takes its
  // prepared shape, the models hear the move (`reason`) after the
  // connections changed, then the geometry notices; one undo step when
  // `recordUndo` and undo is on (arrow-key moves of one selection merge).
  static void MoveWithPoints(TMacroBlock* system, int32_t dx, int32_t dy, int32_t segment,
                             TConnection* connection, bool recordUndo, int32_t reason);
  // The same move, without an undo step, of `block` selected alone, when
  // every connection that can follow it is in `connections` (in the
  // subsystem's order) and the others took their shapes in an earlier
  // move: only those are walked.
  static void MoveBlockWithPoints(TMacroBlock* system, TBlock* block, int32_t dx, int32_t dy,
                                  const std::vector<TConnection*>& connections, int32_t reason);

  // The plain move recorded as one undo step (when undo is on); arrow-key
  // moves of one selection merge into one step.
  static void MoveSelectedWithUndo(TMacroBlock* system, int32_t dx, int32_t dy, int32_t reason);

  // Unlocking recorded as one undo step (when undo is on).
  static void UnlockWithUndo(TMacroBlock* system, bool selectedOnly, bool mergeable);
  // The unlocking `unlock` does (a window's own), recorded the same way.
  static void RecordUnlock(TMacroBlock* system, bool mergeable, const std::function<void()>& unlock);
};
