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
#include "scheme/selection_groups.h"

namespace {

constexpr int32_t kShiftBit = 1;
constexpr int32_t kAltBit = 2;
constexpr int32_t kCtrlBit = 4;
constexpr int32_t kLeftHeldBit = 8;
constexpr int32_t kRightHeldBit = 16;

constexpr int32_t kMouseLeft = 0;
constexpr int32_t kMouseRight = 1;
constexpr int32_t kGripSize = 5;
// How far the mouse goes with the right button held before a block drag
// and drop starts.
constexpr int32_t kRightDragDistance = 10;
// A suppressed block draws nothing, is never hit and select all skips it.
constexpr uint32_t kSuppressedBlockFlag = 0x20;
// Change kind of a connection setup as the main window counts changes.
constexpr int32_t kConnSetupChangeKind = 5;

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

void TSysWinForm::RedrawAfterEdit() {
  view_.ObjectsChanged();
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

void TSysWinForm::ShowChangedScheme() { ShowChangedPlaces({}); }

void TSysWinForm::ShowChangedPlaces(std::vector<TERect> frames) {
  if (!System) return;
  AddChangedFrame(frames, SelectionFrame);
  UpdateSelectionFrame();
  AddChangedFrame(frames, SelectionFrame);
  PaintBox1->update(view_.RedrawChangedObjects(frames));
  UpdateStatusBar();
}

void TSysWinForm::ShowMovedSelection() {
  if (!System) return;
  // A connection that changed its shape inside the same bounds is drawn
  // anew too: the places where rectangles differ would miss it.
  const double zoom = System->Zoom;
  std::vector<TERect> frames;
  const auto addConnection = [&frames, zoom](TConnection* c) {
    const TERect b = c->GetBounds();
    if (b.IsEmpty()) return;
    AddChangedFrame(frames, TERect(int32_t(b.Left * zoom), int32_t(b.Top * zoom),
                                   int32_t(b.Width * zoom) + 1, int32_t(b.Height * zoom) + 1));
  };
  for (TBlock* b = System->FirstChild; b; b = b->Next) {
    if (b->Selected != 1) continue;
    for (int32_t i = 0; i < b->ConnList.Count(); ++i)
      if (TConnection* c = b->ConnList.At(i).Connection) addConnection(c);
  }
  for (TConnection* c = System->FirstConn; c; c = c->Next)
    if (c->Selected == 1) addConnection(c);
  ShowChangedPlaces(std::move(frames));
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
  for (TBlock* b = System->FirstChild; b; b = b->Next) {
    if (b->Selected != 1) continue;
    ++blocks;
    only = b;
    const TERect r = b->GetDrawRect(offsetX, offsetY, zoom, false, false, false);
    if (!r.IsEmpty())
      DrawRubberBandRect(canvas, r.Left - 2, r.Top - 2, r.Right() + 2, r.Bottom() + 2);
  }
  for (TConnection* c = System->FirstConn; c; c = c->Next)
    if (c->Selected == 1) ++conns;
  // Each selected connection or bus shows its points and segment marks; the
  // editing handles only when it is the only object selected.
  const bool handles = blocks == 0 && conns == 1;
  for (TConnection* c = System->FirstConn; c; c = c->Next) {
    if (c->Selected != 1) continue;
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

void TSysWinForm::DrawRubberBand(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (view_.Screen.isNull()) return;
  {
    QPainter canvas(&view_.Screen);
    DrawRubberBandRect(canvas, x1 - view_.ScrollX, y1 - view_.ScrollY, x2 - view_.ScrollX,
                       y2 - view_.ScrollY);
  }
  const QRect damaged =
      QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)))
          .translated(-view_.ScrollX, -view_.ScrollY)
          .adjusted(-1, -1, 1, 1);
  PaintBox1->update(damaged);
}

void TSysWinForm::ResetSelectionState() {
  DrawSelectionMarks();
  if (System) System->DeselectAll();
  AnchorBlock = nullptr;
  SelectionFrame.SetEmpty();
  SelResizable = false;
}

void TSysWinForm::ClickOnBlock(int32_t, int32_t shift, TBlock* block) {
  if (block->Selected != 1) {
    DrawSelectionMarks();
    if (!(shift & kShiftBit)) System->DeselectAll();
    block->Selected = 1;
    AnchorBlock = block;
    System->SelectGroupByName(block->NameUtf8(), true);
    UpdateSelectionFrame();
    DrawSelectionMarks();
  } else if (shift & kShiftBit) {
    DrawSelectionMarks();
    block->Selected = 2;
    System->SelectGroupByName(block->NameUtf8(), false);
    AnchorBlock = nullptr;
    UpdateSelectionFrame();
    DrawSelectionMarks();
  }
  UpdateControls(false);
}

void TSysWinForm::ClickOnConnection(int32_t, int32_t shift, TConnection* connection) {
  const int32_t id = connection->RuntimeId;
  if (connection->Selected == 1 && !(shift & kShiftBit)) {
    UpdateControls(false);
    return;
  }
  DrawSelectionMarks();
  if (connection->Selected == 1) {
    connection->Selected = 2;
    System->SelectGroupByNumber(id, false);
  } else {
    if (!(shift & kShiftBit)) System->DeselectAll();
    connection->Selected = 1;
    System->SelectGroupByNumber(id, true);
  }
  UpdateSelectionFrame();
  DrawSelectionMarks();
  UpdateControls(false);
}

void TSysWinForm::MouseDownSelect(int32_t button, int32_t shift, int32_t x, int32_t y) {
  if (!System) return;
  if ((shift & kCtrlBit) && Editable) {
    StartConnAtObject(x, y);
    return;
  }
  if (BeginPrintZoneEdgeDrag(button, x, y)) return;
  const int32_t grip = HitTestResizeHandles(TPoint{x, y}, SelectionFrame, kGripSize);
  if (SelResizable && IsResizeHandleCode(grip) && button == kMouseLeft && Editable) {
    GrabCode = grip;
    OutlineOff = true;
    DragStartX = x;
    DragStartY = y;
    SetMouseMode(kSysWinModeResize, true);
    return;
  }
  int32_t blocks = 0, conns = 0;
  System->CountSelected(&blocks, &conns, nullptr, nullptr, nullptr);
  const TSchemeHit hit = System->HitTest(x, y, 0, 0, false, (shift & kAltBit) != 0);
  HitBlock = nullptr;
  HitConnection = nullptr;
  HitOnName = false;
  if ((hit.Block || hit.Connection) && hit.Handle && blocks + conns < 2 && Editable) {
    HitBlock = hit.Block;
    HitConnection = hit.Connection;
    HitOnName = true;
  }
  DragStartX = x;
  DragStartY = y;
  if (!hit.Block && !hit.Connection) {
    if (grip != kResizeHitInside && !(shift & kShiftBit)) {
      ResetSelectionState();
      UpdateControls(false);
    }
    if (button == kMouseLeft) SetMouseMode(kSysWinModeBand, true);
  } else {
    if (hit.Block) {
      ClickOnBlock(button, shift, hit.Block);
    } else {
      ClickOnConnection(button, shift, hit.Connection);
    }
    if (button == kMouseLeft && !HitOnName && Editable) BeginMove(x, y, (shift & kAltBit) != 0);
  }
  UpdateStatusBar();
}

void TSysWinForm::EndRubberBand(int32_t shift, int32_t x, int32_t y) {
  if (!OutlineOff && System) {
    DrawRubberBand(DragStartX, DragStartY, DownX, DownY);
    DrawSelectionMarks();
    if (!(shift & kShiftBit)) System->DeselectAll();
    const int32_t left = std::min(DragStartX, x), top = std::min(DragStartY, y);
    const int32_t right = std::max(DragStartX, x), bottom = std::max(DragStartY, y);
    // Objects are measured as drawn at the window's zoom, so a band whose
    // edges lie exactly on an object's bounds takes it at any zoom.
    const double zoom = System->Zoom > 0.0 ? System->Zoom : 1.0;
    const TERect band(left, top, right - left, bottom - top);
    std::vector<TBlock*> before;
    std::vector<TConnection*> beforeConns;
    for (TBlock* b = System->FirstChild; b; b = b->Next)
      if (b->Selected == 1) before.push_back(b);
    for (TConnection* c = System->FirstConn; c; c = c->Next)
      if (c->Selected == 1) beforeConns.push_back(c);
    System->SelectInRect(band, false, zoom);
    // Every object the band took brings its selection group.
    {
      std::vector<TBlock*> taken;
      std::vector<TConnection*> takenConns;
      for (TBlock* b = System->FirstChild; b; b = b->Next)
        if (b->Selected == 1 && std::find(before.begin(), before.end(), b) == before.end())
          taken.push_back(b);
      for (TConnection* c = System->FirstConn; c; c = c->Next)
        if (c->Selected == 1 &&
            std::find(beforeConns.begin(), beforeConns.end(), c) == beforeConns.end())
          takenConns.push_back(c);
      for (TBlock* b : taken) System->SelectGroupByName(b->NameUtf8(), true);
      for (TConnection* c : takenConns) System->SelectGroupByNumber(c->RuntimeId, true);
    }
    UpdateSelectionFrame();
    DrawSelectionMarks();
  }
  SetMouseMode(kSysWinModeIdle, true);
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
        b->Selected = 1;
        any = true;
      }
      for (TConnection* c = System->FirstConn; c; c = c->Next) {
        if (c->LayerId != layer || !System->ConnShownByConfig(config, c)) continue;
        c->Selected = 1;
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

bool TSysWinForm::PrintZoneCursorAt(int32_t x, int32_t y, Qt::CursorShape& shape) {
  if (!System || !(System->EditorFlags & efShowPrintZone)) return false;
  switch (PrintZoneHandleAt(System, x, y)) {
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

Qt::CursorShape TSysWinForm::CursorAt(int32_t x, int32_t y) {
  Qt::CursorShape zone = Qt::ArrowCursor;
  if (PrintZoneCursorAt(x, y, zone)) return zone;
  if (!System || !SelResizable || SelectionFrame.IsEmpty()) return Qt::ArrowCursor;
  switch (HitTestResizeHandles(TPoint{x, y}, SelectionFrame, kGripSize)) {
    case 2: case 6:
      if (SelWidthFixed) return Qt::SizeVerCursor;
      return SelHeightFixed ? Qt::SizeHorCursor : Qt::SizeFDiagCursor;
    case 3: case 7:
      return SelHeightFixed ? Qt::ArrowCursor : Qt::SizeVerCursor;
    case 4: case 8:
      if (SelWidthFixed) return Qt::SizeVerCursor;
      return SelHeightFixed ? Qt::SizeHorCursor : Qt::SizeBDiagCursor;
    case 5: case 9:
      return SelWidthFixed ? Qt::ArrowCursor : Qt::SizeHorCursor;
    default:
      return Qt::ArrowCursor;
  }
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
  switch (MouseMode) {
    case kSysWinModeIdle:
      if ((shift & kLeftHeldBit) && HitOnName && (HitBlock || HitConnection)) {
        DragStartX = x;
        DragStartY = y;
        DragGrabbedPart(x, y, true);
        SetMouseMode(kSysWinModeGrabbed, true);
      } else if (!(shift & kRightHeldBit)) {
        const Qt::CursorShape shape = CursorAt(x, y);
        if (PaintBox1->cursor().shape() != shape) PaintBox1->setCursor(shape);
      } else if (System->NextSelectedBlock(nullptr) &&
                 (std::abs(x - DragStartX) > kRightDragDistance ||
                  std::abs(y - DragStartY) > kRightDragDistance)) {
        PaintBox1StartDrag();
      }
      break;
    case kSysWinModeBand:
    case kSysWinModeZoomBand:
    case kSysWinModePrintZoneDrag:
      if (OutlineOff) {
        DragStartX = DownX;
        DragStartY = DownY;
      } else {
        DrawRubberBand(DragStartX, DragStartY, DownX, DownY);
      }
      DrawRubberBand(DragStartX, DragStartY, x, y);
      break;
    case kSysWinModeMove:
      if (SelectionHasFixed) return;
      if (OutlineOff && x == DragStartX && y == DragStartY) {
        DownX = x;
        DownY = y;
        return;
      }
      MoveSelectionStep(x, y, false);
      break;
    case kSysWinModeGrabbed:
      DragGrabbedPart(x, y, true);
      break;
    case kSysWinModeTransient:
      SetMouseMode(ReturnMode, true);
      break;
    case kSysWinModeRubberLine:
    case kSysWinModeConnDraw:
      DrawRubberLine(shift, x, y);
      // The status line tells how far the line reaches from its last point,
      // in scheme units.
      if (StatusBar1->isVisible())
        StatusLabel->setText(QStringLiteral("dX: %1, dY: %2")
                                 .arg(DragDeltaX - DragStartX)
                                 .arg(DragDeltaY - DragStartY));
      break;
    case kSysWinModeResize:
      DragBlockResize(x, y, false);
      break;
    case kSysWinModePrintZoneEdge:
      DragPrintZoneEdge(x, y, false);
      break;
    case kSysWinModeScrollDrag:
      keepDown = ScrollDragMove(x, y, false);
      break;
    default:
      break;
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
  switch (MouseMode) {
    case kSysWinModeZoom:
    case kSysWinModeZoomBand:
      if (OutlineOff || MouseMode == kSysWinModeZoom) {
        ZoomByClick(button, shift, x, y);
      } else {
        ZoomToDraggedRect(x, y);
      }
      break;
    case kSysWinModeBand:
      EndRubberBand(shift, x, y);
      break;
    case kSysWinModeMove:
      MoveSelectionStep(x, y, true);
      break;
    case kSysWinModeGrabbed:
      DragGrabbedPart(x, y, false);
      if (MouseMode != kSysWinModeTransient) SetMouseMode(kSysWinModeIdle, true);
      break;
    case kSysWinModeTransient:
      SetMouseMode(ReturnMode, true);
      break;
    case kSysWinModeRubberLine:
    case kSysWinModeConnDraw:
      return;
    case kSysWinModeResize:
      DragBlockResize(x, y, true);
      break;
    case kSysWinModePrintZoneWait:
    case kSysWinModePrintZoneDrag:
      if (MouseMode == kSysWinModePrintZoneDrag && OutlineOff) {
        SetMouseMode(kSysWinModeIdle, true);
      } else {
        SetPrintZoneFromDrag(x, y, true);
      }
      break;
    case kSysWinModePrintZoneEdge:
      DragPrintZoneEdge(x, y, true);
      break;
    case kSysWinModeScrollDrag:
      if (OutlineOff) {
        SetMouseMode(kSysWinModeScroll, true);
      } else {
        ScrollDragMove(x, y, true);
      }
      break;
    default:
      break;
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
      DoubleClickBlock(choice.Block);
      break;
    case TDoubleClickAction::ConnSetup:
      if (!RunConnSetupOnDoubleClick()) OpenSelectionProperties();
      break;
    case TDoubleClickAction::Properties:
      OpenSelectionProperties();
      break;
    case TDoubleClickAction::BlockSetup:
      OpenBlockSetup(choice.Block);
      break;
    case TDoubleClickAction::Nothing:
      break;
  }
}

void TSysWinForm::DoubleClickBlock(TBlock* block) {
  switch (DoubleClickBlockAction(block)) {
    case TDoubleClickAction::OpenWindow:
      OpenSubsystemWindow(block);
      break;
    case TDoubleClickAction::ModelSetup:
      DllSetupCommand();
      break;
    case TDoubleClickAction::ModelEditor:
      ModelEditorCommand();
      break;
    case TDoubleClickAction::Properties:
      OpenSelectionProperties();
      break;
    default:
      break;
  }
}

bool TSysWinForm::RunConnSetupOnDoubleClick() {
  TConnection* connection = System ? System->NextSelectedConn(nullptr) : nullptr;
  if (!connection || (connection->GetKind() != cnkPlain && connection->GetKind() != cnkBus)) return false;
  auto* plain = static_cast<TPlainConnection*>(connection);
  int32_t changed = 0;
  plain->ModelSetup(true, changed);
  if (changed) {
    SetSchemeModified(kConnSetupChangeKind);
    UndoStoreHost().UpdateControls();
  }
  // The mouse events that follow the setup's window do not act on the scheme.
  ReturnMode = kSysWinModeIdle;
  SetMouseMode(kSysWinModeTransient, true);
  UpdateControls(true);
  return true;
}

void TSysWinForm::CalcMouse(int32_t button, int32_t shift, int32_t x, int32_t y, int32_t event) {
  MenuBlock = nullptr;
  // The shown print zone keeps its handles here too: a press on one drags
  // the edge, and the cursor tells where they are.
  if (event == TCalcMouse::kDown && BeginPrintZoneEdgeDrag(button, x, y)) return;
  if (event == TCalcMouse::kMove && System && (System->EditorFlags & efShowPrintZone)) {
    Qt::CursorShape shape = Qt::ArrowCursor;
    PrintZoneCursorAt(x, y, shape);
    if (PaintBox1->cursor().shape() != shape) PaintBox1->setCursor(shape);
  }
  TCalcMouse::TOutcome out =
      CalcMouseState.Dispatch(System, view_.RectCache, button, shift, x, y, event);
  // The rectangles of the last paint are gone after a paint of part of the
  // view: the double click and the context menu still find their block.
  if ((out.EnterEditMode || out.PopupMenu) && !out.HitBlock && System) {
    out.HitBlock = System->HitTest(x, y, 0, 0, false, true).Block;
    if (out.PopupMenu && !out.MenuBlock) out.MenuBlock = out.HitBlock;
  }
  if (out.Repaint) Repaint(TPaintBuffer(), true, nullptr);
  if (out.EnterEditMode && SchemeWindowHost().EnableEdit()) {
    EnterEditMode();
    if (out.HitBlock && System) {
      DrawSelectionMarks();
      System->DeselectAll();
      out.HitBlock->Selected = 1;
      AnchorBlock = out.HitBlock;
      UpdateSelectionFrame();
      DrawSelectionMarks();
      DoubleClickBlock(out.HitBlock);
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
      if ((MouseMode == kSysWinModeRubberLine || MouseMode == kSysWinModeConnDraw) && !OrthoRubber)
        DrawRubberLine(shift, DownX, DownY);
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
        ScrollByLines(sign, 0);
      } else if (Editable) {
        KeyMoveSelection(sign * stepX, 0, TSelectionMover::kReasonKeys, alt);
      }
      break;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
      const int32_t sign = key == Qt::Key_Up ? -1 : 1;
      if (alt && SelectionFrame.IsEmpty()) {
        ScrollByLines(0, sign);
      } else if (Editable) {
        KeyMoveSelection(0, sign * stepY, TSelectionMover::kReasonKeys, alt);
      }
      break;
    }
    case Qt::Key_Plus:
      if (ctrl) ZoomByKeyStep(true);
      break;
    case Qt::Key_Minus:
      if (ctrl) ZoomByKeyStep(false);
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
  if (key == Qt::Key_Shift && (MouseMode == kSysWinModeRubberLine || MouseMode == kSysWinModeConnDraw))
    DrawRubberLine(shift, DownX, DownY);
}

// ------------------------------------------------------------ other parts of the window

void TSysWinForm::ZoomByClick(int32_t button, int32_t shift, int32_t x, int32_t y) {
  ZoomClick(button, shift, x, y);
}
void TSysWinForm::ZoomToDraggedRect(int32_t x, int32_t y) { ZoomToRect(x, y, true, true); }
void TSysWinForm::ScrollByLines(int32_t dx, int32_t dy) {
  if (dx != 0) ScrollByX(dx, false);
  if (dy != 0) ScrollByY(dy, false);
}
void TSysWinForm::ZoomByKeyStep(bool zoomIn) {
  if (zoomIn) {
    ZoomInStep(-1, -1);
  } else {
    ZoomOutStep();
  }
}
void TSysWinForm::OpenSelectionProperties() { M_PropertiesClick(); }
void TSysWinForm::EnterEditMode() { SysWinShellHost().EnterEditMode(true); }
