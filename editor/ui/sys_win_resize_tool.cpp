// Resizing the one selected block at its grips and dragging the print zone
// at an edge or a corner: an inverted outline follows the mouse, the
// release applies the change as one undo step.

#include <QPainter>

#include <memory>

#include "editor/block_resize_geometry.h"
#include "editor/print_state_watch.h"
#include "editor/print_zone_editing.h"
#include "editor/scheme_view.h"
#include "editor/sys_undo_holder.h"
#include "editor/ui/sys_win_input.h"
#include "editor/ui/sys_win_resize_tool.h"
#include "editor/undo_edit_block.h"
#include "editor/undo_store_host.h"
#include "execution/block_mode_calls.h"
#include "foundation/gdi_canvas.h"
#include "foundation/geometry_helpers.h"
#include "pictures/block_simple_disp.h"
#include "pictures/graph_container.h"
#include "pictures/picture_fit.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/picture_hooks.h"

namespace {

// Edit code of the undo record of a resized block.
constexpr int32_t kResizeEditCode = 3;
// Change kind of a resized block as the main window counts changes.
constexpr int32_t kResizeChangeKind = 1;

// The look decides how a size is drawn and applied: the model holds it for Plain, the appearance's
// Width and Height hold it for Simple, and a Picture is scaled with its proportions kept.
enum class TResizeLook { Plain, Simple, Picture };

// The order is the priority. A model that draws the block itself wins over a picture, and a
// picture wins over a simple appearance.
TResizeLook ResizeLookOf(TBlock* block) {
  if (block->ModelFlags & bmDraw) return TResizeLook::Plain;
  if (block->Picture) return TResizeLook::Picture;
  if (block->SimpleDisp) return TResizeLook::Simple;
  return TResizeLook::Plain;
}

}  // namespace

// Collects the limits for the grip geometry: the fixed sides from the gesture, and the snap and
// grid from the subsystem. `free` is false for pictures.
TERect TSysWinResizeTool::ResizeRect(const TERect& rect, int32_t dx, int32_t dy, bool free) {
  TResizeOptions options;
  options.Free = free;
  options.WidthFixed = gesture_.SelWidthFixed;
  options.HeightFixed = gesture_.SelHeightFixed;
  if (System()) {
    options.Snap = (System()->EditorFlags & efSnap) != 0;
    options.GridX = System()->GridX;
    options.GridY = System()->GridY;
  }
  return ResizeRectByGrip(rect, grabCode_, dx, dy, options);
}

TERect TSysWinResizeTool::PrintZoneDragRect(int32_t dx, int32_t dy) {
  TERect zone = SubsystemPrintZoneRect(System());
  // The leading `::` is required: inside the class the plain name means this method, which hides
  // the free function.
  return ::PrintZoneDragRect(zone, grabCode_, dx, dy);
}

// Draws by inverting, so a second call with the same rectangle, zoom and scroll restores the
// pixels. The callers rely on this to erase the outline.
void TSysWinResizeTool::DrawResizeOutline(TBlock* block, const TERect& rect) {
  if (!System() || host_.View().Screen.isNull()) return;
  const double k = System()->Zoom;
  // Scaled and truncated first, then scrolled. With Left 101, zoom 1.5 and ScrollX 40, 151.5
  // becomes 151 and the result is 111.
  const int32_t left = TruncateToInt32(rect.Left * k) - host_.View().ScrollX;
  const int32_t top = TruncateToInt32(rect.Top * k) - host_.View().ScrollY;
  const int32_t width = TruncateToInt32(rect.Width * k);
  const int32_t height = TruncateToInt32(rect.Height * k);
  {
    // The inner block ends the painter before the widget is told to repaint from Screen.
    QPainter canvas(&host_.View().Screen);
    // A clone is laid out, so the block's own appearance stays unchanged until the release.
    std::unique_ptr<TBlockSimpleDispParams> look(
        block && ResizeLookOf(block) == TResizeLook::Simple ? block->SimpleDisp->Clone() : nullptr);
    if (look) {
      // A copy of the appearance laid out for the dragged size: its frame
      // and the outline of its text, both inverting.
      TCanvas gdi(&canvas);
      look->DrawResizeOutline(gdi, rect, -host_.View().ScrollX, -host_.View().ScrollY, k);
    } else if (!block || !block->CallDrawOver(&canvas, left, top, width, height, k)) {
      canvas.setCompositionMode(QPainter::RasterOp_NotDestination);
      canvas.setPen(QPen(Qt::black, 1, Qt::SolidLine));
      canvas.setBrush(Qt::NoBrush);
      canvas.drawRect(left, top, width, height);
    }
  }
  // The margin of 2 takes in the pen line, which lies partly outside the rectangle.
  host_.UpdatePaintBoxRect(QRect(left, top, width, height).adjusted(-2, -2, 2, 2));
}

void TSysWinResizeTool::DrawResizeLookOutline(TBlock* block, bool picture, const TERect& rect) {
  TBlockPictureHooks* hooks = BlockPictureHooks();
  // A simple appearance outlines itself (DrawResizeOutline); a picture is
  // drawn inverted as the release would scale it into the rectangle.
  TGraphContainer* copy = picture && hooks && block && System() && !host_.View().Screen.isNull()
                              ? block->ClonePicture()
                              : nullptr;
  // Passed on as the place of the picture: the fit may move it, since a picture that keeps its
  // proportions need not fill the rectangle.
  int32_t x = rect.Left, y = rect.Top;
  if (copy && !FitPictureIntoRect(copy, rect, x, y)) {
    hooks->DeletePicture(copy);
    copy = nullptr;
  }
  if (!copy) {
    DrawResizeOutline(block, rect);
    return;
  }
  const double k = System()->Zoom;
  const int32_t left = TruncateToInt32(x * k) - host_.View().ScrollX;
  const int32_t top = TruncateToInt32(y * k) - host_.View().ScrollY;
  {
    QPainter canvas(&host_.View().Screen);
    canvas.setCompositionMode(QPainter::RasterOp_NotDestination);
    canvas.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    hooks->DrawPictureOutline(copy, &canvas, left, top, k);
  }
  // The clone belongs to this method, so each path that made one deletes it through the hooks.
  hooks->DeletePicture(copy);
  host_.UpdatePaintBox();
}

// One step of the drag. It erases the last outline, computes the new rectangle, and then either
// draws it or applies it on release.
void TSysWinResizeTool::DragBlockResize(int32_t x, int32_t y, bool final) {
  if (!System()) return;
  TBlock* block = System()->NextSelectedBlock(nullptr);
  if (!block) {
    // The selection can vanish during the drag. The release must still leave the resize mode.
    if (final) host_.SetMouseMode(kSysWinModeIdle, true);
    gesture_.OutlineOff = false;
    return;
  }
  // The block keeps its geometry until the release, so each step starts from the same rectangle
  // and adds the whole shift. Rounding errors do not build up.
  const TERect r0 = block->GetDrawRect(0, 0, 1.0, false, true, true);
  const TResizeLook look = ResizeLookOf(block);
  const double k = System()->Zoom > 0 ? System()->Zoom : 1.0;
  // With zoom 2, a drag from 100 to 141 gives 20.5, truncated to 20 scheme units.
  const int32_t dx = TruncateToInt32((x - gesture_.DragStartX) / k);
  const int32_t dy = TruncateToInt32((y - gesture_.DragStartY) / k);
  const bool outlineShown = !gesture_.OutlineOff;
  // The outline drawn last is taken off by drawing it again.
  const bool picture = look == TResizeLook::Picture;
  // This has to come before DragOutline is overwritten below, or the old outline would stay on the
  // screen.
  if (outlineShown) DrawResizeLookOutline(block, picture, DragOutline);
  gesture_.DragDeltaX = dx;
  gesture_.DragDeltaY = dy;
  TERect r = ResizeRect(r0, dx, dy, look != TResizeLook::Picture);
  // The model may correct the rectangle while the mouse moves, so the outline shows the size that
  // a release would offer. Pictures skip this because their proportions decide.
  if (look != TResizeLook::Picture)
    BlockCallResizeRect(block, r, grabCode_, gesture_.SelWidthFixed, gesture_.SelHeightFixed, true);
  DragOutline = r;
  if (!final) {
    DrawResizeLookOutline(block, picture, r);
  } else {
    // With no move since the press there was no outline, so a mere click on a grip changes nothing
    // and leaves no undo step.
    if (outlineShown) ApplyBlockResize(block, r0, r, look == TResizeLook::Picture);
    host_.SetMouseMode(kSysWinModeIdle, true);
  }
  gesture_.OutlineOff = false;
}

// Applies the size in the way of the block's look, then moves the connections and the name label.
// The undo record brackets all of that, so the order of the steps matters.
void TSysWinResizeTool::ApplyBlockResize(TBlock* block, const TERect& oldRect, const TERect& rect,
                                         bool picture) {
  // Stays null while undo is disabled. The resize itself goes on without it.
  std::unique_ptr<TUndoEditBlock> record;
  if (SysUndoHolder().Enabled()) {
    record =
        std::make_unique<TUndoEditBlock>(kResizeEditCode, System(), block->NameUtf8(), 0, 0);
    record->SaveBefore(block);
  }
  // Taken before the model or the picture can move the block. The frames and the shift below need
  // the old position.
  const TPoint oldPos = block->GetPos();
  if (!picture && ResizeLookOf(block) == TResizeLook::Plain) {
    // A plain block's size is its model's: the size the model accepts, none
    // when it refuses, and none when there is no model that can be asked.
    BlockCallResize(block, rect, grabCode_, gesture_.SelWidthFixed, gesture_.SelHeightFixed);
  } else if (!picture) {
    // A copy, because the model may correct it. The corrected values are the ones stored.
    TERect r = rect;
    BlockCallResizeRect(block, r, grabCode_, gesture_.SelWidthFixed, gesture_.SelHeightFixed);
    block->SetPos(r.Left, r.Top);
    block->SimpleDisp->Width = r.Width;
    block->SimpleDisp->Height = r.Height;
    block->SimpleDisp->LayoutZoom = -1.0;
  } else {
    // The model hears of the new rectangle, but a picture keeps its
    // proportions: it fills the dragged rectangle whatever the model answers.
    TGraphContainer* copy = block->ClonePicture();
    TERect offered = rect;
    BlockCallResizeRect(block, offered, grabCode_, gesture_.SelWidthFixed, gesture_.SelHeightFixed);
    if (copy) {
      int32_t x = rect.Left;
      int32_t y = rect.Top;
      FitPictureIntoRect(copy, rect, x, y);
      block->SetPos(x, y);
      // The copy is handed to the block and is not deleted here, unlike the one made for the
      // outline.
      block->SetPicture(copy);
      // The block now has a different picture object, so its variables have to be bound again.
      block->BindPictureVariables();
    }
  }
  // Read back from the block instead of taken from `rect`, because the model may have refused the
  // size or chosen another.
  const TERect newRect = block->GetDrawRect(0, 0, 1.0, false, true, true);
  const TPoint newPos = block->GetPos();
  // The ends at the block follow its frame (both relative to its position).
  const TERect oldFrame(oldRect.Left - oldPos.x, oldRect.Top - oldPos.y, oldRect.Width,
                        oldRect.Height);
  const TERect newFrame(newRect.Left - newPos.x, newRect.Top - newPos.y, newRect.Width,
                        newRect.Height);
  // For a block moved from (100, 50) to (110, 50) the shift is 10 and 0. A rectangle that began at
  // 95 has the old frame's left at -5.
  System()->NotifyChildResized(block, oldFrame, newFrame, newPos.x - oldPos.x,
                             newPos.y - oldPos.y, true);
  BlockCallResized(block, true);
  host_.SetSchemeModified(kResizeChangeKind);
  UndoStoreHost().UpdateControls();
  block->PlaceNameLabel();
  if (record) {
    // Saved after the connections, the model and the label have had their turn, so that redo
    // restores the finished state.
    record->SaveAfter(block);
    SysUndoHolder().Add(std::move(record));
  }
  host_.ObjectsChanged();
  host_.UpdateSelectionFrame();
  host_.UpdateControls(true);
}

void TSysWinResizeTool::DrawPrintZoneDragFrame(const TERect& zone) {
  if (!System() || host_.View().Screen.isNull()) return;
  {
    QPainter canvas(&host_.View().Screen);
    DrawPrintZoneFrame(canvas, zone, System()->Zoom, host_.View().ScrollX, host_.View().ScrollY);
  }
  host_.UpdatePaintBox();
}

// The stored zone stays untouched until the release, so each frame is computed from it and from
// the distance to the start point.
void TSysWinResizeTool::DragPrintZoneEdge(int32_t x, int32_t y, bool final) {
  if (!System()) return;
  const double k = System()->Zoom;
  auto toScheme = [k](int32_t v) { return k > 0 ? TruncateToInt32(v / k) : v; };
  const int32_t startX = toScheme(gesture_.DragStartX), startY = toScheme(gesture_.DragStartY);
  // Both points are converted before the subtraction. With zoom 2, a drag from 101 to 104 gives 52
  // - 50 = 2, not the 1 that halving the difference would give.
  const int32_t dx = toScheme(x) - startX, dy = toScheme(y) - startY;
  if (final) {
    if (!gesture_.OutlineOff) {
      TPrintStateWatch watch(System());
      TERect zone = PrintZoneDragRect(dx, dy);
      // Keeps the zone inside the workspace, since an edge can be dragged past it.
      zone.Clip(TERect(0, 0, System()->FieldWidth, System()->FieldHeight));
      // A zone cut down to a line at the workspace edge covers nothing.
      if (!zone.IsEmpty() && (zone.Width == 0 || zone.Height == 0)) zone.SetEmpty();
      TMacroBlock::TPrintZone& stored = System()->PrintZone;
      stored.Left = zone.Left;
      stored.Top = zone.Top;
      stored.Width = zone.Width;
      stored.Height = zone.Height;
      // An emptied zone is switched off and its frame hidden, which also stops its handles from
      // being grabbed again.
      if (zone.IsEmpty()) {
        stored.Active = false;
        System()->EditorFlags &= ~uint32_t(efShowPrintZone);
      }
      UndoStoreHost().UpdateControls();
      host_.View().BackBitmapValid = false;
      host_.UpdateControls(true);
    }
    host_.SetMouseMode(kSysWinModeIdle, true);
    gesture_.OutlineOff = false;
    return;
  }
  if (gesture_.OutlineOff) {
    gesture_.OutlineOff = false;
    // `dx` and `dy` were computed above from the earlier start, so the new start counts from the
    // next move on.
    gesture_.DragStartX = gesture_.DownX;
    gesture_.DragStartY = gesture_.DownY;
    // The frame shown still is taken off the screen.
    DrawPrintZoneDragFrame(SubsystemPrintZoneRect(System()));
    DrawPrintZoneDragFrame(PrintZoneDragRect(dx, dy));
    return;
  }
  // The previous frame is not stored. It is rebuilt from the point in DownX and DownY and drawn
  // again to erase it, so that point must still be the one the frame was drawn for.
  DrawPrintZoneDragFrame(
      PrintZoneDragRect(toScheme(gesture_.DownX) - startX, toScheme(gesture_.DownY) - startY));
  DrawPrintZoneDragFrame(PrintZoneDragRect(dx, dy));
}

// Returns false without touching the gesture when the press is not for the zone, which leaves the
// press to the caller.
bool TSysWinResizeTool::BeginPrintZoneEdgeDrag(int32_t button, int32_t x, int32_t y) {
  if (!System() || button != 0 || !(System()->EditorFlags & efShowPrintZone)) return false;
  const int32_t handle = PrintZoneHandleAt(System(), x, y);
  if (handle == pzhNone) return false;
  grabCode_ = handle;
  // Marks that no frame has been drawn yet. A release before the first move then leaves the zone
  // alone.
  gesture_.OutlineOff = true;
  gesture_.DragStartX = x;
  gesture_.DragStartY = y;
  host_.SetMouseMode(kSysWinModePrintZoneEdge, true);
  return true;
}

// The caller has already found the grip. The code and the start point are set before the mode,
// because Move and Release choose their work by the mode.
void TSysWinResizeTool::BeginBlockResize(int32_t grip, int32_t x, int32_t y) {
  grabCode_ = grip;
  gesture_.OutlineOff = true;
  gesture_.DragStartX = x;
  gesture_.DragStartY = y;
  host_.SetMouseMode(kSysWinModeResize, true);
}

// A mode other than the resize is taken as the print-zone drag, the other mode this tool starts.
TSysWinTool::TMoveEnd TSysWinResizeTool::Move(int32_t mode, int32_t, int32_t x, int32_t y) {
  if (mode == kSysWinModeResize) {
    DragBlockResize(x, y, false);
  } else {
    DragPrintZoneEdge(x, y, false);
  }
  return TMoveEnd::Done;
}

bool TSysWinResizeTool::Release(int32_t mode, int32_t, int32_t, int32_t x, int32_t y) {
  if (mode == kSysWinModeResize) {
    DragBlockResize(x, y, true);
  } else {
    DragPrintZoneEdge(x, y, true);
  }
  return true;
}
