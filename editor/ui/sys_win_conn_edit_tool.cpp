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
#include "editor/edit_guides.h"
#include "editor/conn_edit_join.h"
#include "editor/conn_edit_parts.h"
#include "editor/scheme_edit_commands.h"
#include "editor/scheme_window_host.h"
#include "editor/ui/sys_win_conn_edit_tool.h"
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

constexpr int32_t kEditAnswerYes = 6;
constexpr int kEditAskFlags = 36;
constexpr int kEditWarnFlags = 52;
// Half the side of the marker at a dragged point, pixels.
constexpr int32_t kEditMarkerHalf = 3;

TPlainConnection* EditPlain(TConnection* c) {
  return c && (c->GetKind() == cnkPlain || c->GetKind() == cnkBus) ? static_cast<TPlainConnection*>(c)
                                                        : nullptr;
}

// Pixels to scheme units, truncated toward zero.
int32_t EditUnits(int32_t pixels, double zoom) {
  return zoom > 0 ? static_cast<int32_t>(pixels / zoom) : pixels;
}

// Inverts a small square around a window point.
void InvertEditMarker(QPainter& canvas, int32_t x, int32_t y) {
  canvas.setCompositionMode(QPainter::RasterOp_NotDestination);
  canvas.fillRect(QRect(x - kEditMarkerHalf, y - kEditMarkerHalf, 2 * kEditMarkerHalf + 1,
                        2 * kEditMarkerHalf + 1),
                  Qt::black);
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
  TPlainConnection* conn = EditPlain(form_.HitConnection);
  if (!form_.System || !conn) return;
  const double zoom = form_.System->Zoom > 0 ? form_.System->Zoom : 1.0;
  if (form_.MouseMode != kSysWinModeGrabbed) {
    // The part under the press decides what the drag moves.
    TSchemeHitInfo info;
    HitTestConnection(*conn, info, TPoint{form_.DownX, form_.DownY}, 0, 0, zoom, false, false);
    form_.HitKind = info.Kind;
    form_.HitIndex = info.Index;
    // A straight level or upright segment keeps its direction: it moves
    // only across itself.
    form_.HitSegX = info.HandleX;
    form_.HitSegY = info.HandleY;
    form_.HitLockX = form_.HitKind == chkMiddleHandle && info.Vertical;
    form_.HitLockY = form_.HitKind == chkMiddleHandle && info.Horizontal;
  }
  const TPoint mouse = TSchemeEditCommands(form_.System).SchemePoint(x, y);
  QImage& screen = form_.View().Screen;
  const int32_t ox = -form_.View().ScrollX, oy = -form_.View().ScrollY;
  // Draws (or, drawn again, erases) the outline of the part moved by (dx, dy).
  auto outline = [&](int32_t dx, int32_t dy) {
    if (screen.isNull()) return;
    QPainter canvas(&screen);
    switch (form_.HitKind) {
      case chkPoint: {
        TConnDragState drag;
        if (!drag.BeginPoint(conn, form_.HitIndex)) return;
        drag.MoveTo(dx, dy);
        drag.DrawFeedback(&canvas, ox, oy, zoom);
        const TPoint p = conn->Point(form_.HitIndex)->GetPosition(false);
        InvertEditMarker(canvas, ox + int32_t((p.x + dx) * zoom), oy + int32_t((p.y + dy) * zoom));
        break;
      }
      case chkControl1:
      case chkControl2: {
        TConnDragState drag;
        if (!drag.BeginControl(conn, form_.HitIndex, form_.HitKind)) return;
        drag.MoveTo(dx, dy);
        drag.DrawFeedback(&canvas, ox, oy, zoom);
        break;
      }
      case chkPointLabel: {
        const TConnPoint* p = conn->Point(form_.HitIndex);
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
        const int32_t left = int32_t(conn->Label->AnchorX * zoom) - w / 2 + dx + ox;
        const int32_t top = int32_t(conn->Label->AnchorY * zoom) - h / 2 + dy + oy;
        DrawRubberBandRect(canvas, left, top, left + w, top + h);
        break;
      }
      default:
        return;
    }
    form_.PaintBox1->update();
  };
  int32_t dx = 0, dy = 0;
  switch (form_.HitKind) {
    case chkPoint: {
      const TConnPoint* p = conn->Point(form_.HitIndex);
      if (!p) return;
      const TPoint ref = p->GetPosition(false);
      dx = mouse.x - ref.x;
      dy = mouse.y - ref.y;
      break;
    }
    case chkControl1:
    case chkControl2: {
      const TConnLine* line = conn->Segment(form_.HitIndex);
      if (!line || line->GetKind() != cskBezier) return;
      const auto* curve = static_cast<const TConnBezier*>(line);
      const bool first = form_.HitKind == chkControl1;
      const TConnPoint* owner = conn->Point(first ? curve->First : curve->Second);
      if (!owner) return;
      const TPoint at = owner->GetPosition(false);
      const TPoint ref = first ? curve->Control1(at) : curve->Control2(at);
      dx = mouse.x - ref.x;
      dy = mouse.y - ref.y;
      break;
    }
    case chkMiddleHandle: {
      if (form_.OutlineOff) {
        // Measured from the press, so that the segment travels as the mouse did.
        form_.DragStartX = form_.DownX;
        form_.DragStartY = form_.DownY;
      }
      const int32_t mx = form_.HitLockY ? form_.DragStartX : x,
                    my = form_.HitLockX ? form_.DragStartY : y;
      dx = EditUnits(mx - form_.DragStartX, zoom);
      dy = EditUnits(my - form_.DragStartY, zoom);
      // The segment moves by the point method: its neighbours bend along.
      if (moving) {
        form_.moveTool_.MoveWithPointsStep(dx, dy, form_.HitIndex, conn);
      } else {
        form_.moveTool_.FinishMoveWithPoints(dx, dy, form_.HitIndex, conn);
      }
      return;
    }
    case chkPointLabel:
    case chkLabel:
      if (form_.HitKind == chkLabel && !conn->Label) return;
      if (form_.OutlineOff) {
        // Measured from the press, so that the label travels as the mouse did.
        form_.DragStartX = form_.DownX;
        form_.DragStartY = form_.DownY;
      }
      dx = x - form_.DragStartX;
      dy = y - form_.DragStartY;
      break;
    default:
      return;
  }
  if (moving) {
    if (!form_.OutlineOff) {
      if (dx == form_.DragDeltaX && dy == form_.DragDeltaY) return;
      outline(form_.DragDeltaX, form_.DragDeltaY);
    }
    form_.DragDeltaX = dx;
    form_.DragDeltaY = dy;
    outline(dx, dy);
    return;
  }
  // The release.
  if (form_.OutlineOff) return;
  outline(form_.DragDeltaX, form_.DragDeltaY);
  TConnPartEdits edits(form_.System);
  switch (form_.HitKind) {
    case chkPoint:
      DropConnPoint(mouse.x, mouse.y);
      break;
    case chkControl1:
    case chkControl2:
      edits.MoveCurveHandle(conn, form_.HitIndex, form_.HitKind, dx, dy);
      break;
    case chkPointLabel:
      edits.MoveVarName(conn, form_.HitIndex, dx, dy, zoom);
      break;
    case chkLabel:
      edits.MoveText(conn, dx, dy, zoom);
      break;
    default:
      break;
  }
  form_.RedrawAfterEdit();
  form_.UpdateControls(true);
}

void TSysWinConnEditTool::DragBlockName(int32_t x, int32_t y, bool moving) {
  if (!form_.System || !form_.HitBlock) return;
  const double zoom = form_.System->Zoom > 0 ? form_.System->Zoom : 1.0;
  if (form_.OutlineOff) {
    // Measured from the press, so that the label travels as the mouse did.
    form_.DragStartX = form_.DownX;
    form_.DragStartY = form_.DownY;
  }
  auto outline = [&](int32_t dx, int32_t dy) {
    QImage& screen = form_.View().Screen;
    if (screen.isNull()) return;
    const TERect r = form_.HitBlock->GetNameRect(0, 0, zoom, false);
    if (r.IsEmpty()) return;
    QPainter canvas(&screen);
    const int32_t ox = dx - form_.View().ScrollX, oy = dy - form_.View().ScrollY;
    TERect block = form_.HitBlock->GetDrawRect(0, 0, zoom, false, false, false);
    block.Left -= form_.View().ScrollX;
    block.Top -= form_.View().ScrollY;
    DrawRectGuide(canvas, TERect(r.Left + ox, r.Top + oy, r.Width, r.Height), block);
    form_.PaintBox1->update();
  };
  const int32_t dx = x - form_.DragStartX, dy = y - form_.DragStartY;
  if (moving) {
    if (!form_.OutlineOff) {
      if (dx == form_.DragDeltaX && dy == form_.DragDeltaY) return;
      outline(form_.DragDeltaX, form_.DragDeltaY);
    }
    form_.DragDeltaX = dx;
    form_.DragDeltaY = dy;
    outline(dx, dy);
    return;
  }
  if (form_.OutlineOff) return;
  outline(form_.DragDeltaX, form_.DragDeltaY);
  TConnPartEdits(form_.System)
      .MoveBlockName(form_.HitBlock, form_.DragDeltaX, form_.DragDeltaY, zoom);
  form_.RedrawAfterEdit();
  form_.UpdateControls(true);
}

// ------------------------------------------------------------ dropping an end

void TSysWinConnEditTool::DropConnPoint(int32_t x, int32_t y) {
  TPlainConnection* conn = EditPlain(form_.HitConnection);
  if (!form_.System || !conn || !conn->Point(form_.HitIndex)) return;
  const double zoom = form_.System->Zoom > 0 ? form_.System->Zoom : 1.0;
  const TConnPoint* point = conn->Point(form_.HitIndex);
  const int32_t px = int32_t(x * zoom), py = int32_t(y * zoom);
  const TSchemeHit hit = form_.System->ConnectionAt(px, py, false, conn);
  TDropFacts facts;
  facts.PointKind = point->GetKind();
  facts.Degree = conn->SegmentCountAt(form_.HitIndex);
  facts.DraggedIsBus = conn->GetKind() == cnkBus;
  facts.DisableBranchConnections = form_.BranchConnectionsDisabled();
  if (hit.Connection) {
    if (hit.Connection->GetKind() == cnkBus) {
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
  form_.SetMouseMode(kSysWinModeIdle, true);
}

void TSysWinConnEditTool::DropOnBlock(int32_t x, int32_t y, TBlock* block) {
  TPlainConnection* conn = EditPlain(form_.HitConnection);
  if (!conn || !block) return;
  const TConnPoint* point = conn->Point(form_.HitIndex);
  if (point && point->GetKind() == cpkBlock && point->RefersToBlock(block->NameUtf8())) {
    MoveConnPoint(x, y);
    return;
  }
  form_.TargetBlock = block;
  form_.TargetBus = nullptr;
  form_.TargetX = x;
  form_.TargetY = y;
  ShowDroppedEndMenu(kDroppedEndBlockVars, x, y);
}

void TSysWinConnEditTool::DropOnBus(int32_t x, int32_t y, TConnection* bus) {
  TPlainConnection* conn = EditPlain(form_.HitConnection);
  if (!conn || !bus || bus->GetKind() != cnkBus) return;
  const TConnPoint* point = conn->Point(form_.HitIndex);
  if (point && point->GetKind() == cpkBus && point->RefersToBus(bus->RuntimeId)) {
    MoveConnPoint(x, y);
    return;
  }
  form_.TargetBus = bus;
  form_.TargetBlock = nullptr;
  form_.TargetX = x;
  form_.TargetY = y;
  ShowDroppedEndMenu(kDroppedEndBusChannels, x, y);
}

void TSysWinConnEditTool::DropBusOnBlock(int32_t x, int32_t y, TBlock* block) {
  TPlainConnection* conn = EditPlain(form_.HitConnection);
  if (!conn || !block) return;
  const TConnPoint* point = conn->Point(form_.HitIndex);
  if (point && point->GetKind() == cpkBlock && point->RefersToBlock(block->NameUtf8())) {
    MoveConnPoint(x, y);
    return;
  }
  if (block->GetKind() == bkBusPort) {
    const std::string name = block->NameUtf8();
    const char* const placeholders[] = {"PORTNAME", name.c_str(), nullptr};
    if (MessageBoxByKeyFmt(kEditAskFlags, "ConnectBusToPort",
                           u"Присоединить шину к блоку \"%PORTNAME\"?",
                           placeholders) == kEditAnswerYes) {
      TConnPartEdits(form_.System).AttachBusToPort(conn, form_.HitIndex, block, TPoint{x, y});
    }
    form_.MouseMode = kSysWinModeTransient;
    form_.SetMouseMode(kSysWinModeIdle, true);
    form_.UpdateControls(true);
    return;
  }
  form_.TargetBlock = block;
  form_.TargetBus = nullptr;
  form_.TargetX = x;
  form_.TargetY = y;
  ShowDroppedEndMenu(kDroppedEndBusPorts, x, y);
}

void TSysWinConnEditTool::ShowDroppedEndMenu(int32_t menu, int32_t x, int32_t y) {
  TPlainConnection* conn = EditPlain(form_.HitConnection);
  if (!form_.System || !conn || !form_.VarPopupMenu) return;
  if (!form_.ConnEndState) form_.ConnEndState = std::make_unique<TConnDescription>();
  // The variables and channels offered fit the dragged end; the ports of a
  // subsystem fit the bus as a whole.
  conn->GetEndState(*form_.ConnEndState, menu == kDroppedEndBusPorts ? -1 : form_.HitIndex);
  switch (menu) {
    case kDroppedEndBlockVars:
      form_.connEndMenu_.FillBlockVarMenu(form_.VarPopupMenu, form_.TargetBlock,
                                          *form_.ConnEndState);
      break;
    case kDroppedEndBusChannels:
      form_.connEndMenu_.FillBusChannelMenu(form_.VarPopupMenu, form_.TargetBus,
                                            *form_.ConnEndState, true);
      break;
    case kDroppedEndBusPorts:
      form_.connEndMenu_.FillBusPortMenu(form_.VarPopupMenu, form_.TargetBlock, true);
      break;
    default:
      return;
  }
  const double zoom = form_.System->Zoom > 0 ? form_.System->Zoom : 1.0;
  form_.VarPopupMenu->popup(form_.viewport_.ScreenCoords(int32_t(x * zoom), int32_t(y * zoom)));
  // The end waits for the choice; only the choice or the next press
  // leaves this mode.
  form_.SetMouseMode(kSysWinModeVarMenu, true);
  form_.UpdateControls(true);
}

int32_t TSysWinConnEditTool::AskDisconnect(bool isBus, bool fromBus) {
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
  TPlainConnection* conn = EditPlain(form_.HitConnection);
  if (!conn || !conn->Point(form_.HitIndex)) return;
  if (conn->Point(form_.HitIndex)->GetKind() != cpkInternal &&
      AskDisconnect(conn->GetKind() == cnkBus, false) != kEditAnswerYes) {
    form_.UpdateControls(true);
    return;
  }
  TConnPartEdits(form_.System).ReplaceByFreePoint(conn, form_.HitIndex, TPoint{x, y});
  form_.UpdateControls(true);
}

void TSysWinConnEditTool::DetachFromBus(int32_t x, int32_t y) {
  TPlainConnection* conn = EditPlain(form_.HitConnection);
  if (!conn || !conn->Point(form_.HitIndex)) return;
  if (conn->Point(form_.HitIndex)->GetKind() == cpkInternal ||
      AskDisconnect(false, true) == kEditAnswerYes)
    TConnPartEdits(form_.System).ReplaceByFreePoint(conn, form_.HitIndex, TPoint{x, y});
  form_.UpdateControls(true);
}

void TSysWinConnEditTool::MoveConnPoint(int32_t x, int32_t y) {
  TPlainConnection* conn = EditPlain(form_.HitConnection);
  if (!conn || !conn->Point(form_.HitIndex)) return;
  // Dropped where it was: nothing to record.
  if (conn->Point(form_.HitIndex)->GetPosition(false) == TPoint{x, y}) return;
  TConnPartEdits(form_.System).MovePoint(conn, form_.HitIndex, TPoint{x, y});
  form_.UpdateControls(true);
}

// ------------------------------------------------------------ joining

namespace {

// The joining side as the window's mouse mode holds it.
TConnJoinSource EditJoinSource(TSysWinForm& w) {
  TConnJoinSource s;
  if (w.State().MouseMode == kSysWinModeRubberLine) {
    s.Mode = TConnJoinSource::kStart;
    s.StartBlock = w.State().HitBlock;
    s.StartKind = w.State().StartKind;
    s.StartVarName = w.State().StartVarName;
    s.StartVarValue = w.State().StartVarValue;
    s.StartBus = EditPlain(w.State().HitConnection);
    s.StartPos = TPoint{w.State().DragStartX, w.State().DragStartY};
    if (w.State().HitBlock && w.State().StartKind != cnkBus)
      if (const TVar* var = w.State().HitBlock->FindVarByName(w.State().StartVarName))
        s.StartInput = IsInputLetter(var->DirLetter);
    return s;
  }
  s.Mode = w.State().MouseMode == kSysWinModeConnDraw ? TConnJoinSource::kDrawn
                                                      : TConnJoinSource::kDragged;
  s.Connection = EditPlain(w.State().HitConnection);
  s.Point = w.State().HitIndex;
  return s;
}

// The part of the target at the scheme position.
TConnJoinHit EditJoinHit(TConnection* target, int32_t x, int32_t y, double zoom) {
  TConnJoinHit hit;
  hit.Target = EditPlain(target);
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
  if (!form_.System || !into) return;
  const TConnJoinSource source = EditJoinSource(form_);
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
  const double zoom = form_.System->Zoom > 0 ? form_.System->Zoom : 1.0;
  form_.DrawSelectionMarks();
  TConnJoiner(form_.System).JoinConnections(source, EditJoinHit(into, x, y, zoom), TPoint{x, y});
  EndJoin(true);
}

void TSysWinConnEditTool::JoinBuses(int32_t x, int32_t y, TConnection* target) {
  TPlainConnection* into = EditPlain(target);
  if (!form_.System || !into || into->GetKind() != cnkBus) return;
  const TConnJoinSource source = EditJoinSource(form_);
  if (source.Mode != TConnJoinSource::kStart) {
    bool agreed = MessageBoxByKey("JoinBuses", u"Объединить шины?", nullptr, kEditAskFlags) ==
                  kEditAnswerYes;
    if (agreed && source.Connection && source.Connection->GetKind() == cnkBus)
      agreed = AskMergeBuses(&form_, EditChannelNames(*static_cast<TBus*>(into)),
                             EditChannelNames(*static_cast<TBus*>(source.Connection))) ==
               kEditAnswerYes;
    if (!agreed) {
      EndJoin(false);
      return;
    }
  }
  const double zoom = form_.System->Zoom > 0 ? form_.System->Zoom : 1.0;
  form_.DrawSelectionMarks();
  TConnJoiner(form_.System).JoinBuses(source, EditJoinHit(into, x, y, zoom), TPoint{x, y});
  EndJoin(true);
}

void TSysWinConnEditTool::EndJoin(bool joined) {
  if (joined) {
    form_.HitBlock = nullptr;
    form_.HitConnection = nullptr;
    form_.HitOnName = false;
  }
  form_.SetMouseMode(kSysWinModeIdle, true);
  if (joined) {
    form_.UpdateSelectionFrame();
    form_.RedrawAfterEdit();
  }
  form_.UpdateControls(true);
}

bool TSysWinConnEditTool::StartEndHasSource() {
  // The connection does not exist yet: its start stands for it.
  if (!form_.ConnEndState) form_.ConnEndState = std::make_unique<TConnDescription>();
  form_.connDrawTool_.StartEndState(*form_.ConnEndState);
  return form_.ConnEndState->HasSource != 0;
}

// ------------------------------------------------------------ line, node and name commands

void TSysWinConnEditTool::AddNodeAtDown(bool update) {
  TPlainConnection* conn = EditPlain(form_.HitConnection);
  if (!form_.System || !conn) return;
  const TPoint at = TSchemeEditCommands(form_.System).SchemePoint(form_.DownX, form_.DownY);
  const int32_t node = TConnEditCommands(form_.System).AddNode(conn, form_.HitIndex, at);
  if (node < 0) return;
  form_.RedrawAfterEdit();
  if (update) form_.UpdateControls(true);
}

void TSysWinConnEditTool::DeleteWholeConnection() {
  if (!form_.System || !form_.HitConnection) return;
  TConnection* doomed = form_.HitConnection;
  form_.HitConnection = nullptr;
  form_.DrawSelectionMarks();
  TConnEditCommands(form_.System).DeleteWholeConnection(doomed);
  form_.UpdateSelectionFrame();
  form_.RedrawAfterEdit();
  form_.UpdateControls(true);
}

void TSysWinConnEditTool::M_AddNodeClick() { AddNodeAtDown(true); }

void TSysWinConnEditTool::M_DelNodeClick() { DeleteConnPart(&TConnEditCommands::DeleteNode); }

void TSysWinConnEditTool::M_MakeCurveClick() {
  TPlainConnection* conn = EditPlain(form_.HitConnection);
  if (!conn) return;
  if (TConnEditCommands(form_.System).ToggleCurve(conn, form_.HitIndex)) form_.RedrawAfterEdit();
  form_.UpdateControls(true);
}

void TSysWinConnEditTool::M_DelLineClick() { DeleteConnPart(&TConnEditCommands::DeleteLine); }

void TSysWinConnEditTool::DeleteConnPart(bool (TConnEditCommands::*deletePart)(TPlainConnection*,
                                                                               int32_t)) {
  TPlainConnection* conn = EditPlain(form_.HitConnection);
  if (!form_.System || !conn) return;
  // A connection of two points has no part to lose alone.
  if (conn->PointCount() <= 2) {
    DeleteWholeConnection();
    return;
  }
  form_.DrawSelectionMarks();
  TConnEditCommands commands(form_.System);
  const bool done = (commands.*deletePart)(conn, form_.HitIndex);
  form_.UpdateSelectionFrame();
  if (done) form_.RedrawAfterEdit(); else form_.DrawSelectionMarks();
  form_.UpdateControls(true);
}

void TSysWinConnEditTool::M_DelBranchClick() {
  TPlainConnection* conn = EditPlain(form_.HitConnection);
  if (!conn) return;
  int32_t point = -1, segment = -1;
  if (form_.HitKind == chkPoint || form_.HitKind == chkPointLabel) {
    point = form_.HitIndex;
  } else if (form_.HitKind == chkSegment || form_.HitKind == chkMiddleHandle) {
    segment = form_.HitIndex;
  } else {
    return;
  }
  form_.DrawSelectionMarks();
  const bool done = TConnEditCommands(form_.System).DeleteBranch(conn, point, segment);
  form_.UpdateSelectionFrame();
  if (done) form_.RedrawAfterEdit(); else form_.DrawSelectionMarks();
  form_.UpdateControls(true);
}

void TSysWinConnEditTool::M_VarNameAutoClick() {
  TPlainConnection* conn = EditPlain(form_.HitConnection);
  if (!conn) return;
  if (TConnEditCommands(form_.System).PlaceVarNameAuto(conn, form_.HitIndex, form_.HitKind)) {
    form_.RedrawAfterEdit();
    form_.UpdateControls(true);
  }
}

void TSysWinConnEditTool::M_VarNameLeftUpClick(int32_t tag, bool ticked) {
  TPlainConnection* conn = EditPlain(form_.HitConnection);
  if (!conn || ticked) return;
  if (TConnEditCommands(form_.System)
          .PlaceVarNameAtCorner(conn, form_.HitIndex, form_.HitKind, tag)) {
    form_.RedrawAfterEdit();
    form_.UpdateControls(true);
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
  for (const auto& entry : commands)
    if (QAction* item = form_.PopupItem(entry.first))
      QObject::connect(item, &QAction::triggered, &form_,
              [this, command = entry.second] { (this->*command)(); });
  const char* const corners[] = {"M_VarNameLeftUp", "M_VarNameRightUp", "M_VarNameLeftDown",
                                 "M_VarNameRightDown"};
  for (int32_t tag = 0; tag < 4; ++tag) {
    QAction* item = form_.PopupItem(corners[tag]);
    if (!item) continue;
    item->setData(tag);
    // A checkable item has flipped its tick by the time it reports the
    // choice: unticked now means it was ticked.
    QObject::connect(item, &QAction::triggered, &form_,
            [this, tag](bool checked) { M_VarNameLeftUpClick(tag, !checked); });
  }
}

void TSysWinConnEditTool::DragGrabbedPart(int32_t x, int32_t y, bool moving) {
  if (!form_.HitOnName || (!form_.HitBlock && !form_.HitConnection)) return;
  if (form_.MouseMode != kSysWinModeGrabbed) {
    form_.OutlineOff = true;
    form_.DragDeltaX = 0;
    form_.DragDeltaY = 0;
    form_.DrawSelectionMarks();
  }
  if (form_.HitConnection) {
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
  if (form_.MouseMode != kSysWinModeTransient) form_.SetMouseMode(kSysWinModeIdle, true);
  return true;
}
