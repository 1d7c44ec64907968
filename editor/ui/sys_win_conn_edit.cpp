// The scheme window edits connections and buses part by part: a grabbed
// point, curve handle, name label or text follows the mouse as an inverted
// outline and lands at the release; a dropped end moves, is cut loose,
// re-attached or joins the connection or bus under it. The context-menu
// commands on lines, nodes and variable names act on the part under the
// menu. The edits themselves are TConnPartEdits, TConnJoiner and
// TConnEditCommands.

#include <QAction>
#include <QMenu>
#include <QPainter>

#include <algorithm>

#include "connections/bus.h"
#include "connections/conn_drag_state.h"
#include "connections/conn_drawing.h"
#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/conn_user_text.h"
#include "connections/plain_connection.h"
#include "editor/conn_edit_commands.h"
#include "editor/conn_edit_drop.h"
#include "editor/conn_edit_join.h"
#include "editor/conn_edit_parts.h"
#include "editor/scheme_edit_commands.h"
#include "editor/scheme_window_host.h"
#include "editor/ui/sys_win_form.h"
#include "editor/ui/sys_win_input.h"
#include "foundation/selection_frames.h"
#include "interface_texts/message_boxes.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "variables/direction_letters.h"
#include "variables/ui/struct_alert_form.h"
#include "variables/var.h"

namespace {

// Questions asked here go ahead only on this answer; whatever else the message box returns counts
// as a refusal and leaves the connection as it was.
constexpr int32_t kEditAnswerYes = 6;
constexpr int kEditAskFlags = 36;
constexpr int kEditWarnFlags = 52;
// Half the side of the marker at a dragged point, pixels.
constexpr int32_t kEditMarkerHalf = 3;

// Both plain connections and buses pass, because a bus is handled as a TPlainConnection too. Null
// and other kinds give nullptr, so callers need only one test before they use HitConnection or a
// drop target.
TPlainConnection* EditPlain(TConnection* c) {
  return c && (c->GetKind() == cnkPlain || c->GetKind() == cnkBus) ? static_cast<TPlainConnection*>(c)
                                                        : nullptr;
}

// Pixels to scheme units, truncated toward zero.
int32_t EditUnits(int32_t pixels, double zoom) {
  // At zoom 2.0 a drag of 7 pixels gives 3 units and one of -7 gives -3. A zoom of zero or less
  // cannot divide, so the pixels come back unchanged.
  return zoom > 0 ? static_cast<int32_t>(pixels / zoom) : pixels;
}

// Inverts a small square around a window point.
void InvertEditMarker(QPainter& canvas, int32_t x, int32_t y) {
  // This raster operation flips the pixels already there and ignores the fill colour, so a second
  // call at the same place restores the picture. The square is 2 * 3 + 1 = 7 pixels wide, with the
  // given point in its middle.
  canvas.setCompositionMode(QPainter::RasterOp_NotDestination);
  canvas.fillRect(QRect(x - kEditMarkerHalf, y - kEditMarkerHalf, 2 * kEditMarkerHalf + 1,
                        2 * kEditMarkerHalf + 1),
                  Qt::black);
  // The canvas belongs to the caller, so normal painting is put back for whatever it draws next.
  canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// The merge question in JoinBuses shows these lists; the names are held as UTF-8 and converted one
// by one, in the order the bus lists them.
QStringList EditChannelNames(const TBus& bus) {
  std::vector<std::string> names;
  bus.ListChannelNames(names);
  QStringList list;
  for (const std::string& n : names) list << QString::fromUtf8(n);
  return list;
}

}  // namespace

// ------------------------------------------------------------ dragging

void TSysWinForm::DragConnPart(int32_t x, int32_t y, bool moving) {
  // One method serves the whole drag: with `moving` set it shifts the feedback, without it the
  // edit is made. x and y are window pixels. The work runs in three stages: find the grabbed part,
  // work out its offset, then redraw the outline or commit.
  TPlainConnection* conn = EditPlain(HitConnection);
  if (!System || !conn) return;
  const double zoom = System->Zoom > 0 ? System->Zoom : 1.0;
  if (MouseMode != kSysWinModeGrabbed) {
    // The part under the press decides what the drag moves.
    TSchemeHitInfo info;
    // The test uses the press position, since the mouse has already travelled by the first move.
    // Once the window is in the grabbed mode the test is skipped, so the part stays the same even
    // when the mouse passes over others.
    HitTestConnection(*conn, info, TPoint{DownX, DownY}, 0, 0, zoom, false, false);
    HitKind = info.Kind;
    HitIndex = info.Index;
    // A straight level or upright segment keeps its direction: it moves
    // only across itself.
    HitSegX = info.HandleX;
    HitSegY = info.HandleY;
    // The lock names the axis of the segment's own fixed coordinate, not the direction that is
    // blocked: an upright segment sets HitLockX and then ignores vertical travel, a level one sets
    // HitLockY and ignores horizontal travel.
    HitLockX = HitKind == chkMiddleHandle && info.Vertical;
    HitLockY = HitKind == chkMiddleHandle && info.Horizontal;
  }
  const TPoint mouse = TSchemeEditCommands(System).SchemePoint(x, y);
  QImage& screen = View().Screen;
  // Added to a zoomed scheme position, these give the place on the screen image. With a scroll of
  // 30, a point at 40 moved by 5 units at zoom 2 is drawn at (40 + 5) * 2 - 30 = 60.
  const int32_t ox = -View().ScrollX, oy = -View().ScrollY;
  // Draws (or, drawn again, erases) the outline of the part moved by (dx, dy).
  auto outline = [&](int32_t dx, int32_t dy) {
    // Without a screen image there is nothing to draw on, yet the offsets are still tracked by the
    // code below, so the release works all the same.
    if (screen.isNull()) return;
    QPainter canvas(&screen);
    switch (HitKind) {
      case chkPoint: {
        TConnDragState drag;
        if (!drag.BeginPoint(conn, HitIndex)) return;
        drag.MoveTo(dx, dy);
        drag.DrawFeedback(&canvas, ox, oy, zoom);
        const TPoint p = conn->Point(HitIndex)->GetPosition(false);
        // Here dx and dy are scheme units and are scaled with the point; the two label cases below
        // get pixels and add them unscaled.
        InvertEditMarker(canvas, ox + int32_t((p.x + dx) * zoom), oy + int32_t((p.y + dy) * zoom));
        break;
      }
      case chkControl1:
      case chkControl2: {
        TConnDragState drag;
        if (!drag.BeginControl(conn, HitIndex, HitKind)) return;
        drag.MoveTo(dx, dy);
        drag.DrawFeedback(&canvas, ox, oy, zoom);
        break;
      }
      case chkPointLabel: {
        const TConnPoint* p = conn->Point(HitIndex);
        if (!p) return;
        const TPoint at = p->GetScreenPosition(0, 0, zoom, false);
        const TERect r = VarPointLabelRect(*p, at, zoom);
        if (r.IsEmpty()) return;
        DrawRubberBandRect(canvas, r.Left + dx + ox, r.Top + dy + oy, r.Right() + dx + ox,
                           r.Bottom() + dy + oy);
        break;
      }
      case chkLabel: {
        int32_t w = 0, h = 0;
        if (!conn->Label || !MeasureConnLabel(*conn->Label, nullptr, w, h, zoom, conn)) return;
        // The anchor is the middle of the text in scheme units, so half the measured size is taken
        // off after zooming. An anchor of 50 at zoom 2 with a text 40 pixels wide puts the left
        // edge at 80 before the offset and scroll.
        const int32_t left = int32_t(conn->Label->AnchorX * zoom) - w / 2 + dx + ox;
        const int32_t top = int32_t(conn->Label->AnchorY * zoom) - h / 2 + dy + oy;
        DrawRubberBandRect(canvas, left, top, left + w, top + h);
        break;
      }
      default:
        return;
    }
    PaintBox1->update();
  };
  int32_t dx = 0, dy = 0;
  // The unit of dx and dy depends on the part: scheme units for points, curve handles and
  // segments, pixels for the labels. Both the outline and the edit at the release rely on this, so
  // the two must change together.
  switch (HitKind) {
    case chkPoint: {
      const TConnPoint* p = conn->Point(HitIndex);
      if (!p) return;
      // The offset is taken from the point's stored position and not from the press, so the point
      // lands under the mouse even if it was grabbed slightly off centre.
      const TPoint ref = p->GetPosition(false);
      dx = mouse.x - ref.x;
      dy = mouse.y - ref.y;
      break;
    }
    case chkControl1:
    case chkControl2: {
      const TConnLine* line = conn->Segment(HitIndex);
      if (!line || line->GetKind() != 1) return;
      const auto* curve = static_cast<const TConnBezier*>(line);
      const bool first = HitKind == chkControl1;
      // Each handle is located from the end of the curve it belongs to, the first from First and
      // the second from Second, so the owner's position is needed before the handle's own.
      const TConnPoint* owner = conn->Point(first ? curve->First : curve->Second);
      if (!owner) return;
      const TPoint at = owner->GetPosition(false);
      const TPoint ref = first ? curve->Control1(at) : curve->Control2(at);
      dx = mouse.x - ref.x;
      dy = mouse.y - ref.y;
      break;
    }
    case chkMiddleHandle: {
      if (OutlineOff) {
        // Measured from the press, so that the segment travels as the mouse did.
        DragStartX = DownX;
        DragStartY = DownY;
      }
      // A locked axis is fed its own start value, which makes its offset zero. A level segment
      // pressed at (100, 50) with the mouse at (130, 70) and zoom 2 gets dx = 0 and dy = 10.
      const int32_t mx = HitLockY ? DragStartX : x, my = HitLockX ? DragStartY : y;
      dx = EditUnits(mx - DragStartX, zoom);
      dy = EditUnits(my - DragStartY, zoom);
      // The segment moves by the point method: its neighbours bend along.
      if (moving) {
        // Segments are moved step by step without an outline, and the return below keeps them out
        // of the outline code and the release switch.
        MoveWithPointsStep(dx, dy, HitIndex, conn);
      } else {
        FinishMoveWithPoints(dx, dy, HitIndex, conn);
      }
      return;
    }
    case chkPointLabel:
    case chkLabel:
      if (HitKind == chkLabel && !conn->Label) return;
      if (OutlineOff) {
        // Measured from the press, so that the label travels as the mouse did.
        DragStartX = DownX;
        DragStartY = DownY;
      }
      dx = x - DragStartX;
      dy = y - DragStartY;
      break;
    default:
      return;
  }
  if (moving) {
    // OutlineOff means that no outline stands on the screen yet, so there is nothing to erase.
    // Otherwise the old one is drawn again at its stored offset, which must happen before
    // DragDeltaX and DragDeltaY are overwritten.
    if (!OutlineOff) {
      if (dx == DragDeltaX && dy == DragDeltaY) return;
      outline(DragDeltaX, DragDeltaY);
    }
    DragDeltaX = dx;
    DragDeltaY = dy;
    outline(dx, dy);
    return;
  }
  // The release.
  if (OutlineOff) return;
  // The last outline is erased before the edit, while the part still has the geometry it was drawn
  // from; after the edit the same call would draw elsewhere and leave the old trace behind.
  outline(DragDeltaX, DragDeltaY);
  TConnPartEdits edits(System);
  switch (HitKind) {
    case chkPoint:
      // A point is dropped at a position, because what lies there decides the outcome, while the
      // other parts are simply shifted by an offset.
      DropConnPoint(mouse.x, mouse.y);
      break;
    case chkControl1:
    case chkControl2:
      edits.MoveCurveHandle(conn, HitIndex, HitKind, dx, dy);
      break;
    case chkPointLabel:
      edits.MoveVarName(conn, HitIndex, dx, dy, zoom);
      break;
    case chkLabel:
      edits.MoveText(conn, dx, dy, zoom);
      break;
    default:
      break;
  }
  RedrawAfterEdit();
  UpdateControls(true);
}

// Works like the label cases of DragConnPart, with pixel offsets measured from the press. A
// release before any outline was drawn changes nothing.
void TSysWinForm::DragBlockName(int32_t x, int32_t y, bool moving) {
  if (!System || !HitBlock) return;
  const double zoom = System->Zoom > 0 ? System->Zoom : 1.0;
  if (OutlineOff) {
    // Measured from the press, so that the label travels as the mouse did.
    DragStartX = DownX;
    DragStartY = DownY;
  }
  auto outline = [&](int32_t dx, int32_t dy) {
    QImage& screen = View().Screen;
    if (screen.isNull()) return;
    // The rectangle is taken without scroll, which is then folded into the offset together with
    // the drag distance.
    const TERect r = HitBlock->GetNameRect(0, 0, zoom, false);
    if (r.IsEmpty()) return;
    QPainter canvas(&screen);
    const int32_t ox = dx - View().ScrollX, oy = dy - View().ScrollY;
    DrawRubberBandRect(canvas, r.Left + ox, r.Top + oy, r.Right() + ox, r.Bottom() + oy);
    PaintBox1->update();
  };
  const int32_t dx = x - DragStartX, dy = y - DragStartY;
  if (moving) {
    if (!OutlineOff) {
      if (dx == DragDeltaX && dy == DragDeltaY) return;
      outline(DragDeltaX, DragDeltaY);
    }
    DragDeltaX = dx;
    DragDeltaY = dy;
    outline(dx, dy);
    return;
  }
  if (OutlineOff) return;
  outline(DragDeltaX, DragDeltaY);
  // The name is moved by the offset of the last outline drawn, so it lands where the user last saw
  // it; the zoom goes along because that offset is in pixels.
  TConnPartEdits(System).MoveBlockName(HitBlock, DragDeltaX, DragDeltaY, zoom);
  RedrawAfterEdit();
  UpdateControls(true);
}

// ------------------------------------------------------------ dropping an end

void TSysWinForm::DropConnPoint(int32_t x, int32_t y) {
  // Collects what was dragged and what lies under it, leaves the choice to DecideConnDrop and
  // carries out its answer. x and y are scheme units.
  TPlainConnection* conn = EditPlain(HitConnection);
  if (!System || !conn || !conn->Point(HitIndex)) return;
  const double zoom = System->Zoom > 0 ? System->Zoom : 1.0;
  const TConnPoint* point = conn->Point(HitIndex);
  // The hit tests work in zoomed pixels without scroll, so the scheme position is scaled back
  // first.
  const int32_t px = int32_t(x * zoom), py = int32_t(y * zoom);
  const TSchemeHit hit = System->ConnectionAt(px, py, false, conn);
  TDropFacts facts;
  facts.PointKind = point->GetKind();
  facts.Degree = conn->SegmentCountAt(HitIndex);
  facts.DraggedIsBus = conn->GetKind() == cnkBus;
  facts.DisableBranchConnections = BranchConnectionsDisabled();
  // A connection under the mouse takes precedence over a block. With neither, the target keeps its
  // initial value.
  if (hit.Connection) {
    if (hit.Connection->GetKind() == cnkBus) {
      // The end's own bus is told apart from other buses by its RuntimeId, so that dropping an end
      // back on the bus it is tied to can be treated differently from a new attachment.
      facts.Target = point->GetKind() == cpkBus && point->RefersToBus(hit.Connection->RuntimeId)
                         ? TDropTarget::OwnBus
                         : TDropTarget::Bus;
    } else {
      facts.Target = TDropTarget::PlainConnection;
    }
  } else if (hit.Block) {
    bool onName = false;
    // Only the `onName` flag matters here; the returned part is not used. A drop on a block's name
    // counts as a drop on empty space, even though the name belongs to the block.
    hit.Block->HitTest(px, py, 0, 0, zoom, false, false, onName);
    const int32_t kind = hit.Block->GetKind();
    if (onName) {
      facts.Target = TDropTarget::Nothing;
    } else if (kind == bkSubsystem || kind == bkBusPort) {
      facts.Target = point->GetKind() == cpkBusPort && point->RefersToBlock(hit.Block->NameUtf8())
                         ? TDropTarget::OwnPortBlock
                         : TDropTarget::PortBlock;
    } else {
      facts.Target = TDropTarget::Block;
    }
  }
  switch (DecideConnDrop(facts)) {
    case TDropOutcome::Move:
      MoveConnPoint(x, y);
      break;
    case TDropOutcome::DetachToFreePoint:
      DetachToFreePoint(x, y);
      break;
    case TDropOutcome::DetachFromBus:
      DetachFromBus(x, y);
      break;
    case TDropOutcome::JoinConnections:
      JoinConnections(x, y, hit.Connection);
      break;
    case TDropOutcome::JoinBuses:
      JoinBuses(x, y, hit.Connection);
      break;
    case TDropOutcome::DropOnBlock:
      DropOnBlock(x, y, hit.Block);
      break;
    case TDropOutcome::DropOnBus:
      DropOnBus(x, y, hit.Connection);
      break;
    case TDropOutcome::DropBusOnBlock:
      DropBusOnBlock(x, y, hit.Block);
      break;
  }
  SetMouseMode(kSysWinModeIdle, true);
}

void TSysWinForm::DropOnBlock(int32_t x, int32_t y, TBlock* block) {
  TPlainConnection* conn = EditPlain(HitConnection);
  if (!conn || !block) return;
  const TConnPoint* point = conn->Point(HitIndex);
  // Dropped on the block it is already tied to, the end only slides to the new place and keeps its
  // variable, so no menu is needed.
  if (point && point->GetKind() == cpkBlock && point->RefersToBlock(block->NameUtf8())) {
    MoveConnPoint(x, y);
    return;
  }
  // The menu is answered later, so the target is remembered in the window. One of TargetBlock and
  // TargetBus is set and the other cleared, which keeps a target from an earlier drop from being
  // taken for this one.
  TargetBlock = block;
  TargetBus = nullptr;
  TargetX = x;
  TargetY = y;
  ShowDroppedEndMenu(kDroppedEndBlockVars, x, y);
}

void TSysWinForm::DropOnBus(int32_t x, int32_t y, TConnection* bus) {
  TPlainConnection* conn = EditPlain(HitConnection);
  if (!conn || !bus || bus->GetKind() != cnkBus) return;
  const TConnPoint* point = conn->Point(HitIndex);
  // The same rule as for a block: on its own bus the end is moved and its channel is not asked for
  // again.
  if (point && point->GetKind() == cpkBus && point->RefersToBus(bus->RuntimeId)) {
    MoveConnPoint(x, y);
    return;
  }
  TargetBus = bus;
  TargetBlock = nullptr;
  TargetX = x;
  TargetY = y;
  ShowDroppedEndMenu(kDroppedEndBusChannels, x, y);
}

// A bus port block takes the bus directly after one question; another block first has to offer its
// ports in a menu. The block the end already refers to gets a plain move.
void TSysWinForm::DropBusOnBlock(int32_t x, int32_t y, TBlock* block) {
  TPlainConnection* conn = EditPlain(HitConnection);
  if (!conn || !block) return;
  const TConnPoint* point = conn->Point(HitIndex);
  if (point && point->GetKind() == cpkBlock && point->RefersToBlock(block->NameUtf8())) {
    MoveConnPoint(x, y);
    return;
  }
  if (block->GetKind() == bkBusPort) {
    const std::string name = block->NameUtf8();
    // The list holds name and value pairs and ends with nullptr. It points into `name`, which
    // therefore has to live until the message box returns.
    const char* const placeholders[] = {"PORTNAME", name.c_str(), nullptr};
    if (MessageBoxByKeyFmt(kEditAskFlags, "ConnectBusToPort",
                           u"Присоединить шину к блоку \"%PORTNAME\"?",
                           placeholders) == kEditAnswerYes) {
      TConnPartEdits(System).AttachBusToPort(conn, HitIndex, block, TPoint{x, y});
    }
    MouseMode = kSysWinModeTransient;
    SetMouseMode(kSysWinModeIdle, true);
    UpdateControls(true);
    return;
  }
  TargetBlock = block;
  TargetBus = nullptr;
  TargetX = x;
  TargetY = y;
  ShowDroppedEndMenu(kDroppedEndBusPorts, x, y);
}

void TSysWinForm::ShowDroppedEndMenu(int32_t menu, int32_t x, int32_t y) {
  TPlainConnection* conn = EditPlain(HitConnection);
  if (!System || !conn || !VarPopupMenu) return;
  // The description is created at first use and then reused; StartEndHasSource fills the same
  // object, so its contents hold only until the next of these calls.
  if (!ConnEndState) ConnEndState = std::make_unique<TConnDescription>();
  // The variables and channels offered fit the dragged end; the ports of a
  // subsystem fit the bus as a whole.
  conn->GetEndState(*ConnEndState, menu == kDroppedEndBusPorts ? -1 : HitIndex);
  switch (menu) {
    case kDroppedEndBlockVars:
      FillBlockVarMenu(VarPopupMenu, TargetBlock, *ConnEndState);
      break;
    case kDroppedEndBusChannels:
      FillBusChannelMenu(VarPopupMenu, TargetBus, *ConnEndState, true);
      break;
    case kDroppedEndBusPorts:
      FillBusPortMenu(VarPopupMenu, TargetBlock, true);
      break;
    default:
      return;
  }
  const double zoom = System->Zoom > 0 ? System->Zoom : 1.0;
  // popup returns at once without waiting for a choice, which is why the target and the end's
  // state are kept in members. The position goes from scheme units to zoomed pixels to screen
  // coordinates.
  VarPopupMenu->popup(ScreenCoords(int32_t(x * zoom), int32_t(y * zoom)));
  // The end waits for the choice; only the choice or the next press
  // leaves this mode.
  SetMouseMode(kSysWinModeVarMenu, true);
  UpdateControls(true);
}

// `fromBus` is tested first and wins over `isBus`. The raw answer is returned, so the caller must
// compare it with kEditAnswerYes.
int32_t TSysWinForm::AskDisconnect(bool isBus, bool fromBus) {
  if (fromBus)
    return MessageBoxByKey("DisconnectConnFromBus", u"Отсоединить связь от шины?", nullptr,
                           kEditAskFlags);
  if (isBus)
    return MessageBoxByKey("DisconnectBusFromBlock", u"Отсоединить шину от блока?", nullptr,
                           kEditAskFlags);
  return MessageBoxByKey("DisconnectConnFromBlock", u"Отсоединить связь от блока?", nullptr,
                         kEditAskFlags);
}

void TSysWinForm::DetachToFreePoint(int32_t x, int32_t y) {
  TPlainConnection* conn = EditPlain(HitConnection);
  if (!conn || !conn->Point(HitIndex)) return;
  // An internal point is tied to nothing, so it is replaced without a question. A refusal returns
  // before the edit and the end stays attached where it was.
  if (conn->Point(HitIndex)->GetKind() != cpkInternal &&
      AskDisconnect(conn->GetKind() == cnkBus, false) != kEditAnswerYes) {
    UpdateControls(true);
    return;
  }
  TConnPartEdits(System).ReplaceByFreePoint(conn, HitIndex, TPoint{x, y});
  UpdateControls(true);
}

void TSysWinForm::DetachFromBus(int32_t x, int32_t y) {
  TPlainConnection* conn = EditPlain(HitConnection);
  if (!conn || !conn->Point(HitIndex)) return;
  // The question is skipped for an internal point by the short-circuit; the controls are refreshed
  // whether or not the end was cut loose.
  if (conn->Point(HitIndex)->GetKind() == cpkInternal ||
      AskDisconnect(false, true) == kEditAnswerYes)
    TConnPartEdits(System).ReplaceByFreePoint(conn, HitIndex, TPoint{x, y});
  UpdateControls(true);
}

void TSysWinForm::MoveConnPoint(int32_t x, int32_t y) {
  TPlainConnection* conn = EditPlain(HitConnection);
  if (!conn || !conn->Point(HitIndex)) return;
  // Dropped where it was: nothing to record.
  if (conn->Point(HitIndex)->GetPosition(false) == TPoint{x, y}) return;
  TConnPartEdits(System).MovePoint(conn, HitIndex, TPoint{x, y});
  UpdateControls(true);
}

// ------------------------------------------------------------ joining

namespace {

// The joining side as the window's mouse mode holds it.
TConnJoinSource EditJoinSource(TSysWinForm& w) {
  TConnJoinSource s;
  // In the rubber line mode there is no connection yet, so the joiner gets a description of the
  // start instead: its block, variable, bus and position. In the other modes HitConnection and
  // HitIndex name the joining end.
  if (w.MouseMode == kSysWinModeRubberLine) {
    s.Mode = TConnJoinSource::kStart;
    s.StartBlock = w.HitBlock;
    s.StartKind = w.StartKind;
    s.StartVarName = w.StartVarName;
    s.StartVarValue = w.StartVarValue;
    s.StartBus = EditPlain(w.HitConnection);
    s.StartPos = TPoint{w.DragStartX, w.DragStartY};
    // StartInput is set only when the variable is found on the block and its letter is an input;
    // otherwise it keeps its initial value.
    if (w.HitBlock && w.StartKind != 2)
      if (const TVar* var = w.HitBlock->FindVarByName(w.StartVarName))
        s.StartInput = IsInputLetter(var->DirLetter);
    return s;
  }
  s.Mode = w.MouseMode == kSysWinModeConnDraw ? TConnJoinSource::kDrawn : TConnJoinSource::kDragged;
  s.Connection = EditPlain(w.HitConnection);
  s.Point = w.HitIndex;
  return s;
}

// The part of the target at the scheme position.
TConnJoinHit EditJoinHit(TConnection* target, int32_t x, int32_t y, double zoom) {
  TConnJoinHit hit;
  hit.Target = EditPlain(target);
  // A target that is neither plain nor a bus gives a hit with a null Target, and no hit test is
  // made.
  if (!hit.Target) return hit;
  TSchemeHitInfo info;
  HitTestConnection(*hit.Target, info, TPoint{int32_t(x * zoom), int32_t(y * zoom)}, 0, 0, zoom,
                    false, false);
  hit.Kind = info.Kind;
  hit.Index = info.Index;
  return hit;
}

}  // namespace

void TSysWinForm::JoinConnections(int32_t x, int32_t y, TConnection* target) {
  TPlainConnection* into = EditPlain(target);
  if (!System || !into) return;
  const TConnJoinSource source = EditJoinSource(*this);
  // The start's state is worked out only when the target already has a source, because && stops at
  // the first false. Two sources lead to the stronger warning, one or none to the ordinary
  // question.
  const bool both = into->HasSourcePoint() &&
                    TConnJoiner::SourceHasSource(source, StartEndHasSource());
  const int answer =
      both ? MessageBoxByKey(TConnJoiner::JoinQuestionKey(true),
                             u"Обе связи уже подключены к выходам.\nОбъединить связи несмотря "
                             u"на это?",
                             nullptr, kEditWarnFlags)
           : MessageBoxByKey(TConnJoiner::JoinQuestionKey(false), u"Объединить связи?", nullptr,
                             kEditAskFlags);
  if (answer != kEditAnswerYes) {
    EndJoin(false);
    return;
  }
  const double zoom = System->Zoom > 0 ? System->Zoom : 1.0;
  DrawSelectionMarks();
  // The target's part is looked up before the joiner runs, while the indices still match the
  // connection the user dropped on.
  TConnJoiner(System).JoinConnections(source, EditJoinHit(into, x, y, zoom), TPoint{x, y});
  EndJoin(true);
}

void TSysWinForm::JoinBuses(int32_t x, int32_t y, TConnection* target) {
  TPlainConnection* into = EditPlain(target);
  if (!System || !into || into->GetKind() != cnkBus) return;
  const TConnJoinSource source = EditJoinSource(*this);
  // A line still at its start joins without a question. A drawn or dragged one asks first, and the
  // comparison of channel names appears only after a yes and only when the joining side is itself
  // a bus.
  if (source.Mode != TConnJoinSource::kStart) {
    bool agreed = MessageBoxByKey("JoinBuses", u"Объединить шины?", nullptr, kEditAskFlags) ==
                  kEditAnswerYes;
    if (agreed && source.Connection && source.Connection->GetKind() == cnkBus)
      agreed = AskMergeBuses(this, EditChannelNames(*static_cast<TBus*>(into)),
                             EditChannelNames(*static_cast<TBus*>(source.Connection))) ==
               kEditAnswerYes;
    if (!agreed) {
      EndJoin(false);
      return;
    }
  }
  const double zoom = System->Zoom > 0 ? System->Zoom : 1.0;
  DrawSelectionMarks();
  TConnJoiner(System).JoinBuses(source, EditJoinHit(into, x, y, zoom), TPoint{x, y});
  EndJoin(true);
}

void TSysWinForm::EndJoin(bool joined) {
  // After a join the hit pointers may name something that was merged away, so they are cleared
  // before the mode changes and the window is redrawn. After a refusal they stay valid and are
  // kept.
  if (joined) {
    HitBlock = nullptr;
    HitConnection = nullptr;
    HitOnName = false;
  }
  SetMouseMode(kSysWinModeIdle, true);
  if (joined) {
    UpdateSelectionFrame();
    RedrawAfterEdit();
  }
  UpdateControls(true);
}

bool TSysWinForm::StartEndHasSource() {
  // The connection does not exist yet: its start stands for it.
  if (!ConnEndState) ConnEndState = std::make_unique<TConnDescription>();
  StartEndState(*ConnEndState);
  return ConnEndState->HasSource != 0;
}

// ------------------------------------------------------------ line, node and name commands

void TSysWinForm::AddNodeAtDown(bool update) {
  TPlainConnection* conn = EditPlain(HitConnection);
  if (!System || !conn) return;
  const TPoint at = TSchemeEditCommands(System).SchemePoint(DownX, DownY);
  const int32_t node = TConnEditCommands(System).AddNode(conn, HitIndex, at);
  // A negative index means that no node was added, so nothing is redrawn. With `update` false the
  // caller has to refresh the controls itself.
  if (node < 0) return;
  RedrawAfterEdit();
  if (update) UpdateControls(true);
}

void TSysWinForm::DeleteWholeConnection() {
  if (!System || !HitConnection) return;
  TConnection* doomed = HitConnection;
  // The member is cleared before the deletion, so nothing called from here on can reach the
  // connection through HitConnection.
  HitConnection = nullptr;
  DrawSelectionMarks();
  TConnEditCommands(System).DeleteWholeConnection(doomed);
  UpdateSelectionFrame();
  RedrawAfterEdit();
  UpdateControls(true);
}

void TSysWinForm::M_AddNodeClick() { AddNodeAtDown(true); }

// Deleting a node and deleting a line differ only in the command called, so each passes its member
// function to DeleteConnPart, which does the shared checks and redrawing.
void TSysWinForm::M_DelNodeClick() { DeleteConnPart(&TConnEditCommands::DeleteNode); }

void TSysWinForm::M_MakeCurveClick() {
  TPlainConnection* conn = EditPlain(HitConnection);
  if (!conn) return;
  if (TConnEditCommands(System).ToggleCurve(conn, HitIndex)) RedrawAfterEdit();
  UpdateControls(true);
}

void TSysWinForm::M_DelLineClick() { DeleteConnPart(&TConnEditCommands::DeleteLine); }

void TSysWinForm::DeleteConnPart(bool (TConnEditCommands::*deletePart)(TPlainConnection*, int32_t)) {
  TPlainConnection* conn = EditPlain(HitConnection);
  if (!System || !conn) return;
  // A connection of two points has no part to lose alone.
  if (conn->PointCount() <= 2) {
    DeleteWholeConnection();
    return;
  }
  DrawSelectionMarks();
  TConnEditCommands commands(System);
  const bool done = (commands.*deletePart)(conn, HitIndex);
  UpdateSelectionFrame();
  // The marks were drawn once before the attempt. If nothing was deleted they are drawn a second
  // time to match that call; a successful edit repaints the window instead.
  if (done) RedrawAfterEdit(); else DrawSelectionMarks();
  UpdateControls(true);
}

void TSysWinForm::M_DelBranchClick() {
  TPlainConnection* conn = EditPlain(HitConnection);
  if (!conn) return;
  // The command takes a point or a segment, and -1 marks the one not given. A name label counts as
  // its point and a middle handle as its segment; other parts end the command before the marks are
  // touched.
  int32_t point = -1, segment = -1;
  if (HitKind == chkPoint || HitKind == chkPointLabel) {
    point = HitIndex;
  } else if (HitKind == chkSegment || HitKind == chkMiddleHandle) {
    segment = HitIndex;
  } else {
    return;
  }
  DrawSelectionMarks();
  const bool done = TConnEditCommands(System).DeleteBranch(conn, point, segment);
  UpdateSelectionFrame();
  if (done) RedrawAfterEdit(); else DrawSelectionMarks();
  UpdateControls(true);
}

void TSysWinForm::M_VarNameAutoClick() {
  TPlainConnection* conn = EditPlain(HitConnection);
  if (!conn) return;
  if (TConnEditCommands(System).PlaceVarNameAuto(conn, HitIndex, HitKind)) {
    RedrawAfterEdit();
    UpdateControls(true);
  }
}

void TSysWinForm::M_VarNameLeftUpClick(int32_t tag, bool ticked) {
  TPlainConnection* conn = EditPlain(HitConnection);
  // `ticked` tells that the name already stood at this corner before the click, so choosing it
  // again makes no edit.
  if (!conn || ticked) return;
  if (TConnEditCommands(System).PlaceVarNameAtCorner(conn, HitIndex, HitKind, tag)) {
    RedrawAfterEdit();
    UpdateControls(true);
  }
}

void TSysWinForm::LinkConnEditCommands() {
  const std::pair<const char*, void (TSysWinForm::*)()> commands[] = {
      {"M_AddNode", &TSysWinForm::M_AddNodeClick},
      {"M_DelNode", &TSysWinForm::M_DelNodeClick},
      {"M_MakeCurve", &TSysWinForm::M_MakeCurveClick},
      {"M_DelLine", &TSysWinForm::M_DelLineClick},
      {"M_DelBranch", &TSysWinForm::M_DelBranchClick},
      {"M_VarNameAuto", &TSysWinForm::M_VarNameAutoClick},
  };
  // A menu item that is not found is skipped and the rest are still linked. The member pointer is
  // copied into each handler, because `entry` is gone once the loop ends.
  for (const auto& entry : commands)
    if (QAction* item = PopupItem(entry.first))
      connect(item, &QAction::triggered, this,
              [this, command = entry.second] { (this->*command)(); });
  const char* const corners[] = {"M_VarNameLeftUp", "M_VarNameRightUp", "M_VarNameLeftDown",
                                 "M_VarNameRightDown"};
  // The tag is both the index in `corners` and the corner handed to the command, so the order of
  // the names matters: tag 2 is M_VarNameLeftDown.
  for (int32_t tag = 0; tag < 4; ++tag) {
    QAction* item = PopupItem(corners[tag]);
    if (!item) continue;
    item->setData(tag);
    // A checkable item has flipped its tick by the time it reports the
    // choice: unticked now means it was ticked.
    connect(item, &QAction::triggered, this,
            [this, tag](bool checked) { M_VarNameLeftUpClick(tag, !checked); });
  }
}
