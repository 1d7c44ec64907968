// Selecting in the scheme window with the mouse.

#include <cstdlib>

#include "connections/conn_drawing.h"
#include "connections/plain_connection.h"
#include "editor/double_click_action.h"
#include "editor/print_zone_editing.h"
#include "editor/scheme_view.h"
#include "editor/ui/sys_win_conn_draw_tool.h"
#include "editor/ui/sys_win_conn_edit_tool.h"
#include "editor/ui/sys_win_drop_tool.h"
#include "editor/ui/sys_win_input.h"
#include "editor/ui/sys_win_move_tool.h"
#include "editor/ui/sys_win_resize_tool.h"
#include "editor/ui/sys_win_select_tool.h"
#include "editor/undo_store_host.h"
#include "foundation/selection_frames.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"

namespace {

// Decides what a press in the idle mode means and hands longer gestures to the tools that carry
// them out. MouseDownSelect tries the meanings in a fixed order: a connection drawn with Ctrl, a
// print zone edge, a resize grip, then the object or empty ground under the mouse. What it finds
// is left in gesture_ (HitBlock, HitConnection, HitOnName, the drag start), and Move later reads
// it to start a grabbed-part drag or a drag and drop. Double clicks are served separately, by the
// block's action or the connection's setup.
constexpr int32_t kSelectShiftBit = 1;
constexpr int32_t kSelectAltBit = 2;
constexpr int32_t kSelectCtrlBit = 4;
constexpr int32_t kSelectLeftHeldBit = 8;
constexpr int32_t kSelectRightHeldBit = 16;
constexpr int32_t kSelectMouseLeft = 0;
constexpr int32_t kSelectGripSize = 5;
// How far the mouse goes with the right button held before a block drag
// and drop starts.
constexpr int32_t kRightDragDistance = 10;
// Change kind of a connection setup as the main window counts changes.
constexpr int32_t kSelectConnSetupChangeKind = 5;

}  // namespace

void TSysWinSelectTool::Press(int32_t, int32_t button, int32_t shift, int32_t x, int32_t y) {
  gesture_.DownX = x;
  gesture_.DownY = y;
  MouseDownSelect(button, shift, x, y);
}

TSysWinTool::TMoveEnd TSysWinSelectTool::Move(int32_t, int32_t shift, int32_t x, int32_t y) {
  // HitOnName is set by a press on a handle while editing is allowed, so other moves with the left
  // button held fall through to the cursor branch.
  if ((shift & kSelectLeftHeldBit) && gesture_.HitOnName &&
      (gesture_.HitBlock || gesture_.HitConnection)) {
    // The grabbed drag starts from the present point, not from the press.
    gesture_.DragStartX = x;
    gesture_.DragStartY = y;
    connEditTool_.DragGrabbedPart(x, y, true);
    host_.SetMouseMode(kSysWinModeGrabbed, true);
  } else if (!(shift & kSelectRightHeldBit)) {
    const Qt::CursorShape shape = CursorAt(x, y);
    if (host_.PaintBoxCursorShape() != shape) host_.SetPaintBoxCursor(shape);
  } else if (System()->NextSelectedBlock(nullptr) &&
             (std::abs(x - gesture_.DragStartX) > kRightDragDistance ||
              std::abs(y - gesture_.DragStartY) > kRightDragDistance)) {
    dropTool_.PaintBox1StartDrag();
  }
  return TMoveEnd::Done;
}

void TSysWinSelectTool::ClickOnBlock(int32_t, int32_t shift, TBlock* block) {
  // Selection is tested against 1 alone, so the 2 written below, when Shift takes a block off,
  // counts as not selected at the next click. A selected block clicked without Shift changes
  // nothing, which keeps a multiple selection whole for the move that may follow.
  if (block->Selected != 1) {
    host_.DrawSelectionMarks();
    if (!(shift & kSelectShiftBit)) System()->DeselectAll();
    // Comes after DeselectAll, which would otherwise clear the block just picked; the group with
    // the same name is then selected with it.
    block->SetSelected(1);
    gesture_.AnchorBlock = block;
    System()->SelectGroupByName(block->NameUtf8(), true);
    host_.UpdateSelectionFrame();
    host_.DrawSelectionMarks();
  } else if (shift & kSelectShiftBit) {
    host_.DrawSelectionMarks();
    block->SetSelected(2);
    System()->SelectGroupByName(block->NameUtf8(), false);
    gesture_.AnchorBlock = nullptr;
    host_.UpdateSelectionFrame();
    host_.DrawSelectionMarks();
  }
  host_.UpdateControls(false);
}

void TSysWinSelectTool::ClickOnConnection(int32_t, int32_t shift, TConnection* connection) {
  const int32_t id = connection->RuntimeId;
  if (connection->Selected == 1 && !(shift & kSelectShiftBit)) {
    host_.UpdateControls(false);
    return;
  }
  host_.DrawSelectionMarks();
  // Shift is certain to be held here, since the same state without it has returned above.
  if (connection->Selected == 1) {
    connection->SetSelected(2);
    System()->SelectGroupByNumber(id, false);
  } else {
    if (!(shift & kSelectShiftBit)) System()->DeselectAll();
    connection->SetSelected(1);
    System()->SelectGroupByNumber(id, true);
  }
  host_.UpdateSelectionFrame();
  host_.DrawSelectionMarks();
  host_.UpdateControls(false);
}

void TSysWinSelectTool::MouseDownSelect(int32_t button, int32_t shift, int32_t x, int32_t y) {
  if (!System()) return;
  // In a window that is not editable Ctrl has no meaning of its own, and the press goes on as an
  // ordinary selection.
  if ((shift & kSelectCtrlBit) && host_.IsEditable()) {
    connDrawTool_.StartConnAtObject(x, y);
    return;
  }
  if (resizeTool_.BeginPrintZoneEdgeDrag(button, x, y)) return;
  // Tested before the objects, so a grip lying over a block resizes instead of selecting. The code
  // is used again below for presses on empty ground.
  const int32_t grip = HitTestResizeHandles(TPoint{x, y}, gesture_.SelectionFrame, kSelectGripSize);
  if (gesture_.SelResizable && IsResizeHandleCode(grip) && button == kSelectMouseLeft &&
      host_.IsEditable()) {
    resizeTool_.BeginBlockResize(grip, x, y);
    return;
  }
  int32_t blocks = 0, conns = 0;
  System()->CountSelected(&blocks, &conns, nullptr, nullptr, nullptr);
  const TSchemeHit hit = host_.EditingHitAt(x, y, (shift & kSelectAltBit) != 0);
  gesture_.HitBlock = nullptr;
  gesture_.HitConnection = nullptr;
  gesture_.HitOnName = false;
  // The counts date from before this press. With two blocks selected the sum is 2, so a press on a
  // handle moves the selection; with one or none it grabs the handle, and HitOnName then holds
  // back BeginMove.
  if ((hit.Block || hit.Connection) && hit.Handle && blocks + conns < 2 && host_.IsEditable()) {
    gesture_.HitBlock = hit.Block;
    gesture_.HitConnection = hit.Connection;
    gesture_.HitOnName = true;
  }
  gesture_.DragStartX = x;
  gesture_.DragStartY = y;
  if (!hit.Block && !hit.Connection) {
    // A press on empty ground inside the selection frame, or with Shift, keeps the selection; the
    // band still starts with the left button.
    if (grip != kResizeHitInside && !(shift & kSelectShiftBit)) {
      host_.ResetSelectionState();
      host_.UpdateControls(false);
    }
    if (button == kSelectMouseLeft) host_.SetMouseMode(kSysWinModeBand, true);
  } else {
    if (hit.Block) {
      ClickOnBlock(button, shift, hit.Block);
    } else {
      ClickOnConnection(button, shift, hit.Connection);
    }
    if (button == kSelectMouseLeft && !gesture_.HitOnName && host_.IsEditable())
      moveTool_.BeginMove(x, y, (shift & kSelectAltBit) != 0);
  }
  host_.UpdateStatusBar();
}

Qt::CursorShape TSysWinSelectTool::CursorAt(int32_t x, int32_t y) {
  Qt::CursorShape zone = Qt::ArrowCursor;
  // The print zone comes first, in the same order as on a press, so the cursor announces the
  // gesture that would start.
  if (PrintZoneCursorAt(x, y, zone)) return zone;
  if (!System() || !gesture_.SelResizable || gesture_.SelectionFrame.IsEmpty())
    return Qt::ArrowCursor;
  switch (HitTestResizeHandles(TPoint{x, y}, gesture_.SelectionFrame, kSelectGripSize)) {
    case 2: case 6:
      // A fixed dimension takes its direction out of the cursor: a corner with fixed width shows
      // the vertical arrows, one with fixed height the horizontal ones. A side handle whose only
      // direction is fixed shows the plain arrow.
      if (gesture_.SelWidthFixed) return Qt::SizeVerCursor;
      return gesture_.SelHeightFixed ? Qt::SizeHorCursor : Qt::SizeFDiagCursor;
    case 3: case 7:
      return gesture_.SelHeightFixed ? Qt::ArrowCursor : Qt::SizeVerCursor;
    case 4: case 8:
      if (gesture_.SelWidthFixed) return Qt::SizeVerCursor;
      return gesture_.SelHeightFixed ? Qt::SizeHorCursor : Qt::SizeBDiagCursor;
    case 5: case 9:
      return gesture_.SelWidthFixed ? Qt::ArrowCursor : Qt::SizeHorCursor;
    default:
      return Qt::ArrowCursor;
  }
}

bool TSysWinSelectTool::PrintZoneCursorAt(int32_t x, int32_t y, Qt::CursorShape& shape) {
  // On false the caller's shape is left untouched, so it may be used only after true.
  if (!System() || !(System()->EditorFlags & efShowPrintZone)) return false;
  switch (PrintZoneHandleAt(System(), x, y)) {
    case pzhTopLeft: case pzhBottomRight:
      shape = Qt::SizeFDiagCursor;
      return true;
    case pzhTopRight: case pzhBottomLeft:
      shape = Qt::SizeBDiagCursor;
      return true;
    case pzhTop: case pzhBottom:
      shape = Qt::SizeVerCursor;
      return true;
    case pzhLeft: case pzhRight:
      shape = Qt::SizeHorCursor;
      return true;
    default:
      return false;
  }
}

void TSysWinSelectTool::DoubleClickBlock(TBlock* block) {
  switch (DoubleClickBlockAction(block)) {
    case TDoubleClickAction::OpenWindow:
      host_.OpenSubsystemWindow(block);
      break;
    case TDoubleClickAction::ModelSetup:
      host_.DllSetupCommand();
      break;
    case TDoubleClickAction::ModelEditor:
      host_.ModelEditorCommand();
      break;
    case TDoubleClickAction::Properties:
      host_.M_PropertiesClick();
      break;
    default:
      break;
  }
}

bool TSysWinSelectTool::RunConnSetupOnDoubleClick() {
  TConnection* connection = System() ? System()->NextSelectedConn(nullptr) : nullptr;
  // The kind check must stand before the cast below, which does no checking of its own.
  if (!connection || (connection->GetKind() != cnkPlain && connection->GetKind() != cnkBus)) return false;
  auto* plain = static_cast<TPlainConnection*>(connection);
  int32_t changed = 0;
  plain->ModelSetup(true, changed);
  // A setup that reports no change neither marks the scheme modified nor refreshes the undo
  // controls.
  if (changed) {
    host_.SetSchemeModified(kSelectConnSetupChangeKind);
    UndoStoreHost().UpdateControls();
  }
  // The mouse events that follow the setup's window do not act on the scheme.
  gesture_.ReturnMode = kSysWinModeIdle;
  host_.SetMouseMode(kSysWinModeTransient, true);
  host_.UpdateControls(true);
  return true;
}
