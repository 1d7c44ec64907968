// Selecting in the scheme window with the mouse.

#include <cstdlib>

#include "connections/conn_drawing.h"
#include "connections/plain_connection.h"
#include "editor/double_click_action.h"
#include "editor/undo_store_host.h"
#include "editor/print_zone_editing.h"
#include "editor/ui/sys_win_form.h"
#include "editor/ui/sys_win_input.h"
#include "editor/ui/sys_win_select_tool.h"
#include "foundation/selection_frames.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"

namespace {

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
  form_.DownX = x;
  form_.DownY = y;
  MouseDownSelect(button, shift, x, y);
}

TSysWinTool::TMoveEnd TSysWinSelectTool::Move(int32_t, int32_t shift, int32_t x, int32_t y) {
  if ((shift & kSelectLeftHeldBit) && form_.HitOnName && (form_.HitBlock || form_.HitConnection)) {
    form_.DragStartX = x;
    form_.DragStartY = y;
    form_.connEditTool_.DragGrabbedPart(x, y, true);
    form_.SetMouseMode(kSysWinModeGrabbed, true);
  } else if (!(shift & kSelectRightHeldBit)) {
    const Qt::CursorShape shape = CursorAt(x, y);
    if (form_.PaintBox1->cursor().shape() != shape) form_.PaintBox1->setCursor(shape);
  } else if (form_.System->NextSelectedBlock(nullptr) &&
             (std::abs(x - form_.DragStartX) > kRightDragDistance ||
              std::abs(y - form_.DragStartY) > kRightDragDistance)) {
    form_.dropTool_.PaintBox1StartDrag();
  }
  return TMoveEnd::Done;
}

void TSysWinSelectTool::ClickOnBlock(int32_t, int32_t shift, TBlock* block) {
  if (block->Selected != 1) {
    form_.DrawSelectionMarks();
    if (!(shift & kSelectShiftBit)) form_.System->DeselectAll();
    block->SetSelected(1);
    form_.AnchorBlock = block;
    form_.System->SelectGroupByName(block->NameUtf8(), true);
    form_.UpdateSelectionFrame();
    form_.DrawSelectionMarks();
  } else if (shift & kSelectShiftBit) {
    form_.DrawSelectionMarks();
    block->SetSelected(2);
    form_.System->SelectGroupByName(block->NameUtf8(), false);
    form_.AnchorBlock = nullptr;
    form_.UpdateSelectionFrame();
    form_.DrawSelectionMarks();
  }
  form_.UpdateControls(false);
}

void TSysWinSelectTool::ClickOnConnection(int32_t, int32_t shift, TConnection* connection) {
  const int32_t id = connection->RuntimeId;
  if (connection->Selected == 1 && !(shift & kSelectShiftBit)) {
    form_.UpdateControls(false);
    return;
  }
  form_.DrawSelectionMarks();
  if (connection->Selected == 1) {
    connection->SetSelected(2);
    form_.System->SelectGroupByNumber(id, false);
  } else {
    if (!(shift & kSelectShiftBit)) form_.System->DeselectAll();
    connection->SetSelected(1);
    form_.System->SelectGroupByNumber(id, true);
  }
  form_.UpdateSelectionFrame();
  form_.DrawSelectionMarks();
  form_.UpdateControls(false);
}

void TSysWinSelectTool::MouseDownSelect(int32_t button, int32_t shift, int32_t x, int32_t y) {
  if (!form_.System) return;
  if ((shift & kSelectCtrlBit) && form_.Editable) {
    form_.connDrawTool_.StartConnAtObject(x, y);
    return;
  }
  if (form_.resizeTool_.BeginPrintZoneEdgeDrag(button, x, y)) return;
  const int32_t grip = HitTestResizeHandles(TPoint{x, y}, form_.SelectionFrame, kSelectGripSize);
  if (form_.SelResizable && IsResizeHandleCode(grip) && button == kSelectMouseLeft &&
      form_.Editable) {
    form_.resizeTool_.BeginBlockResize(grip, x, y);
    return;
  }
  int32_t blocks = 0, conns = 0;
  form_.System->CountSelected(&blocks, &conns, nullptr, nullptr, nullptr);
  const TSchemeHit hit = form_.EditingHitAt(x, y, (shift & kSelectAltBit) != 0);
  form_.HitBlock = nullptr;
  form_.HitConnection = nullptr;
  form_.HitOnName = false;
  if ((hit.Block || hit.Connection) && hit.Handle && blocks + conns < 2 && form_.Editable) {
    form_.HitBlock = hit.Block;
    form_.HitConnection = hit.Connection;
    form_.HitOnName = true;
  }
  form_.DragStartX = x;
  form_.DragStartY = y;
  if (!hit.Block && !hit.Connection) {
    if (grip != kResizeHitInside && !(shift & kSelectShiftBit)) {
      form_.ResetSelectionState();
      form_.UpdateControls(false);
    }
    if (button == kSelectMouseLeft) form_.SetMouseMode(kSysWinModeBand, true);
  } else {
    if (hit.Block) {
      ClickOnBlock(button, shift, hit.Block);
    } else {
      ClickOnConnection(button, shift, hit.Connection);
    }
    if (button == kSelectMouseLeft && !form_.HitOnName && form_.Editable)
      form_.moveTool_.BeginMove(x, y, (shift & kSelectAltBit) != 0);
  }
  form_.UpdateStatusBar();
}

Qt::CursorShape TSysWinSelectTool::CursorAt(int32_t x, int32_t y) {
  Qt::CursorShape zone = Qt::ArrowCursor;
  if (PrintZoneCursorAt(x, y, zone)) return zone;
  if (!form_.System || !form_.SelResizable || form_.SelectionFrame.IsEmpty())
    return Qt::ArrowCursor;
  switch (HitTestResizeHandles(TPoint{x, y}, form_.SelectionFrame, kSelectGripSize)) {
    case 2: case 6:
      if (form_.SelWidthFixed) return Qt::SizeVerCursor;
      return form_.SelHeightFixed ? Qt::SizeHorCursor : Qt::SizeFDiagCursor;
    case 3: case 7:
      return form_.SelHeightFixed ? Qt::ArrowCursor : Qt::SizeVerCursor;
    case 4: case 8:
      if (form_.SelWidthFixed) return Qt::SizeVerCursor;
      return form_.SelHeightFixed ? Qt::SizeHorCursor : Qt::SizeBDiagCursor;
    case 5: case 9:
      return form_.SelWidthFixed ? Qt::ArrowCursor : Qt::SizeHorCursor;
    default:
      return Qt::ArrowCursor;
  }
}

bool TSysWinSelectTool::PrintZoneCursorAt(int32_t x, int32_t y, Qt::CursorShape& shape) {
  if (!form_.System || !(form_.System->EditorFlags & efShowPrintZone)) return false;
  switch (PrintZoneHandleAt(form_.System, x, y)) {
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
      form_.OpenSubsystemWindow(block);
      break;
    case TDoubleClickAction::ModelSetup:
      form_.DllSetupCommand();
      break;
    case TDoubleClickAction::ModelEditor:
      form_.ModelEditorCommand();
      break;
    case TDoubleClickAction::Properties:
      form_.M_PropertiesClick();
      break;
    default:
      break;
  }
}

bool TSysWinSelectTool::RunConnSetupOnDoubleClick() {
  TConnection* connection = form_.System ? form_.System->NextSelectedConn(nullptr) : nullptr;
  if (!connection || (connection->GetKind() != cnkPlain && connection->GetKind() != cnkBus)) return false;
  auto* plain = static_cast<TPlainConnection*>(connection);
  int32_t changed = 0;
  plain->ModelSetup(true, changed);
  if (changed) {
    form_.SetSchemeModified(kSelectConnSetupChangeKind);
    UndoStoreHost().UpdateControls();
  }
  // The mouse events that follow the setup's window do not act on the scheme.
  form_.ReturnMode = kSysWinModeIdle;
  form_.SetMouseMode(kSysWinModeTransient, true);
  form_.UpdateControls(true);
  return true;
}
