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
#include "editor/edit_guides.h"
#include "editor/scheme_edit_commands.h"
#include "editor/scheme_view.h"
#include "editor/scheme_window_host.h"
#include "editor/ui/sys_win_conn_draw_tool.h"
#include "editor/ui/sys_win_conn_edit_tool.h"
#include "editor/ui/sys_win_conn_end_menu.h"
#include "editor/ui/sys_win_input.h"
#include "editor/ui/sys_win_move_tool.h"
#include "foundation/selection_frames.h"
#include "interface_texts/message_boxes.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "variables/direction_letters.h"
#include "variables/ui/struct_alert_form.h"
#include "variables/var.h"

namespace {

// Answers from both MessageBoxByKey and AskMergeBuses are compared with this value, and any other
// answer counts as a refusal.
constexpr int32_t kEditAnswerYes = 6;
constexpr int kEditAskFlags = 36;
// Used by JoinConnections when both sides already have a source. The other questions in this file
// are asked with kEditAskFlags.
constexpr int kEditWarnFlags = 52;
// Half the side of the marker at a dragged point, pixels.
constexpr int32_t kEditMarkerHalf = 3;

// The single gate from a gesture's connection to an editable one. Buses pass as well as plain
// connections, so code that treats them differently must still check GetKind. Null and other kinds
// both give null, which is why callers test just the result.
TPlainConnection* EditPlain(TConnection* c) {
  return c && (c->GetKind() == cnkPlain || c->GetKind() == cnkBus) ? static_cast<TPlainConnection*>(c)
                                                        : nullptr;
}

// Pixels to scheme units, truncated toward zero.
int32_t EditUnits(int32_t pixels, double zoom) {
  // At zoom 2, 7 pixels give 3 units and -7 give -3, so equal moves to either side stay equal. A
  // zoom of zero or less leaves the pixels unscaled instead of dividing by it.
  return zoom > 0 ? static_cast<int32_t>(pixels / zoom) : pixels;
}

// Inverts a small square around a window point.
void InvertEditMarker(QPainter& canvas, int32_t x, int32_t y) {
  // This mode inverts what is already on the canvas and ignores the fill colour, so a second call
  // at the same place restores the pixels. The square is 7 pixels wide: 3 on each side of the
  // centre one.
  canvas.setCompositionMode(QPainter::RasterOp_NotDestination);
  canvas.fillRect(QRect(x - kEditMarkerHalf, y - kEditMarkerHalf, 2 * kEditMarkerHalf + 1,
                        2 * kEditMarkerHalf + 1),
                  Qt::black);
  // The caller's painter goes back to normal drawing, so that later drawing on it does not invert.
  canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

QStringList EditChannelNames(const TBus& bus) {
  std::vector<std::string> names;
  bus.ListChannelNames(names);
  QStringList list;
  for (const std::string& n : names) list << QString::fromUtf8(n);
  return list;
}

}  // namespace

// ------------------------------------------------------------ dragging

void TSysWinConnEditTool::DragConnPart(int32_t x, int32_t y, bool moving) {
  // Runs for each mouse step and once more for the release, told apart by moving. Each call works
  // out the offset (dx, dy) for the grabbed kind, then either shifts the outline or commits the
  // edit. The connection's points, curve handles and labels stay unchanged until the release; a
  // segment goes to the move tool instead.
  TPlainConnection* conn = EditPlain(gesture_.HitConnection);
  if (!System() || !conn) return;
  const double zoom = System()->Zoom > 0 ? System()->Zoom : 1.0;
  if (gesture_.MouseMode != kSysWinModeGrabbed) {
    // The part under the press decides what the drag moves.
    TSchemeHitInfo info;
    // The test uses the press position, not the current one, because the mouse may already have
    // left the part by the first step. The kind and index found here then hold for the rest of the
    // drag.
    HitTestConnection(*conn, info, TPoint{gesture_.DownX, gesture_.DownY}, 0, 0, zoom, false,
                      false);
    gesture_.HitKind = info.Kind;
    gesture_.HitIndex = info.Index;
    // A straight level or upright segment keeps its direction: it moves
    // only across itself.
    hitSegX_ = info.HandleX;
    hitSegY_ = info.HandleY;
    // Each flag names the axis that stays free. An upright segment sets hitLockX_, which later
    // forces dy to 0; a level one sets hitLockY_, which forces dx to 0. A slanted segment sets
    // neither and moves both ways.
    hitLockX_ = gesture_.HitKind == chkMiddleHandle && info.Vertical;
    hitLockY_ = gesture_.HitKind == chkMiddleHandle && info.Horizontal;
  }
  // Points and curve handles are measured in scheme units from this position. Labels are measured
  // in window pixels from x and y directly.
  const TPoint mouse = TSchemeEditCommands(System()).SchemePoint(x, y);
  QImage& screen = host_.View().Screen;
  const int32_t ox = -host_.View().ScrollX, oy = -host_.View().ScrollY;
  // Draws (or, drawn again, erases) the outline of the part moved by (dx, dy).
  auto outline = [&](int32_t dx, int32_t dy) {
    // The offset has the unit of the grabbed kind: scheme units for points and curve handles,
    // which are scaled by zoom here, and pixels for the two label kinds, which are added as they
    // are.
    if (screen.isNull()) return;
    QPainter canvas(&screen);
    switch (gesture_.HitKind) {
      case chkPoint: {
        TConnDragState drag;
        // The drag state is built anew from the unchanged connection at each call, so the same
        // offset gives the same picture. Erasing by drawing again depends on that.
        if (!drag.BeginPoint(conn, gesture_.HitIndex)) return;
        drag.MoveTo(dx, dy);
        drag.DrawFeedback(&canvas, ox, oy, zoom);
        const TPoint p = conn->Point(gesture_.HitIndex)->GetPosition(false);
        // The offset is added before scaling. With p.x 10, dx 3, zoom 2 and ScrollX 5 the marker
        // is centred at -5 + 26 = 21.
        InvertEditMarker(canvas, ox + int32_t((p.x + dx) * zoom), oy + int32_t((p.y + dy) * zoom));
        break;
      }
      case chkControl1:
      case chkControl2: {
        TConnDragState drag;
        if (!drag.BeginControl(conn, gesture_.HitIndex, gesture_.HitKind)) return;
        drag.MoveTo(dx, dy);
        drag.DrawFeedback(&canvas, ox, oy, zoom);
        break;
      }
      case chkPointLabel: {
        const TConnPoint* p = conn->Point(gesture_.HitIndex);
        if (!p) return;
        const TPoint at = p->GetScreenPosition(0, 0, zoom, false);
        const TERect r = VarPointLabelRect(*p, at, zoom);
        if (r.IsEmpty()) return;
        DrawPointGuide(canvas, TPoint{at.x + ox, at.y + oy},
                       TERect(r.Left + dx + ox, r.Top + dy + oy, r.Width, r.Height));
        break;
      }
      case chkLabel: {
        int32_t w = 0, h = 0;
        if (!conn->Label || !MeasureConnLabel(*conn->Label, nullptr, w, h, zoom, conn)) return;
        // The anchor is the middle of the text, so half the measured size is taken off. With
        // AnchorX 40, zoom 2, w 30, dx 5 and ScrollX 10 the left edge is 80 - 15 + 5 - 10 = 60.
        const int32_t left = int32_t(conn->Label->AnchorX * zoom) - w / 2 + dx + ox;
        const int32_t top = int32_t(conn->Label->AnchorY * zoom) - h / 2 + dy + oy;
        DrawRubberBandRect(canvas, left, top, left + w, top + h);
        break;
      }
      default:
        return;
    }
    host_.UpdatePaintBox();
  };
  int32_t dx = 0, dy = 0;
  switch (gesture_.HitKind) {
    case chkPoint: {
      const TConnPoint* p = conn->Point(gesture_.HitIndex);
      if (!p) return;
      const TPoint ref = p->GetPosition(false);
      // Measured from the point itself, not from the press, so the point lands exactly at the
      // mouse position even if it was grabbed off its centre.
      dx = mouse.x - ref.x;
      dy = mouse.y - ref.y;
      break;
    }
    case chkControl1:
    case chkControl2: {
      const TConnLine* line = conn->Segment(gesture_.HitIndex);
      // The kind check must come before the cast below, since a segment that is not a curve has no
      // handles.
      if (!line || line->GetKind() != cskBezier) return;
      const auto* curve = static_cast<const TConnBezier*>(line);
      const bool first = gesture_.HitKind == chkControl1;
      const TConnPoint* owner = conn->Point(first ? curve->First : curve->Second);
      if (!owner) return;
      const TPoint at = owner->GetPosition(false);
      // A handle's place is worked out from the position of the end it belongs to: First for the
      // first handle, Second for the second.
      const TPoint ref = first ? curve->Control1(at) : curve->Control2(at);
      dx = mouse.x - ref.x;
      dy = mouse.y - ref.y;
      break;
    }
    case chkMiddleHandle: {
      if (gesture_.OutlineOff) {
        // Measured from the press, so that the segment travels as the mouse did.
        gesture_.DragStartX = gesture_.DownX;
        gesture_.DragStartY = gesture_.DownY;
      }
      // Replacing a coordinate with its own start makes that offset zero. For a level segment
      // pressed at (100, 50) with the mouse at (130, 70), mx stays 100, so at zoom 2 the result is
      // dx 0 and dy 10.
      const int32_t mx = hitLockY_ ? gesture_.DragStartX : x,
                    my = hitLockX_ ? gesture_.DragStartY : y;
      dx = EditUnits(mx - gesture_.DragStartX, zoom);
      dy = EditUnits(my - gesture_.DragStartY, zoom);
      // The segment moves by the point method: its neighbours bend along.
      if (moving) {
        moveTool_.MoveWithPointsStep(dx, dy, gesture_.HitIndex, conn);
      } else {
        moveTool_.FinishMoveWithPoints(dx, dy, gesture_.HitIndex, conn);
      }
      // A segment leaves here in both phases, so neither the outline code nor the release code
      // below sees it.
      return;
    }
    case chkPointLabel:
    case chkLabel:
      if (gesture_.HitKind == chkLabel && !conn->Label) return;
      if (gesture_.OutlineOff) {
        // Measured from the press, so that the label travels as the mouse did.
        gesture_.DragStartX = gesture_.DownX;
        gesture_.DragStartY = gesture_.DownY;
      }
      dx = x - gesture_.DragStartX;
      dy = y - gesture_.DragStartY;
      break;
    default:
      return;
  }
  if (moving) {
    // The old outline has to be erased with the stored offset before that offset is overwritten,
    // or it would stay on the screen. Going from (4, 0) to (6, 1) draws once more at (4, 0), then
    // at (6, 1). An unchanged offset is skipped, because drawing it once more would make the
    // outline vanish.
    if (!gesture_.OutlineOff) {
      if (dx == gesture_.DragDeltaX && dy == gesture_.DragDeltaY) return;
      outline(gesture_.DragDeltaX, gesture_.DragDeltaY);
    }
    gesture_.DragDeltaX = dx;
    gesture_.DragDeltaY = dy;
    outline(dx, dy);
    return;
  }
  // The release.
  if (gesture_.OutlineOff) return;
  // Erases at the last drawn offset, not at the dx and dy just computed, since the release may
  // come at a different position from the last move.
  outline(gesture_.DragDeltaX, gesture_.DragDeltaY);
  TConnPartEdits edits(System());
  // A dropped point gets the absolute scheme position, while the other parts get an offset. Do not
  // use conn after this switch: DropConnPoint may have joined it to another connection and cleared
  // it from the gesture.
  switch (gesture_.HitKind) {
    case chkPoint:
      DropConnPoint(mouse.x, mouse.y);
      break;
    case chkControl1:
    case chkControl2:
      edits.MoveCurveHandle(conn, gesture_.HitIndex, gesture_.HitKind, dx, dy);
      break;
    case chkPointLabel:
      edits.MoveVarName(conn, gesture_.HitIndex, dx, dy, zoom);
      break;
    case chkLabel:
      edits.MoveText(conn, dx, dy, zoom);
      break;
    default:
      break;
  }
  host_.RedrawAfterEdit();
  host_.UpdateControls(true);
}

void TSysWinConnEditTool::DragBlockName(int32_t x, int32_t y, bool moving) {
  // Same phases as DragConnPart, but all offsets are window pixels, since both the name rectangle
  // and the mouse are in pixels.
  if (!System() || !gesture_.HitBlock) return;
  const double zoom = System()->Zoom > 0 ? System()->Zoom : 1.0;
  if (gesture_.OutlineOff) {
    // Measured from the press, so that the label travels as the mouse did.
    gesture_.DragStartX = gesture_.DownX;
    gesture_.DragStartY = gesture_.DownY;
  }
  auto outline = [&](int32_t dx, int32_t dy) {
    QImage& screen = host_.View().Screen;
    if (screen.isNull()) return;
    const TERect r = gesture_.HitBlock->GetNameRect(0, 0, zoom, false);
    if (r.IsEmpty()) return;
    QPainter canvas(&screen);
    const int32_t ox = dx - host_.View().ScrollX, oy = dy - host_.View().ScrollY;
    // The block's rectangle is shifted by the scroll alone, while the name's also gets the drag
    // offset, so the guide joins the moving name to a block that stays put.
    TERect block = gesture_.HitBlock->GetDrawRect(0, 0, zoom, false, false, false);
    block.Left -= host_.View().ScrollX;
    block.Top -= host_.View().ScrollY;
    DrawRectGuide(canvas, TERect(r.Left + ox, r.Top + oy, r.Width, r.Height), block);
    host_.UpdatePaintBox();
  };
  const int32_t dx = x - gesture_.DragStartX, dy = y - gesture_.DragStartY;
  if (moving) {
    if (!gesture_.OutlineOff) {
      if (dx == gesture_.DragDeltaX && dy == gesture_.DragDeltaY) return;
      outline(gesture_.DragDeltaX, gesture_.DragDeltaY);
    }
    gesture_.DragDeltaX = dx;
    gesture_.DragDeltaY = dy;
    outline(dx, dy);
    return;
  }
  if (gesture_.OutlineOff) return;
  outline(gesture_.DragDeltaX, gesture_.DragDeltaY);
  // The stored offset is committed, so the name lands where its last outline stood. Zoom goes
  // along because the offset is in pixels.
  TConnPartEdits(System())
      .MoveBlockName(gesture_.HitBlock, gesture_.DragDeltaX, gesture_.DragDeltaY, zoom);
  host_.RedrawAfterEdit();
  host_.UpdateControls(true);
}

// ------------------------------------------------------------ dropping an end

void TSysWinConnEditTool::DropConnPoint(int32_t x, int32_t y) {
  // Collects facts about the dragged end and whatever lies under it, lets DecideConnDrop choose
  // the outcome, then passes control to the one method for that outcome. A new kind of target
  // needs a fact here and a rule there.
  TPlainConnection* conn = EditPlain(gesture_.HitConnection);
  if (!System() || !conn || !conn->Point(gesture_.HitIndex)) return;
  const double zoom = System()->Zoom > 0 ? System()->Zoom : 1.0;
  const TConnPoint* point = conn->Point(gesture_.HitIndex);
  // The position arrives in scheme units, but hit testing works in zoomed pixels: x 15 at zoom 1.5
  // becomes 22.
  const int32_t px = int32_t(x * zoom), py = int32_t(y * zoom);
  const TSchemeHit hit = System()->ConnectionAt(px, py, false, conn);
  TDropFacts facts;
  facts.PointKind = point->GetKind();
  facts.Degree = conn->SegmentCountAt(gesture_.HitIndex);
  facts.DraggedIsBus = conn->GetKind() == cnkBus;
  facts.DisableBranchConnections = host_.BranchConnectionsDisabled();
  // A connection under the mouse wins over a block. If neither is hit, Target keeps its initial
  // value.
  if (hit.Connection) {
    if (hit.Connection->GetKind() == cnkBus) {
      // A bus end that already refers to this very bus is told apart from one meeting a different
      // bus. Buses are matched by RuntimeId, blocks by name.
      facts.Target = point->GetKind() == cpkBus && point->RefersToBus(hit.Connection->RuntimeId)
                         ? TDropTarget::OwnBus
                         : TDropTarget::Bus;
    } else {
      facts.Target = TDropTarget::PlainConnection;
    }
  } else if (hit.Block) {
    bool onName = false;
    hit.Block->HitTest(px, py, 0, 0, zoom, false, false, onName);
    const int32_t kind = hit.Block->GetKind();
    // The name label is not the block itself: an end dropped on it is treated as dropped on empty
    // space.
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
  host_.SetMouseMode(kSysWinModeIdle, true);
}

void TSysWinConnEditTool::DropOnBlock(int32_t x, int32_t y, TBlock* block) {
  TPlainConnection* conn = EditPlain(gesture_.HitConnection);
  if (!conn || !block) return;
  const TConnPoint* point = conn->Point(gesture_.HitIndex);
  // The end already belongs to this block, so the drop just shifts it and no variable has to be
  // chosen again.
  if (point && point->GetKind() == cpkBlock && point->RefersToBlock(block->NameUtf8())) {
    MoveConnPoint(x, y);
    return;
  }
  // The target is kept in the gesture because the choice comes after this method has returned. Of
  // TargetBlock and TargetBus one is set and the other cleared, so a target from an earlier drop
  // cannot be mistaken for the current one.
  gesture_.TargetBlock = block;
  gesture_.TargetBus = nullptr;
  gesture_.TargetX = x;
  gesture_.TargetY = y;
  ShowDroppedEndMenu(kDroppedEndBlockVars, x, y);
}

void TSysWinConnEditTool::DropOnBus(int32_t x, int32_t y, TConnection* bus) {
  TPlainConnection* conn = EditPlain(gesture_.HitConnection);
  if (!conn || !bus || bus->GetKind() != cnkBus) return;
  const TConnPoint* point = conn->Point(gesture_.HitIndex);
  // Dropped back on the bus it is attached to: the end slides along and no channel menu opens.
  if (point && point->GetKind() == cpkBus && point->RefersToBus(bus->RuntimeId)) {
    MoveConnPoint(x, y);
    return;
  }
  gesture_.TargetBus = bus;
  gesture_.TargetBlock = nullptr;
  gesture_.TargetX = x;
  gesture_.TargetY = y;
  ShowDroppedEndMenu(kDroppedEndBusChannels, x, y);
}

void TSysWinConnEditTool::DropBusOnBlock(int32_t x, int32_t y, TBlock* block) {
  TPlainConnection* conn = EditPlain(gesture_.HitConnection);
  if (!conn || !block) return;
  const TConnPoint* point = conn->Point(gesture_.HitIndex);
  if (point && point->GetKind() == cpkBlock && point->RefersToBlock(block->NameUtf8())) {
    MoveConnPoint(x, y);
    return;
  }
  // For a block of this kind there is no port to pick, so a yes or no question replaces the menu.
  // Other blocks go on to the list of ports below.
  if (block->GetKind() == bkBusPort) {
    const std::string name = block->NameUtf8();
    // The list holds a key followed by its text and ends with a null pointer. The name sits in a
    // local variable so that the pointer from c_str stays valid during the call.
    const char* const placeholders[] = {"PORTNAME", name.c_str(), nullptr};
    if (MessageBoxByKeyFmt(kEditAskFlags, "ConnectBusToPort",
                           u"Присоединить шину к блоку \"%PORTNAME\"?",
                           placeholders) == kEditAnswerYes) {
      TConnPartEdits(System()).AttachBusToPort(conn, gesture_.HitIndex, block, TPoint{x, y});
    }
    gesture_.MouseMode = kSysWinModeTransient;
    host_.SetMouseMode(kSysWinModeIdle, true);
    host_.UpdateControls(true);
    return;
  }
  gesture_.TargetBlock = block;
  gesture_.TargetBus = nullptr;
  gesture_.TargetX = x;
  gesture_.TargetY = y;
  ShowDroppedEndMenu(kDroppedEndBusPorts, x, y);
}

void TSysWinConnEditTool::ShowDroppedEndMenu(int32_t menu, int32_t x, int32_t y) {
  TPlainConnection* conn = EditPlain(gesture_.HitConnection);
  if (!System() || !conn || !host_.EndVarMenu()) return;
  // The description is created at first use and then shared with StartEndHasSource. Each user
  // fills it again before reading it, so nothing should rely on its contents from an earlier step.
  if (!gesture_.ConnEndState) gesture_.ConnEndState = std::make_unique<TConnDescription>();
  // The variables and channels offered fit the dragged end; the ports of a
  // subsystem fit the bus as a whole.
  conn->GetEndState(*gesture_.ConnEndState, menu == kDroppedEndBusPorts ? -1 : gesture_.HitIndex);
  switch (menu) {
    case kDroppedEndBlockVars:
      connEndMenu_.FillBlockVarMenu(host_.EndVarMenu(), gesture_.TargetBlock,
                                          *gesture_.ConnEndState);
      break;
    case kDroppedEndBusChannels:
      connEndMenu_.FillBusChannelMenu(host_.EndVarMenu(), gesture_.TargetBus,
                                            *gesture_.ConnEndState, true);
      break;
    case kDroppedEndBusPorts:
      connEndMenu_.FillBusPortMenu(host_.EndVarMenu(), gesture_.TargetBlock, true);
      break;
    default:
      return;
  }
  const double zoom = System()->Zoom > 0 ? System()->Zoom : 1.0;
  // popup returns at once without waiting for a choice, which is why the target and its position
  // had to be stored beforehand. The position is scaled back from scheme units to pixels first.
  host_.EndVarMenu()->popup(host_.ScreenPointOf(int32_t(x * zoom), int32_t(y * zoom)));
  // The end waits for the choice; only the choice or the next press
  // leaves this mode.
  host_.SetMouseMode(kSysWinModeVarMenu, true);
  host_.UpdateControls(true);
}

int32_t TSysWinConnEditTool::AskDisconnect(bool isBus, bool fromBus) {
  // fromBus is tested first, so isBus has no effect when it is set. The raw answer is returned,
  // and callers compare it with kEditAnswerYes.
  if (fromBus)
    return MessageBoxByKey("DisconnectConnFromBus", u"Отсоединить связь от шины?", nullptr,
                           kEditAskFlags);
  if (isBus)
    return MessageBoxByKey("DisconnectBusFromBlock", u"Отсоединить шину от блока?", nullptr,
                           kEditAskFlags);
  return MessageBoxByKey("DisconnectConnFromBlock", u"Отсоединить связь от блока?", nullptr,
                         kEditAskFlags);
}

void TSysWinConnEditTool::DetachToFreePoint(int32_t x, int32_t y) {
  TPlainConnection* conn = EditPlain(gesture_.HitConnection);
  if (!conn || !conn->Point(gesture_.HitIndex)) return;
  // An internal point is attached to nothing, so it is replaced without a question. For other
  // kinds a refusal leaves the connection as it was.
  if (conn->Point(gesture_.HitIndex)->GetKind() != cpkInternal &&
      AskDisconnect(conn->GetKind() == cnkBus, false) != kEditAnswerYes) {
    host_.UpdateControls(true);
    return;
  }
  TConnPartEdits(System()).ReplaceByFreePoint(conn, gesture_.HitIndex, TPoint{x, y});
  host_.UpdateControls(true);
}

void TSysWinConnEditTool::DetachFromBus(int32_t x, int32_t y) {
  TPlainConnection* conn = EditPlain(gesture_.HitConnection);
  if (!conn || !conn->Point(gesture_.HitIndex)) return;
  // The order matters: the question is asked only if the point is not internal.
  if (conn->Point(gesture_.HitIndex)->GetKind() == cpkInternal ||
      AskDisconnect(false, true) == kEditAnswerYes)
    TConnPartEdits(System()).ReplaceByFreePoint(conn, gesture_.HitIndex, TPoint{x, y});
  host_.UpdateControls(true);
}

void TSysWinConnEditTool::MoveConnPoint(int32_t x, int32_t y) {
  TPlainConnection* conn = EditPlain(gesture_.HitConnection);
  if (!conn || !conn->Point(gesture_.HitIndex)) return;
  // Dropped where it was: nothing to record.
  if (conn->Point(gesture_.HitIndex)->GetPosition(false) == TPoint{x, y}) return;
  TConnPartEdits(System()).MovePoint(conn, gesture_.HitIndex, TPoint{x, y});
  host_.UpdateControls(true);
}

// ------------------------------------------------------------ joining

namespace {

// The joining side as the window's mouse mode holds it.
TConnJoinSource EditJoinSource(const TSchemeGesture& g) {
  // Turns the gesture into one of three sources. A rubber line has no connection yet, so its start
  // is described by block, variable or bus; kSysWinModeConnDraw gives a connection being drawn;
  // every other mode is taken as an existing connection dragged by the point HitIndex.
  TConnJoinSource s;
  if (g.MouseMode == kSysWinModeRubberLine) {
    s.Mode = TConnJoinSource::kStart;
    s.StartBlock = g.HitBlock;
    s.StartKind = g.StartKind;
    s.StartVarName = g.StartVarName;
    s.StartVarValue = g.StartVarValue;
    s.StartBus = EditPlain(g.HitConnection);
    s.StartPos = TPoint{g.DragStartX, g.DragStartY};
    // StartInput is looked up only for a start on a block variable. A bus start, or a name the
    // block does not have, leaves it at its initial value.
    if (g.HitBlock && g.StartKind != cnkBus)
      if (const TVar* var = g.HitBlock->FindVarByName(g.StartVarName))
        s.StartInput = IsInputLetter(var->DirLetter);
    return s;
  }
  s.Mode = g.MouseMode == kSysWinModeConnDraw ? TConnJoinSource::kDrawn
                                                      : TConnJoinSource::kDragged;
  s.Connection = EditPlain(g.HitConnection);
  s.Point = g.HitIndex;
  return s;
}

// The part of the target at the scheme position.
TConnJoinHit EditJoinHit(TConnection* target, int32_t x, int32_t y, double zoom) {
  TConnJoinHit hit;
  hit.Target = EditPlain(target);
  // With no usable target the hit goes back with its kind and index at their initial values.
  if (!hit.Target) return hit;
  TSchemeHitInfo info;
  HitTestConnection(*hit.Target, info, TPoint{int32_t(x * zoom), int32_t(y * zoom)}, 0, 0, zoom,
                    false, false);
  hit.Kind = info.Kind;
  hit.Index = info.Index;
  return hit;
}

}  // namespace

void TSysWinConnEditTool::JoinConnections(int32_t x, int32_t y, TConnection* target) {
  TPlainConnection* into = EditPlain(target);
  if (!System() || !into) return;
  const TConnJoinSource source = EditJoinSource(gesture_);
  // The start's state is worked out whenever the target has a source, even if an existing
  // connection is dragged; SourceHasSource gets both and decides. Two sources do not forbid the
  // join, they just change the question.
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
  const double zoom = System()->Zoom > 0 ? System()->Zoom : 1.0;
  host_.DrawSelectionMarks();
  // The part under the mouse is looked up before the joiner changes anything. Neither source nor
  // into should be read afterwards, as the join may have replaced either connection.
  TConnJoiner(System()).JoinConnections(source, EditJoinHit(into, x, y, zoom), TPoint{x, y});
  EndJoin(true);
}

void TSysWinConnEditTool::JoinBuses(int32_t x, int32_t y, TConnection* target) {
  TPlainConnection* into = EditPlain(target);
  if (!System() || !into || into->GetKind() != cnkBus) return;
  const TConnJoinSource source = EditJoinSource(gesture_);
  // A bus that is just being started has nothing of its own to merge, so it joins without a
  // question. Otherwise the user agrees first to the join and then, if the source is a bus, to the
  // merge of the two channel lists; one refusal is enough to stop.
  if (source.Mode != TConnJoinSource::kStart) {
    bool agreed = MessageBoxByKey("JoinBuses", u"Объединить шины?", nullptr, kEditAskFlags) ==
                  kEditAnswerYes;
    if (agreed && source.Connection && source.Connection->GetKind() == cnkBus)
      agreed = AskMergeBuses(host_.OwnerWidget(), EditChannelNames(*static_cast<TBus*>(into)),
                             EditChannelNames(*static_cast<TBus*>(source.Connection))) ==
               kEditAnswerYes;
    if (!agreed) {
      EndJoin(false);
      return;
    }
  }
  const double zoom = System()->Zoom > 0 ? System()->Zoom : 1.0;
  host_.DrawSelectionMarks();
  TConnJoiner(System()).JoinBuses(source, EditJoinHit(into, x, y, zoom), TPoint{x, y});
  EndJoin(true);
}

void TSysWinConnEditTool::EndJoin(bool joined) {
  if (joined) {
    // After a join the old pointers may no longer be valid, so they are dropped before the mode
    // change and the redraw can reach them. Clearing HitOnName also makes DragGrabbedPart ignore
    // further mouse steps. A refused join keeps them all, as nothing has changed.
    gesture_.HitBlock = nullptr;
    gesture_.HitConnection = nullptr;
    gesture_.HitOnName = false;
  }
  host_.SetMouseMode(kSysWinModeIdle, true);
  if (joined) {
    host_.UpdateSelectionFrame();
    host_.RedrawAfterEdit();
  }
  host_.UpdateControls(true);
}

bool TSysWinConnEditTool::StartEndHasSource() {
  // The connection does not exist yet: its start stands for it.
  if (!gesture_.ConnEndState) gesture_.ConnEndState = std::make_unique<TConnDescription>();
  connDrawTool_.StartEndState(*gesture_.ConnEndState);
  return gesture_.ConnEndState->HasSource != 0;
}

// ------------------------------------------------------------ line, node and name commands

void TSysWinConnEditTool::AddNodeAtDown(bool update) {
  TPlainConnection* conn = EditPlain(gesture_.HitConnection);
  if (!System() || !conn) return;
  // The node goes where the mouse was pressed, not where it is now, since the mouse has moved on
  // to the menu item by then.
  const TPoint at = TSchemeEditCommands(System()).SchemePoint(gesture_.DownX, gesture_.DownY);
  const int32_t node = TConnEditCommands(System()).AddNode(conn, gesture_.HitIndex, at);
  // A negative index means that no node was added, so there is nothing to redraw.
  if (node < 0) return;
  host_.RedrawAfterEdit();
  if (update) host_.UpdateControls(true);
}

void TSysWinConnEditTool::DeleteWholeConnection() {
  if (!System() || !gesture_.HitConnection) return;
  TConnection* doomed = gesture_.HitConnection;
  // The gesture lets go of the connection before it is deleted, so the redraw and control updates
  // that follow cannot reach it through HitConnection. This method takes any kind of connection,
  // not just those EditPlain accepts.
  gesture_.HitConnection = nullptr;
  host_.DrawSelectionMarks();
  TConnEditCommands(System()).DeleteWholeConnection(doomed);
  host_.UpdateSelectionFrame();
  host_.RedrawAfterEdit();
  host_.UpdateControls(true);
}

void TSysWinConnEditTool::M_AddNodeClick() { AddNodeAtDown(true); }

void TSysWinConnEditTool::M_DelNodeClick() { DeleteConnPart(&TConnEditCommands::DeleteNode); }

void TSysWinConnEditTool::M_MakeCurveClick() {
  TPlainConnection* conn = EditPlain(gesture_.HitConnection);
  if (!conn) return;
  // The redraw depends on a real change, while the controls are refreshed either way.
  if (TConnEditCommands(System()).ToggleCurve(conn, gesture_.HitIndex)) host_.RedrawAfterEdit();
  host_.UpdateControls(true);
}

void TSysWinConnEditTool::M_DelLineClick() { DeleteConnPart(&TConnEditCommands::DeleteLine); }

void TSysWinConnEditTool::DeleteConnPart(bool (TConnEditCommands::*deletePart)(TPlainConnection*,
                                                                               int32_t)) {
  // Shared by the node and line commands, which differ just in the member function passed in.
  TPlainConnection* conn = EditPlain(gesture_.HitConnection);
  if (!System() || !conn) return;
  // A connection of two points has no part to lose alone.
  if (conn->PointCount() <= 2) {
    DeleteWholeConnection();
    return;
  }
  host_.DrawSelectionMarks();
  TConnEditCommands commands(System());
  const bool done = (commands.*deletePart)(conn, gesture_.HitIndex);
  host_.UpdateSelectionFrame();
  // When the command refuses, the selection marks are drawn a second time to match the call before
  // it; after a real deletion the full redraw takes their place.
  if (done) host_.RedrawAfterEdit(); else host_.DrawSelectionMarks();
  host_.UpdateControls(true);
}

void TSysWinConnEditTool::M_DelBranchClick() {
  TPlainConnection* conn = EditPlain(gesture_.HitConnection);
  if (!conn) return;
  // One of the two is set and the other stays -1, which tells DeleteBranch where to start. A
  // point's label stands for its point and a middle handle for its segment. Other kinds return
  // before the marks are touched.
  int32_t point = -1, segment = -1;
  if (gesture_.HitKind == chkPoint || gesture_.HitKind == chkPointLabel) {
    point = gesture_.HitIndex;
  } else if (gesture_.HitKind == chkSegment || gesture_.HitKind == chkMiddleHandle) {
    segment = gesture_.HitIndex;
  } else {
    return;
  }
  host_.DrawSelectionMarks();
  const bool done = TConnEditCommands(System()).DeleteBranch(conn, point, segment);
  host_.UpdateSelectionFrame();
  if (done) host_.RedrawAfterEdit(); else host_.DrawSelectionMarks();
  host_.UpdateControls(true);
}

void TSysWinConnEditTool::M_VarNameAutoClick() {
  TPlainConnection* conn = EditPlain(gesture_.HitConnection);
  if (!conn) return;
  if (TConnEditCommands(System()).PlaceVarNameAuto(conn, gesture_.HitIndex, gesture_.HitKind)) {
    host_.RedrawAfterEdit();
    host_.UpdateControls(true);
  }
}

void TSysWinConnEditTool::M_VarNameLeftUpClick(int32_t tag, bool ticked) {
  TPlainConnection* conn = EditPlain(gesture_.HitConnection);
  // The name already stands at the ticked corner, so choosing it again changes nothing.
  if (!conn || ticked) return;
  if (TConnEditCommands(System())
          .PlaceVarNameAtCorner(conn, gesture_.HitIndex, gesture_.HitKind, tag)) {
    host_.RedrawAfterEdit();
    host_.UpdateControls(true);
  }
}

void TSysWinConnEditTool::LinkConnEditCommands() {
  const std::pair<const char*, void (TSysWinConnEditTool::*)()> commands[] = {
      {"M_AddNode", &TSysWinConnEditTool::M_AddNodeClick},
      {"M_DelNode", &TSysWinConnEditTool::M_DelNodeClick},
      {"M_MakeCurve", &TSysWinConnEditTool::M_MakeCurveClick},
      {"M_DelLine", &TSysWinConnEditTool::M_DelLineClick},
      {"M_DelBranch", &TSysWinConnEditTool::M_DelBranchClick},
      {"M_VarNameAuto", &TSysWinConnEditTool::M_VarNameAutoClick},
  };
  // Menu items the host does not have are skipped. The connections end with the owner widget, but
  // the handlers hold a pointer to this tool, so it must not be destroyed while the widget can
  // still fire them.
  for (const auto& entry : commands)
    if (QAction* item = host_.PopupItem(entry.first))
      QObject::connect(item, &QAction::triggered, host_.OwnerWidget(),
              [this, command = entry.second] { (this->*command)(); });
  // The position in this list is the tag handed to PlaceVarNameAtCorner, 0 for left up to 3 for
  // right down, so the order must not change on its own.
  const char* const corners[] = {"M_VarNameLeftUp", "M_VarNameRightUp", "M_VarNameLeftDown",
                                 "M_VarNameRightDown"};
  for (int32_t tag = 0; tag < 4; ++tag) {
    QAction* item = host_.PopupItem(corners[tag]);
    if (!item) continue;
    item->setData(tag);
    // A checkable item has flipped its tick by the time it reports the
    // choice: unticked now means it was ticked.
    QObject::connect(item, &QAction::triggered, host_.OwnerWidget(),
            [this, tag](bool checked) { M_VarNameLeftUpClick(tag, !checked); });
  }
}

void TSysWinConnEditTool::DragGrabbedPart(int32_t x, int32_t y, bool moving) {
  if (!gesture_.HitOnName || (!gesture_.HitBlock && !gesture_.HitConnection)) return;
  // Until the grabbed mode is on, each call starts afresh. This must precede the dispatch below,
  // because the drag methods read OutlineOff to decide whether to take the press as the start and
  // whether an old outline needs erasing.
  if (gesture_.MouseMode != kSysWinModeGrabbed) {
    gesture_.OutlineOff = true;
    gesture_.DragDeltaX = 0;
    gesture_.DragDeltaY = 0;
    host_.DrawSelectionMarks();
  }
  // A connection takes precedence if the gesture holds both it and a block.
  if (gesture_.HitConnection) {
    DragConnPart(x, y, moving);
  } else {
    DragBlockName(x, y, moving);
  }
}

TSysWinTool::TMoveEnd TSysWinConnEditTool::Move(int32_t, int32_t, int32_t x, int32_t y) {
  DragGrabbedPart(x, y, true);
  return TMoveEnd::Done;
}

bool TSysWinConnEditTool::Release(int32_t, int32_t, int32_t, int32_t x, int32_t y) {
  DragGrabbedPart(x, y, false);
  if (gesture_.MouseMode != kSysWinModeTransient) host_.SetMouseMode(kSysWinModeIdle, true);
  return true;
}
