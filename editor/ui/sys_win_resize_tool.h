#pragma once
// The scheme window's resize tool: the one selected block dragged at a grip
// of its frame, and the shown print zone dragged at an edge or a corner. An
// inverted outline follows the mouse; the release applies the change as one
// undo step.

#include <cstdint>

#include "editor/ui/sys_win_tool.h"
#include "foundation/e_rect.h"

class TBlock;

class TSysWinResizeTool : public TSysWinTool {
 public:
  using TSysWinTool::TSysWinTool;

  TMoveEnd Move(int32_t mode, int32_t shift, int32_t x, int32_t y) override;
  bool Release(int32_t mode, int32_t button, int32_t shift, int32_t x, int32_t y) override;

  // A left press on a grip of the one resizable selected block (`grip` the
  // frame's hit code) starts resizing it.
  void BeginBlockResize(int32_t grip, int32_t x, int32_t y);
  // A left press on a handle of the shown print zone starts its drag.
  bool BeginPrintZoneEdgeDrag(int32_t button, int32_t x, int32_t y);
  // The block's outline drawn last (scheme units), erased by the next move.
  TERect DragOutline;

 private:
  // Rectangles in scheme units.
  TERect ResizeRect(const TERect& rect, int32_t dx, int32_t dy, bool free);
  void DrawResizeOutline(TBlock* block, const TERect& rect);
  // The outline of the block's look in the rectangle: its picture scaled
  // into it, or the simple appearance's own outline of that size; else the
  // plain rectangle.
  void DrawResizeLookOutline(TBlock* block, bool picture, const TERect& rect);
  TERect PrintZoneDragRect(int32_t dx, int32_t dy);
  void ApplyBlockResize(TBlock* block, const TERect& oldRect, const TERect& rect, bool picture);
  void DrawPrintZoneDragFrame(const TERect& zone);
  void DragBlockResize(int32_t x, int32_t y, bool final);
  void DragPrintZoneEdge(int32_t x, int32_t y, bool final);

  // The grip of the frame or the handle of the print zone being dragged.
  int32_t grabCode_ = 0;
};
