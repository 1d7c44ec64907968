// The scheme window's mouse and keyboard in the editing mode: which object
// a press takes, clicks with and without Shift, the rubber band, select
// all, the selection marks and the arrow keys.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

#include "connections/conn_drawing.h"
#include "connections/plain_connection.h"
#include "editor/double_click_action.h"
#include "editor/inserted_objects.h"
#include "editor/print_zone_editing.h"
#include "editor/undo_store_host.h"
#include "editor/scheme_window_host.h"
#include "editor/selection_mover.h"
#include "editor/sys_win_shell_host.h"
#include "editor/ui/sys_win_form.h"
#include "editor/ui/sys_win_input.h"
#include "execution/engine_host.h"
#include "foundation/selection_frames.h"
#include "interface_texts/message_boxes.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/selected_objects.h"
#include "scheme/selection_groups.h"

namespace {

constexpr int32_t kShiftBit = 1;
constexpr int32_t kAltBit = 2;
constexpr int32_t kCtrlBit = 4;

constexpr int32_t kMouseLeft = 0;
constexpr int32_t kGripSize = 5;
// A suppressed block draws nothing, is never hit and select all skips it.
constexpr uint32_t kSuppressedBlockFlag = 0x20;

}  // namespace

// ------------------------------------------------------------ event routing

void TSchemeScrollBox::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = SysWinPaintBoxPoint(form_->View(), event->position());
  form_->PaintBox1MouseMove(SysWinShiftOf(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TSchemeScrollBox::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = SysWinPaintBoxPoint(form_->View(), event->position());
  form_->PaintBox1MouseUp(SysWinButtonOf(event->button()),
                          SysWinShiftOf(event->modifiers(), event->buttons()), p.x(), p.y());
  if (event->button() != Qt::RightButton) return;
  rightHeld_ = false;
  // The menu asked for on the press comes now: no drag started meanwhile.
  if (menuOnRelease_) {
    menuOnRelease_ = false;
    form_->ShowContextMenu(event->globalPosition().toPoint());
  }
}

void TSchemeScrollBox::mouseDoubleClickEvent(QMouseEvent* event) {
  // The double click comes before the press it is made of: the press would
  // start a move of the object clicked, and a window the double click opens
  // leaves the window in a mode that lets that press pass.
  form_->PaintBox1DblClick();
  mousePressEvent(event);
}

void TSysWinView::DrawSelectionMarks(int32_t offsetX, int32_t offsetY, QPainter& canvas) {
  form_->PaintSelectionMarks(canvas, offsetX, offsetY);
}

// ------------------------------------------------------------ helpers

void TSysWinForm::ToWorkspace(int32_t& x, int32_t& y) const {
  if (view_.LargeZoom) {
    x += view_.ScrollX;
    y += view_.ScrollY;
  }
}

TSchemeHit TSysWinForm::EditingHitAt(int32_t x, int32_t y, bool noConnections) {
  if (!System) return {};
  if (EngineHost()->CalcMode()) return System->HitTest(x, y, 0, 0, false, noConnections);
  std::vector<TConnection*> near;
  std::vector<TBlock*> nearBlocks;
  view_.Index().ConnectionsNear(System, System->Zoom, false, x, y, near, &nearBlocks);
  const TSchemeHit hit = System->HitTest(x, y, 0, 0, false, noConnections, &near, &nearBlocks);
  if (hit.Block || hit.Connection) return hit;
  // Nothing there as the index knows the blocks: every block is tried, so
  // that a block whose looks changed unannounced (a picture set by a model)
  // is still hit where it is drawn now.
  return System->HitTest(x, y, 0, 0, false, noConnections, &near);
}

void TSysWinForm::RedrawAfterEdit() {
  view_.ObjectsChanged();
  view_.Refresh(true);
  PaintBox1->update();
}

void TSysWinForm::RedrawAfterAnnouncedEdit() {
  view_.AnnouncedObjectsChanged();
  view_.Refresh(true);
  PaintBox1->update();
}

namespace {

// The grips of the selection frame and the marks of objects reach beyond
// their rectangles.
constexpr int32_t kChangedFrameReach = kGripSize + 2;

void AddChangedFrame(std::vector<TERect>& frames, const TERect& f) {
  if (f.IsEmpty()) return;
  constexpr int32_t reach = kChangedFrameReach;
  frames.emplace_back(f.Left - reach, f.Top - reach, f.Width + 2 * reach, f.Height + 2 * reach);
}

}  // namespace

void TSysWinForm::ShowChangedScheme(bool announced) { ShowChangedPlaces({}, announced); }

void TSysWinForm::ShowChangedPlaces(std::vector<TERect> frames, bool announced) {
  if (!System) return;
  std::vector<TERect> places;
  places.reserve(frames.size() + 2);
  for (const TERect& f : frames) AddChangedFrame(places, f);
  AddChangedFrame(places, SelectionFrame);
  UpdateSelectionFrame();
  AddChangedFrame(places, SelectionFrame);
  PaintBox1->update(view_.RedrawChangedObjects(places, announced));
  UpdateStatusBar();
}

// ------------------------------------------------------------ selection

void TSysWinForm::UpdateSelectionFrame() {
  SelectionFrame.SetEmpty();
  if (System) SelectionFrame = TInsertedObjects::SelectedBounds(System, System->Zoom);
}

void TSysWinForm::PaintSelectionMarks(QPainter& canvas, int32_t offsetX, int32_t offsetY) {
  SelResizable = false;
  if (!SelectionFrame.IsEmpty() && (SelectionFrame.Width > 0 || SelectionFrame.Height > 0)) {
    TERect frame = SelectionFrame;
    frame.Left += offsetX;
    frame.Top += offsetY;
    DrawResizeHandles(canvas, frame, kGripSize);
  }
  if (!System || EngineHost()->CalcMode()) return;
  int32_t blocks = 0, conns = 0;
  const double zoom = System->Zoom;
  TBlock* only = nullptr;
  for (TBlock* b : SelectedBlocksOf(*System)) {
    ++blocks;
    only = b;
    const TERect r = b->GetDrawRect(offsetX, offsetY, zoom, false, false, false);
    if (!r.IsEmpty())
      DrawRubberBandRect(canvas, r.Left - 2, r.Top - 2, r.Right() + 2, r.Bottom() + 2);
  }
  const std::vector<TConnection*> selectedConns = SelectedConnsOf(*System);
  conns = static_cast<int32_t>(selectedConns.size());
  // Each selected connection or bus shows its points and segment marks; the
  // editing handles only when it is the only object selected.
  const bool handles = blocks == 0 && conns == 1;
  for (TConnection* c : selectedConns) {
    if (auto* plain = dynamic_cast<TPlainConnection*>(c)) {
      DrawConnSelectionMarks(*plain, &canvas, offsetX, offsetY, zoom, handles);
      continue;
    }
    const TERect b = c->GetBounds();
    if (b.IsEmpty()) continue;
    const int32_t left = int32_t(b.Left * zoom) + offsetX, top = int32_t(b.Top * zoom) + offsetY;
    DrawRubberBandRect(canvas, left - 2, top - 2, left + int32_t(b.Width * zoom) + 2,
                       top + int32_t(b.Height * zoom) + 2);
  }
  if (blocks == 1 && conns == 0 && only) {
    SelResizable = (only->Options & boSizeable) != 0;
    SelWidthFixed = only->WidthLocked();
    SelHeightFixed = only->HeightLocked();
  }
}

void TSysWinForm::DrawSelectionMarks() {
  if (view_.Screen.isNull()) {
    // Nothing shown yet: the next paint draws the marks with the picture.
    SelResizable = false;
    return;
  }
  {
    QPainter canvas(&view_.Screen);
    PaintSelectionMarks(canvas, -view_.ScrollX, -view_.ScrollY);
  }
  PaintBox1->update();
}

void TSysWinForm::ResetSelectionState() {
  DrawSelectionMarks();
  if (System) System->DeselectAll();
  AnchorBlock = nullptr;
  SelectionFrame.SetEmpty();
  SelResizable = false;
}

void TSysWinForm::M_SelectAll1Click() {
  if (!System) return;
  DrawSelectionMarks();
  AnchorBlock = nullptr;
  System->DeselectAll();
  System->ClassViewCache.Valid = false;
  System->ApplyVisibility();
  TConfig* config = System->CurrentLayerConfig();
  bool any = false;
  if (config) {
    for (size_t pos = 0; pos < config->Order.size(); ++pos) {
      if (config->Marks[pos] != lmEditable) continue;
      const int32_t layer = config->Order[pos];
      for (TBlock* b = System->FirstChild; b; b = b->Next) {
        if (b->LayerId != layer || (b->BlockData.Flags & kSuppressedBlockFlag)) continue;
        if (!System->BlockShownByConfig(config, b)) continue;
        b->SetSelected(1);
        any = true;
      }
      for (TConnection* c = System->FirstConn; c; c = c->Next) {
        if (c->LayerId != layer || !System->ConnShownByConfig(config, c)) continue;
        c->SetSelected(1);
        any = true;
      }
    }
  }
  UpdateSelectionFrame();
  DrawSelectionMarks();
  UpdateControls(false);
  activateWindow();
  if (!any)
    MessageBoxByKey("NoObjectsToSelect", u"Нет ни одного объекта на редактируемых слоях", nullptr,
                    64);
}

void TSysWinForm::M_DeselectAll1Click() {
  ResetSelectionState();
  UpdateControls(false);
  activateWindow();
}

// ------------------------------------------------------------ move, up, double click

void TSysWinForm::PaintBox1MouseMove(int32_t shift, int32_t x, int32_t y) {
  if (!System) return;
  ToWorkspace(x, y);
  if (EngineHost()->CalcMode() && MouseMode == kSysWinModeIdle) {
    CalcMouse(kMouseLeft, shift, x, y, TCalcMouse::kMove);
    DownX = x;
    DownY = y;
    return;
  }
  CalcMouseState.ClearCapture();
  bool keepDown = false;
  if (TSysWinTool* tool = ToolOf(MouseMode)) {
    const TSysWinTool::TMoveEnd end = tool->Move(MouseMode, shift, x, y);
    if (end == TSysWinTool::TMoveEnd::Stop) return;
    keepDown = end == TSysWinTool::TMoveEnd::KeepDown;
  } else if (MouseMode == kSysWinModeTransient) {
    // The first event after a window a command opened only ends the wait.
    SetMouseMode(ReturnMode, true);
  }
  if (!keepDown) {
    DownX = x;
    DownY = y;
  }
  OutlineOff = false;
}

void TSysWinForm::PaintBox1MouseUp(int32_t button, int32_t shift, int32_t x, int32_t y) {
  if (!System) return;
  ToWorkspace(x, y);
  NamedHitPending = false;
  if (EngineHost()->CalcMode() && MouseMode == kSysWinModeIdle) {
    CalcMouse(button, shift, x, y, TCalcMouse::kUp);
    DownX = x;
    DownY = y;
    return;
  }
  CalcMouseState.ClearCapture();
  if (TSysWinTool* tool = ToolOf(MouseMode)) {
    if (!tool->Release(MouseMode, button, shift, x, y)) return;
  } else if (MouseMode == kSysWinModeTransient) {
    // The first event after a window a command opened only ends the wait.
    SetMouseMode(ReturnMode, true);
  }
  OutlineOff = true;
  DragBlock = nullptr;
}

void TSysWinForm::PaintBox1DblClick() {
  if (!System) return;
  if (EngineHost()->CalcMode()) {
    CalcMouse(kMouseLeft, 0, DownX, DownY, TCalcMouse::kDoubleClick);
    return;
  }
  if (MouseMode != kSysWinModeIdle) return;
  const TDoubleClickChoice choice = ChooseDoubleClickAction(System, Editable);
  switch (choice.Action) {
    case TDoubleClickAction::OpenWindow:
    case TDoubleClickAction::ModelSetup:
    case TDoubleClickAction::ModelEditor:
      selectTool_.DoubleClickBlock(choice.Block);
      break;
    case TDoubleClickAction::ConnSetup:
      if (!selectTool_.RunConnSetupOnDoubleClick()) M_PropertiesClick();
      break;
    case TDoubleClickAction::Properties:
      M_PropertiesClick();
      break;
    case TDoubleClickAction::BlockSetup:
      OpenBlockSetup(choice.Block);
      break;
    case TDoubleClickAction::Nothing:
      break;
  }
}

void TSysWinForm::CalcMouse(int32_t button, int32_t shift, int32_t x, int32_t y, int32_t event) {
  MenuBlock = nullptr;
  // The shown print zone keeps its handles here too: a press on one drags
  // the edge, and the cursor tells where they are.
  if (event == TCalcMouse::kDown && resizeTool_.BeginPrintZoneEdgeDrag(button, x, y)) return;
  if (event == TCalcMouse::kMove && System && (System->EditorFlags & efShowPrintZone)) {
    Qt::CursorShape shape = Qt::ArrowCursor;
    selectTool_.PrintZoneCursorAt(x, y, shape);
    if (PaintBox1->cursor().shape() != shape) PaintBox1->setCursor(shape);
  }
  TCalcMouse::TOutcome out =
      CalcMouseState.Dispatch(System, view_.RectCache, button, shift, x, y, event);
  // The rectangles of the last paint are gone after a paint of part of the
  // view: the double click and the context menu still find their block.
  if ((out.EnterEditMode || out.PopupMenu) && !out.HitBlock && System)
    out.HitBlock = System->HitTest(x, y, 0, 0, false, true).Block;
  // Without a block of menu items of its own under the point, the menu is
  // that of the block hit, whether the rectangles of a paint named it or
  // not.
  if (out.PopupMenu && !out.MenuBlock) out.MenuBlock = out.HitBlock;
  if (out.Repaint) Repaint(TPaintBuffer(), true, nullptr);
  if (out.EnterEditMode && SchemeWindowHost().EnableEdit()) {
    EnterEditMode();
    if (out.HitBlock && System) {
      DrawSelectionMarks();
      System->DeselectAll();
      out.HitBlock->SetSelected(1);
      AnchorBlock = out.HitBlock;
      UpdateSelectionFrame();
      DrawSelectionMarks();
      selectTool_.DoubleClickBlock(out.HitBlock);
    }
  } else if (out.PopupMenu) {
    MenuBlock = out.MenuBlock;
    PopupMenu1Popup();
    const QPoint at(x - view_.ScrollX, y - view_.ScrollY);
    PopupMenu1->popup(ScrollBox1->viewport()->mapToGlobal(at));
  }
}

// ------------------------------------------------------------ keyboard

void TSysWinForm::FormKeyDown(int key, int32_t shift) {
  if (!System) return;
  if (CB_Zoom->hasFocus()) return;
  const bool alt = (shift & kAltBit) != 0, ctrl = (shift & kCtrlBit) != 0;
  const int32_t stepX = TSelectionMover::ArrowStep(System->GridX, ctrl);
  const int32_t stepY = TSelectionMover::ArrowStep(System->GridY, ctrl);
  switch (key) {
    case Qt::Key_Shift:
      if (TSysWinTool* tool = ToolOf(MouseMode)) tool->KeyDown(MouseMode, key, shift);
      break;
    case Qt::Key_Escape:
      if (MouseMode == kSysWinModeZoom || MouseMode == kSysWinModePrintZoneWait || MouseMode == kSysWinModeScroll)
        SetMouseMode(kSysWinModeIdle, true);
      break;
    case Qt::Key_Home:
      if (shift & kShiftBit) SetScrollPos(0, 0);
      break;
    case Qt::Key_Left:
    case Qt::Key_Right: {
      const int32_t sign = key == Qt::Key_Left ? -1 : 1;
      if (alt && SelectionFrame.IsEmpty()) {
        viewport_.ScrollByLines(sign, 0);
      } else if (Editable) {
        moveTool_.KeyMoveSelection(sign * stepX, 0, TSelectionMover::kReasonKeys, alt);
      }
      break;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
      const int32_t sign = key == Qt::Key_Up ? -1 : 1;
      if (alt && SelectionFrame.IsEmpty()) {
        viewport_.ScrollByLines(0, sign);
      } else if (Editable) {
        moveTool_.KeyMoveSelection(0, sign * stepY, TSelectionMover::kReasonKeys, alt);
      }
      break;
    }
    case Qt::Key_Plus:
      if (ctrl) zoomTool_.ZoomByKeyStep(true);
      break;
    case Qt::Key_Minus:
      if (ctrl) zoomTool_.ZoomByKeyStep(false);
      break;
    default:
      break;
  }
}

void TSysWinForm::FormKeyUp(int key, int32_t shift) {
  if (!System) return;
  if (EngineHost()->CalcMode()) {
    Qt::KeyboardModifiers modifiers;
    if (shift & kShiftBit) modifiers |= Qt::ShiftModifier;
    if (shift & kAltBit) modifiers |= Qt::AltModifier;
    if (shift & kCtrlBit) modifiers |= Qt::ControlModifier;
    CalcKeyUp(key, modifiers);
    return;
  }
  if (TSysWinTool* tool = ToolOf(MouseMode)) tool->KeyUp(MouseMode, key, shift);
}

// ------------------------------------------------------------ other parts of the window

void TSysWinForm::EnterEditMode() { SysWinShellHost().EnterEditMode(true); }
