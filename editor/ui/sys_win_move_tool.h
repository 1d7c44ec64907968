#pragma once
// The scheme window's move tool: the selected objects dragged with the
// mouse (a preview drawn by inverting pixels until the release) or moved by
// the arrow keys, and the question before it touches objects whose movement
// is switched off.

#include <cstdint>

#include "editor/ui/sys_win_tool.h"

class TConnection;

class TSysWinMoveTool : public TSysWinTool {
 public:
  using TSysWinTool::TSysWinTool;

  TMoveEnd Move(int32_t mode, int32_t shift, int32_t x, int32_t y) override;
  bool Release(int32_t mode, int32_t button, int32_t shift, int32_t x, int32_t y) override;

  void BeginMove(int32_t x, int32_t y, bool alt);
  void KeyMoveSelection(int32_t dx, int32_t dy, int32_t reason, bool alt);
  // False when some of the objects cannot be moved (remembered until
  // ForgetFixed).
  bool CheckMovable(bool selectedOnly);
  void ForgetFixed() { selectionHasFixed_ = false; }
  // Whether a mouse move follows the connections' points (the point method).
  void SetNewDragMode(bool on) { newDragMode_ = on; }
  bool AskUnlockObjects(bool unlock, bool selectedOnly, bool mergeable);
  // Movement switched on again for every block, connection and bus (the
  // selected ones only, when asked).
  void UnlockObjects(bool selectedOnly);
  // The move itself (no mouse state); `pointIndex` is the segment of
  // `connection` that takes the offset alone (-1 and null: whole selection).
  void MoveSelection(int32_t dx, int32_t dy, int32_t pointIndex, TConnection* connection,
                     bool recordUndo, int32_t reason);
  void MoveWithPointsStep(int32_t dx, int32_t dy, int32_t pointIndex, TConnection* connection);
  void FinishMoveWithPoints(int32_t dx, int32_t dy, int32_t pointIndex, TConnection* connection);

  // The picture after the selection moved: only where the moved objects
  // and the connections that follow them were and are now is drawn anew.
  // `announced`: the move announced what it moved (a move with points).
  void ShowMovedSelection(bool announced);

 private:
  void MoveSelectionStep(int32_t x, int32_t y, bool final);
  void DrawMovePreview(int32_t dx, int32_t dy);
  void DrawMoveWithPointsPreview(int32_t dx, int32_t dy, int32_t pointIndex,
                                 TConnection* connection);
  // After the selection moved: the scheme marked changed, the undo buttons,
  // the moved places drawn, the mouse idle again.
  void EndSelectionMove(bool announced = false);

  bool selectionHasFixed_ = false;
  // The move follows the points of the connections (the point method).
  bool newDragMode_ = false;
};
