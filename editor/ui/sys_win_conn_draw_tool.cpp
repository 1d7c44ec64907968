// Drawing a new connection or bus in the scheme window, point by point:
// the starts (Ctrl+click, the context menu, a free point for a bus,
// continuing or branching off), the rubber line while the mouse moves and
// the clicks that add points, end the drawing or open the menu of the
// variable, channel or port an end is tied to.

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QStatusBar>
#include <QMenu>
#include <QPainter>

#include <memory>
#include <string>
#include <utility>

#include "connections/bus.h"
#include "connections/conn_drawing.h"
#include "connections/conn_point.h"
#include "connections/linked_buses.h"
#include "connections/plain_connection.h"
#include "editor/conn_drawing_steps.h"
#include "editor/scheme_edit_commands.h"
#include "editor/scheme_edit_host.h"
#include "editor/scheme_window_host.h"
#include "editor/sys_undo_holder.h"
#include "editor/undo_connection_records.h"
#include "editor/undo_double_operation.h"
#include "editor/undo_operation_set.h"
#include "editor/undo_store_host.h"
#include "editor/ui/sys_win_form.h"
#include "editor/ui/sys_win_conn_draw_tool.h"
#include "editor/ui/sys_win_input.h"
#include "foundation/ui/custom_cursors.h"
#include "platform/ui/break_column_menu.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/new_object_classes.h"
#include "scheme/scheme_object_notices.h"
#include "variables/name_and_remark.h"
#include "variables/var.h"

namespace {

constexpr int32_t kConnDrawShiftBit = 1;
constexpr int32_t kConnDrawRightButton = 1;
// The circle around the rubber line's far end, and how far the crosshair
// reaches beyond the visible area.
constexpr int32_t kRubberEndCircle = 7;
constexpr int32_t kRubberCrossBeyond = 25;

// Inverts the rubber line from `from` to `to` (window pixels of the shown
// picture): the line, a circle around the far end and, with `crosshair`,
// a horizontal and a vertical line through the far end across `visible`.
void InvertConnRubberLine(QImage& screen, QPoint from, QPoint to, bool crosshair,
                          const QRect& visible) {
  QPainter canvas(&screen);
  canvas.setRenderHint(QPainter::Antialiasing, false);
  canvas.setCompositionMode(QPainter::RasterOp_NotDestination);
  canvas.setPen(QPen(Qt::black, 0));
  canvas.setBrush(Qt::NoBrush);
  canvas.drawLine(from, to);
  const int32_t r = kRubberEndCircle / 2;
  canvas.drawEllipse(QRect(to.x() - r, to.y() - r, kRubberEndCircle, kRubberEndCircle));
  if (crosshair) {
    const QRect wide = visible.adjusted(-kRubberCrossBeyond, -kRubberCrossBeyond,
                                        kRubberCrossBeyond, kRubberCrossBeyond);
    canvas.drawLine(QPoint(wide.left(), to.y()), QPoint(to.x() - r - 1, to.y()));
    canvas.drawLine(QPoint(to.x() + r + 1, to.y()), QPoint(wide.right(), to.y()));
    canvas.drawLine(QPoint(to.x(), wide.top()), QPoint(to.x(), to.y() - r - 1));
    canvas.drawLine(QPoint(to.x(), to.y() + r + 1), QPoint(to.x(), wide.bottom()));
  }
}

// The end state of a start not yet chosen: no source, no destination, no
// variable; the kind stays.
void ClearPendingEndState(TConnDescription& state) {
  state.HasSource = 0;
  state.HasDestination = 0;
  delete state.Var;
  state.Var = nullptr;
}

TPlainConnection* DrawnPlain(TConnection* connection) {
  return dynamic_cast<TPlainConnection*>(connection);
}

}  // namespace

// ------------------------------------------------------------ the mode's events

void TSysWinConnDrawTool::Press(int32_t mode, int32_t button, int32_t shift, int32_t x, int32_t y) {
  if (mode == kSysWinModeBusStart) {
    BusStartClick(button, shift, x, y);
  } else if (form_.Editable) {
    ConnDrawingClick(button, shift, x, y);
  }
}

TSysWinTool::TMoveEnd TSysWinConnDrawTool::Move(int32_t mode, int32_t shift, int32_t x, int32_t y) {
  if (mode == kSysWinModeBusStart) return TMoveEnd::Done;
  DrawRubberLine(shift, x, y);
  // The status line tells how far the line reaches from its last point,
  // in scheme units.
  if (form_.StatusBar1->isVisible())
    form_.StatusLabel->setText(QStringLiteral("dX: %1, dY: %2")
                                   .arg(form_.DragDeltaX - form_.DragStartX)
                                   .arg(form_.DragDeltaY - form_.DragStartY));
  return TMoveEnd::Done;
}

bool TSysWinConnDrawTool::Release(int32_t mode, int32_t, int32_t, int32_t, int32_t) {
  // The drawing goes on from click to click.
  return mode == kSysWinModeBusStart;
}

void TSysWinConnDrawTool::KeyDown(int32_t mode, int key, int32_t shift) {
  // Shift makes the rubber line keep to the axes while it is held.
  if (key == Qt::Key_Shift && mode != kSysWinModeBusStart && !form_.OrthoRubber)
    DrawRubberLine(shift, form_.DownX, form_.DownY);
}

void TSysWinConnDrawTool::KeyUp(int32_t mode, int key, int32_t shift) {
  if (key == Qt::Key_Shift && mode != kSysWinModeBusStart)
    DrawRubberLine(shift, form_.DownX, form_.DownY);
}

// ------------------------------------------------------------ starts

void TSysWinConnDrawTool::StartConnAtObject(int32_t x, int32_t y) {
  if (!form_.System) return;
  const TSchemeHit hit = form_.EditingHitAt(x, y, false);
  const TPoint at = TSchemeEditCommands(form_.System).SchemePoint(x, y);
  if (!form_.ConnEndState) form_.ConnEndState = std::make_unique<TConnDescription>();
  if (hit.Block) {
    form_.ReturnMode = kSysWinModeIdle;
    form_.SetMouseMode(kSysWinModeTransient, true);
    form_.HitBlock = hit.Block;
    form_.HitConnection = nullptr;
    form_.HitOnName = hit.Handle;
    if (hit.Block->GetKind() == bkBusPort) {
      // The exact border point under the mouse, at any zoom.
      const double zoom = form_.System->Zoom > 0 ? form_.System->Zoom : 1.0;
      const TPoint exact{int32_t(x / zoom), int32_t(y / zoom)};
      const TPoint start = ConnDrawBorderPoint(hit.Block, exact);
      form_.DragStartX = start.x;
      form_.DragStartY = start.y;
      form_.StartVarName.clear();
      form_.StartKind = cnkBus;
      form_.StartVarValue = 5;
      form_.SetMouseMode(kSysWinModeRubberLine, true);
      return;
    }
    form_.TargetBlock = hit.Block;
    form_.TargetBus = nullptr;
    form_.TargetX = at.x;
    form_.TargetY = at.y;
    ClearPendingEndState(*form_.ConnEndState);
    form_.connEndMenu_.FillBlockVarMenu(form_.VarPopupMenu, hit.Block, *form_.ConnEndState);
    form_.VarPopupMenu->popup(form_.viewport_.ScreenCoords(int32_t(at.x * form_.System->Zoom),
                                                           int32_t(at.y * form_.System->Zoom)));
    return;
  }
  auto* plain = DrawnPlain(hit.Connection);
  if (!plain) return;
  if (plain->GetKind() != cnkBus) {
    form_.HitBlock = nullptr;
    form_.HitConnection = plain;
    form_.HitOnName = hit.Handle;
    TSchemeHitInfo info;
    HitTestConnection(*plain, info, TPoint{x, y}, 0, 0, form_.System->Zoom, false, false);
    form_.HitKind = info.Kind;
    form_.HitIndex = info.Index;
    if (form_.HitKind == chkSegment || form_.HitKind == chkMiddleHandle) {
      InsertDrawingNodeAtDown(plain, form_.HitIndex);
    } else if (form_.HitKind != chkPoint && form_.HitKind != chkPointLabel) {
      // A curve handle or the label: the drawing goes on from the nearest
      // end of the connection's first point.
      form_.HitIndex = 0;
      form_.HitKind = chkPoint;
    }
    if (form_.HitIndex < 0 || form_.HitIndex >= plain->PointCount()) return;
    const TPoint p = plain->Points[size_t(form_.HitIndex)]->GetPosition(false);
    form_.DragStartX = p.x;
    form_.DragStartY = p.y;
    form_.SetMouseMode(kSysWinModeConnDraw, true);
    return;
  }
  form_.ReturnMode = kSysWinModeIdle;
  form_.SetMouseMode(kSysWinModeTransient, true);
  form_.TargetBlock = nullptr;
  form_.TargetBus = plain;
  form_.TargetX = at.x;
  form_.TargetY = at.y;
  ClearPendingEndState(*form_.ConnEndState);
  form_.HitBlock = nullptr;
  form_.HitConnection = plain;
  form_.HitOnName = hit.Handle;
  form_.connEndMenu_.FillBusChannelMenu(form_.VarPopupMenu, plain, *form_.ConnEndState, false);
  form_.VarPopupMenu->popup(form_.viewport_.ScreenCoords(int32_t(at.x * form_.System->Zoom),
                                                         int32_t(at.y * form_.System->Zoom)));
}

void TSysWinConnDrawTool::InsertDrawingNodeAtDown(TPlainConnection* connection, int32_t segment) {
  const int32_t before = connection->PointCount();
  form_.HitIndex = segment;
  form_.connEditTool_.AddNodeAtDown(false);
  if (connection->PointCount() == before) return;
  form_.HitKind = chkPoint;
  form_.HitIndex = connection->PointCount() - 1;
  form_.HitOnName = true;
}

void TSysWinConnDrawTool::M_StartConnectionClick() {
  if (!form_.System) return;
  const TPoint at = TSchemeEditCommands(form_.System).SchemePoint(form_.DownX, form_.DownY);
  form_.TargetX = at.x;
  form_.TargetY = at.y;
  if (!form_.ConnEndState) form_.ConnEndState = std::make_unique<TConnDescription>();
  ClearPendingEndState(*form_.ConnEndState);
  if (form_.HitBlock) {
    form_.TargetBlock = form_.HitBlock;
    form_.TargetBus = nullptr;
    form_.connEndMenu_.FillBlockVarMenu(form_.StartConnMenu, form_.HitBlock, *form_.ConnEndState);
  } else if (form_.HitConnection && form_.HitConnection->GetKind() == cnkBus) {
    form_.TargetBlock = nullptr;
    form_.TargetBus = form_.HitConnection;
    form_.connEndMenu_.FillBusChannelMenu(form_.StartConnMenu, form_.HitConnection,
                                          *form_.ConnEndState, false);
  }
}

void TSysWinConnDrawTool::M_VarTemplate1Click(int32_t tag, const std::string& caption,
                                              const std::string& key, int32_t entryValue) {
  if (!form_.System) return;
  std::string name, remark;
  int32_t value = tag;
  SplitNameAndRem(caption, name, remark);
  if (tag == 102 || tag == 103) {
    name = key;
    value = entryValue;
  }
  if (form_.TargetBus) {
    StartAtBusChannel(name, value);
    return;
  }
  if (!form_.TargetBlock) return;
  if (value == 2) {
    name = form_.connEndMenu_.ChooseBlockVariable(form_.TargetBlock, value);
  } else if (value == 100 || value == 101) {
    name = form_.connEndMenu_.AddPortForConn(value == 100, true);
    value = value == 100 ? 0 : 1;
  } else {
    name = form_.connEndMenu_.AskArrayElement(name, form_.TargetBlock, nullptr, false);
  }
  if (value == -1 || name.empty()) return;
  // From the variable's port where the block's picture shows one (exactly
  // there, not snapped), else from the border point nearest to the click.
  TPoint snapped{};
  if (!ConnDrawPortPoint(form_.TargetBlock, name, &snapped)) {
    const TPoint start =
        ConnDrawBorderPoint(form_.TargetBlock, TPoint{form_.TargetX, form_.TargetY});
    snapped = TSchemeEditCommands(form_.System).SchemePoint(int32_t(start.x * form_.System->Zoom),
                                                     int32_t(start.y * form_.System->Zoom));
  }
  form_.HitBlock = form_.TargetBlock;
  form_.HitConnection = nullptr;
  form_.DragStartX = snapped.x;
  form_.DragStartY = snapped.y;
  form_.StartVarName = name;
  form_.StartKind = cnkPlain;
  form_.StartVarValue = 0;
  form_.SetMouseMode(kSysWinModeRubberLine, true);
}

void TSysWinConnDrawTool::StartAtBusChannel(std::string name, int32_t value) {
  auto* bus = dynamic_cast<TBus*>(form_.TargetBus);
  if (!form_.System || !bus) return;
  std::unique_ptr<TUndoOperation> record;
  if (value == 2) {
    name = form_.connEndMenu_.ChooseBusChannel(bus, value);
  } else if (value == 3) {
    name = form_.connEndMenu_.AddBusChannelForConn(bus, value, record);
  } else {
    name = form_.connEndMenu_.AskArrayElement(name, nullptr, bus, value == 0);
  }
  if (record) SysUndoHolder().Add(std::move(record));
  if (value == -1 || name.empty()) return;
  form_.HitBlock = nullptr;
  form_.HitConnection = bus;
  form_.DragStartX = form_.TargetX;
  form_.DragStartY = form_.TargetY;
  form_.StartVarName = name;
  form_.StartKind = cnkPlain;
  form_.StartVarValue = value;
  form_.RedrawAfterEdit();
  form_.SetMouseMode(kSysWinModeRubberLine, true);
}

void TSysWinConnDrawTool::M_StartBusClick() {
  if (!form_.System) return;
  const TPoint at = TSchemeEditCommands(form_.System).SchemePoint(form_.DownX, form_.DownY);
  form_.DragStartX = at.x;
  form_.DragStartY = at.y;
  form_.StartVarName.clear();
  form_.StartKind = cnkBus;
  form_.StartVarValue = 0;
  form_.HitBlock = nullptr;
  form_.HitConnection = nullptr;
  form_.HitOnName = false;
  form_.SetMouseMode(kSysWinModeRubberLine, true);
}

void TSysWinConnDrawTool::M_ContinueConnClick() {
  auto* plain = DrawnPlain(form_.HitConnection);
  if (!form_.System || !plain) return;
  if (form_.HitKind == chkSegment || form_.HitKind == chkMiddleHandle)
    InsertDrawingNodeAtDown(plain, form_.HitIndex);
  if (form_.HitIndex < 0 || form_.HitIndex >= plain->PointCount()) return;
  const TPoint p = plain->Points[size_t(form_.HitIndex)]->GetPosition(false);
  form_.DragStartX = p.x;
  form_.DragStartY = p.y;
  form_.SetMouseMode(kSysWinModeConnDraw, true);
}

// ------------------------------------------------------------ the rubber line

void TSysWinConnDrawTool::DrawRubberLine(int32_t shift, int32_t x, int32_t y) {
  if (!form_.System) return;
  const TPoint at = TSchemeEditCommands(form_.System).SchemePoint(x, y);
  QImage& screen = form_.View().Screen;
  const double zoom = form_.System->Zoom;
  const auto shown = [&](int32_t sx, int32_t sy) {
    return QPoint(int32_t(sx * zoom) - form_.View().ScrollX,
                  int32_t(sy * zoom) - form_.View().ScrollY);
  };
  const QRect visible(0, 0, screen.width(), screen.height());
  if (!screen.isNull() && !form_.OutlineOff)
    InvertConnRubberLine(screen, shown(form_.DragStartX, form_.DragStartY),
                         shown(form_.DragDeltaX, form_.DragDeltaY), form_.OrthoRubber, visible);
  form_.OrthoRubber = (shift & kConnDrawShiftBit) != 0;
  form_.DragDeltaX = at.x;
  form_.DragDeltaY = at.y;
  if (!screen.isNull())
    InvertConnRubberLine(screen, shown(form_.DragStartX, form_.DragStartY),
                         shown(form_.DragDeltaX, form_.DragDeltaY), form_.OrthoRubber, visible);
  form_.OutlineOff = false;
  form_.PaintBox1->update();
}

// ------------------------------------------------------------ clicks while drawing

void TSysWinConnDrawTool::ConnDrawingClick(int32_t button, int32_t shift, int32_t x, int32_t y) {
  if (button == kConnDrawRightButton) {
    form_.SetMouseMode(kSysWinModeIdle, true);
    form_.UpdateControls(true);
    form_.RedrawAfterEdit();
    return;
  }
  if (!form_.System) return;
  const bool drawing = form_.MouseMode == kSysWinModeConnDraw;
  if (drawing && !form_.HitConnection) {
    // The connection being drawn is gone (undone meanwhile): the drawing ends.
    form_.SetMouseMode(kSysWinModeIdle, true);
    form_.UpdateControls(true);
    return;
  }
  const TPoint at = TSchemeEditCommands(form_.System).SchemePoint(x, y);
  const int32_t px = int32_t(at.x * form_.System->Zoom), py = int32_t(at.y * form_.System->Zoom);
  const TSchemeHit hit = form_.EditingHitAt(px, py, false);
  if (!form_.ConnEndState) form_.ConnEndState = std::make_unique<TConnDescription>();
  auto* drawn = DrawnPlain(form_.HitConnection);
  const auto takeEndState = [&] {
    if (drawing && drawn) {
      drawn->GetEndState(*form_.ConnEndState, -1);
    } else {
      StartEndState(*form_.ConnEndState);
    }
  };
  const auto popVarMenu = [&] {
    form_.VarPopupMenu->popup(form_.viewport_.ScreenCoords(px, py));
    form_.DrawSelectionMarks();
    form_.System->DeselectAll();
    form_.SelectionFrame.SetEmpty();
    form_.UpdateControls(true);
  };
  if (!hit.Block && !hit.Connection) {
    AddDrawnPoint(at.x, at.y, nullptr, nullptr, std::string(), nullptr, -1);
  } else if (hit.Block && hit.Handle) {
    AddDrawnPoint(at.x, at.y, nullptr, nullptr, std::string(), nullptr, -1);
  } else if (hit.Block) {
    if (!drawing && form_.HitBlock && form_.HitBlock->NameUtf8() == hit.Block->NameUtf8()) {
      // A connection does not end on the block it starts from.
      form_.SetMouseMode(kSysWinModeIdle, true);
      form_.UpdateControls(true);
      form_.RedrawAfterEdit();
      return;
    }
    takeEndState();
    const int32_t kind = hit.Block->GetKind();
    if (form_.ConnEndState->Kind == cnkBus) {
      if (kind == bkBusPort) {
        AddDrawnPoint(at.x, at.y, hit.Block, nullptr, std::string(), nullptr, -1);
        TConnection* bus = form_.HitConnection;
        form_.MouseMode = kSysWinModeTransient;
        form_.SetMouseMode(kSysWinModeIdle, true);
        form_.DrawSelectionMarks();
        form_.System->DeselectAll();
        if (bus) bus->SetSelected(1);
        form_.UpdateSelectionFrame();
        form_.DrawSelectionMarks();
        form_.UpdateControls(true);
        form_.RedrawAfterEdit();
      } else if (kind == bkSubsystem) {
        form_.TargetBlock = hit.Block;
        form_.TargetBus = nullptr;
        form_.TargetX = at.x;
        form_.TargetY = at.y;
        form_.connEndMenu_.FillBusPortMenu(form_.VarPopupMenu, hit.Block, true);
        popVarMenu();
      } else {
        AddDrawnPoint(at.x, at.y, nullptr, nullptr, std::string(), nullptr, -1);
      }
    } else {
      form_.TargetBlock = hit.Block;
      form_.TargetBus = nullptr;
      form_.TargetX = at.x;
      form_.TargetY = at.y;
      form_.connEndMenu_.FillBlockVarMenu(form_.VarPopupMenu, hit.Block, *form_.ConnEndState);
      popVarMenu();
    }
  } else {
    takeEndState();
    TConnection* other = hit.Connection;
    if (other->GetKind() == cnkBus) {
      if (form_.ConnEndState->Kind == cnkBus) {
        if (drawing && other == form_.HitConnection) {
          AddDrawnPoint(at.x, at.y, nullptr, nullptr, std::string(), nullptr, -1);
        } else {
          JoinDrawnBuses(other, at.x, at.y);
        }
      } else {
        form_.TargetBus = other;
        form_.TargetBlock = nullptr;
        form_.TargetX = at.x;
        form_.TargetY = at.y;
        form_.connEndMenu_.FillBusChannelMenu(form_.VarPopupMenu, other, *form_.ConnEndState, true);
        popVarMenu();
      }
    } else if (form_.ConnEndState->Kind == cnkBus || (drawing && other == form_.HitConnection) ||
               form_.BranchConnectionsDisabled()) {
      AddDrawnPoint(at.x, at.y, nullptr, nullptr, std::string(), nullptr, -1);
    } else {
      JoinDrawnConnections(other, at.x, at.y);
    }
  }
  if ((shift & kSysWinShiftDouble) && form_.MouseMode != kSysWinModeIdle &&
      form_.MouseMode != kSysWinModeTransient) {
    TConnection* drawnNow = form_.MouseMode == kSysWinModeConnDraw ? form_.HitConnection : nullptr;
    // Idle again once the button is up: the double click itself must not
    // open the properties of the new connection.
    form_.ReturnMode = kSysWinModeIdle;
    form_.SetMouseMode(kSysWinModeTransient, true);
    form_.DrawSelectionMarks();
    form_.System->DeselectAll();
    if (drawnNow) drawnNow->SetSelected(1);
    form_.UpdateSelectionFrame();
    form_.DrawSelectionMarks();
    form_.UpdateControls(true);
    form_.RedrawAfterEdit();
  }
}

void TSysWinConnDrawTool::JoinDrawnConnections(TConnection* other, int32_t x, int32_t y) {
  form_.connEditTool_.JoinConnections(x, y, other);
}
void TSysWinConnDrawTool::JoinDrawnBuses(TConnection* bus, int32_t x, int32_t y) {
  form_.connEditTool_.JoinBuses(x, y, bus);
}

void TSysWinConnDrawTool::StartEndState(TConnDescription& state) {
  TConnDrawStart start;
  start.Block = form_.HitBlock;
  start.Bus = form_.HitBlock ? nullptr : form_.HitConnection;
  if (start.Bus && start.Bus->GetKind() != cnkBus) start.Bus = nullptr;
  start.VarName = form_.StartVarName;
  start.Value = form_.StartVarValue;
  start.Kind = form_.StartKind;
  ConnDrawStartEndState(start, state);
}

// ------------------------------------------------------------ adding a point

void TSysWinConnDrawTool::AddDrawnPoint(int32_t x, int32_t y, TBlock* hitBlock,
                                        TConnection* hitConnection, const std::string& varName,
                                        std::unique_ptr<TUndoOperation> pending, int32_t value) {
  if (!form_.System) return;
  const bool started = form_.MouseMode == kSysWinModeRubberLine;
  const bool undo = SysUndoHolder().Enabled();
  TBlock* startBlock = started ? form_.HitBlock : nullptr;
  // Something the user made before this step (a new port) keeps its own
  // undo step when this step adds nothing.
  const auto keepPending = [&] {
    if (pending && undo) SysUndoHolder().Add(std::move(pending));
    pending.reset();
  };
  if (started) {
    // A first click on the start point makes nothing: no connection of one
    // point that could never be hit.
    if (x == form_.DragStartX && y == form_.DragStartY) {
      keepPending();
      return;
    }
    if (form_.HitBlock && form_.HitBlock->GetKind() == bkSubsystem && form_.StartKind == cnkBus &&
        form_.StartVarValue == 3) {
      // A bus started at a new port of a subsystem: the port is made now,
      // in one undo step with the bus.
      std::unique_ptr<TUndoOperation> added;
      TBlock* port =
          form_.connEndMenu_.AddBusPortForConn(static_cast<TMacroBlock*>(form_.HitBlock), added);
      if (!port) {
        form_.SetMouseMode(kSysWinModeIdle, true);
        keepPending();
        return;
      }
      form_.StartVarName = port->NameUtf8();
      form_.StartVarValue = 5;
      if (added && pending)
        pending = std::make_unique<TUndoDoubleOperation>(std::move(pending), std::move(added));
      else if (added)
        pending = std::move(added);
    }
    TConnDrawStart start;
    start.Block = form_.HitBlock;
    start.Bus = form_.HitBlock ? nullptr : form_.HitConnection;
    start.At = TPoint{form_.DragStartX, form_.DragStartY};
    start.VarName = form_.StartVarName;
    start.Value = form_.StartVarValue;
    start.Kind = form_.StartKind;
    TPlainConnection* made = CreateDrawnConnection(form_.System, start);
    if (!made) {
      form_.SetMouseMode(kSysWinModeIdle, true);
      keepPending();
      return;
    }
    form_.HitBlock = nullptr;
    form_.HitConnection = made;
    form_.HitOnName = true;
    form_.HitIndex = 0;
    form_.HitKind = chkPoint;
    made->ApplyDefaultStyle();
    SettleNewConnClasses(made);
  }
  auto* connection = DrawnPlain(form_.HitConnection);
  if (!connection || form_.HitIndex < 0 || form_.HitIndex >= connection->PointCount()) {
    keepPending();
    return;
  }
  const TPoint last = connection->Points[size_t(form_.HitIndex)]->GetPosition(false);
  if (last.x == x && last.y == y) {
    keepPending();
    if (startBlock) startBlock->NotifyNewConnection(connection);
    return;
  }
  bool busPortEnd = false;
  std::unique_ptr<TConnPoint> point = MakeDrawnPoint(*connection, TPoint{x, y}, last, hitBlock,
                                                     hitConnection, varName, value, busPortEnd);
  if (!point) {
    keepPending();
    return;
  }
  std::unique_ptr<TUndoEditConnection> edit;
  if (!started && undo) {
    edit = std::make_unique<TUndoEditConnection>(form_.System, int32_t(connection->RuntimeId));
    edit->SaveBefore(connection);
  }
  form_.DragStartX = form_.DragDeltaX = x;
  form_.DragStartY = form_.DragDeltaY = y;
  form_.OutlineOff = true;
  form_.HitIndex = AppendDrawnPoint(*connection, form_.HitIndex, std::move(point));
  form_.HitKind = chkPoint;
  if (auto* bus = dynamic_cast<TBus*>(connection)) {
    bus->UpdateLinkedBusList(true);
    if (bus->LinkedBuses)
      for (TBus* other : bus->LinkedBuses->Buses)
        if (other != bus) {
          bus->MergeChannelsFrom(*other);
          break;
        }
    bus->FreeLinkedBusList();
  }
  form_.SetSchemeModified(ckConnectionEdited);
  if (startBlock) startBlock->NotifyNewConnection(connection);
  if (hitBlock) hitBlock->NotifyNewConnection(connection);
  std::unique_ptr<TUndoOperation> record;
  if (started) {
    if (undo) record = std::make_unique<TUndoAddConnection>(form_.System, connection);
    if (record && pending)
      record = std::make_unique<TUndoDoubleOperation>(std::move(pending), std::move(record));
    form_.SetMouseMode(kSysWinModeConnDraw, true);
  } else {
    connection->SendConnGeometry(1, form_.HitIndex, 0, -1);
    if (edit) {
      edit->SaveAfter(connection);
      record = std::move(edit);
      if (pending)
        record = std::make_unique<TUndoDoubleOperation>(std::move(pending), std::move(record));
    }
  }
  if (!undo) pending.reset();
  if (busPortEnd) {
    if (auto* bus = dynamic_cast<TBus*>(connection)) {
      bus->UpdateLinkedBusList(true);
      std::unique_ptr<TUndoOperationSet> set;
      if (bus->LinkedBuses && !bus->LinkedBuses->ChannelsInStep())
        set = UndoSetOfConnEdits(bus->LinkedBuses->SyncChannels(undo));
      bus->FreeLinkedBusList();
      if (set && record) {
        set->AddFirst(std::move(record));
        record = std::move(set);
      }
    }
  }
  if (record) SysUndoHolder().Add(std::move(record));
  UndoStoreHost().UpdateControls();
  // A plain connection that got a point changed alone; a join, a bus or a
  // bus port may have changed others.
  if (!hitConnection && !busPortEnd && connection->GetKind() == cnkPlain) {
    NoteConnectionChanged(connection);
    form_.RedrawAfterAnnouncedEdit();
  } else {
    form_.RedrawAfterEdit();
  }
}

// ------------------------------------------------------------ wiring

int32_t TSysWinConnDrawTool::MaxVarsInConnectionPopup() {
  return SchemeWindowHost().MaxVarsInConnectionPopup();
}

void TSysWinConnDrawTool::SettleNewConnClasses(TConnection* connection) {
  SettleNewObjectClasses(form_.System, nullptr, connection);
}

void TSysWinConnDrawTool::LinkConnDrawingCommands() {
  form_.VarPopupMenu = new TBreakColumnMenu(&form_);
  form_.VarPopupMenu->setObjectName(QStringLiteral("VarPopupMenu"));
  AddMenuTemplate(form_.VarPopupMenu, "M_VarTemplate");
  form_.StartConnMenu = new TBreakColumnMenu(&form_);
  form_.StartConnMenu->setObjectName(QStringLiteral("M_StartConnectionMenu"));
  AddMenuTemplate(form_.StartConnMenu, "M_VarTemplate1");
  if (QAction* start = form_.PopupItem("M_StartConnection")) {
    start->setMenu(form_.StartConnMenu);
    QObject::connect(form_.StartConnMenu, &QMenu::aboutToShow, &form_,
                     [this] { M_StartConnectionClick(); });
  }
  const auto link = [this](const char* name, auto command) {
    if (QAction* item = form_.PopupItem(name))
      QObject::connect(item, &QAction::triggered, &form_, command);
  };
  link("M_ContinueConn", [this] { M_ContinueConnClick(); });
  link("M_StartBus", [this] { M_StartBusClick(); });
  link("M_Variable", [this] { form_.connEndMenu_.M_VariableClick(); });
}

void TSysWinConnDrawTool::M_StartBus1Click() {
  form_.BusStartPending = true;
  form_.SetMouseMode(kSysWinModeBusStart, true);
}

void TSysWinConnDrawTool::UpdateBusStartCursor() {
  const bool own = form_.BusStartPending && !SchemeWindowHost().StdCursorsOnly();
  form_.PaintBox1->setCursor(own ? CustomCursor(kCrossCursor) : QCursor(Qt::ArrowCursor));
}

void TSysWinConnDrawTool::BusStartClick(int32_t, int32_t, int32_t x, int32_t y) {
  form_.DownX = x;
  form_.DownY = y;
  if (form_.BusStartPending) {
    form_.BusStartPending = false;
    M_StartBusClick();
  } else {
    form_.SetMouseMode(kSysWinModeIdle, true);
  }
}

bool TSysWinConnDrawTool::PrepareBusStart(int32_t kind) {
  if (!form_.System || !form_.HitBlock || form_.HitBlock->GetKind() != kind) return false;
  const TPoint at = TSchemeEditCommands(form_.System).SchemePoint(form_.DownX, form_.DownY);
  form_.TargetX = at.x;
  form_.TargetY = at.y;
  if (!form_.ConnEndState) form_.ConnEndState = std::make_unique<TConnDescription>();
  form_.ConnEndState->HasSource = 0;
  form_.ConnEndState->HasDestination = 0;
  delete form_.ConnEndState->Var;
  form_.ConnEndState->Var = nullptr;
  form_.TargetBlock = form_.HitBlock;
  form_.TargetBus = nullptr;
  return true;
}

void TSysWinConnDrawTool::M_PortTemplateClick(int32_t tag, const QString& caption) {
  if (!form_.System || tag == -1 || caption.isEmpty()) return;
  // 3: a new bus port is made in the subsystem when the bus goes on; 5: an
  // existing bus port block.
  StartBusAtTarget(caption.toStdString(), tag);
}

void TSysWinConnDrawTool::StartBusAtTarget(const std::string& name, int32_t value) {
  if (!form_.System || !form_.TargetBlock) return;
  const TERect frame = form_.TargetBlock->GetDrawRect(0, 0, 1.0, false, true, true);
  TPoint start = NearestPointOnRectBorder(TPoint{form_.TargetX, form_.TargetY}, frame);
  if ((form_.System->EditorFlags & efSnap) && form_.System->GridX > 0 && form_.System->GridY > 0) {
    start.x = RoundToMultiple(start.x, form_.System->GridX);
    start.y = RoundToMultiple(start.y, form_.System->GridY);
  }
  form_.DragStartX = start.x;
  form_.DragStartY = start.y;
  form_.StartVarName = name;
  form_.StartKind = cnkBus;
  form_.StartVarValue = value;
  form_.HitBlock = form_.TargetBlock;
  form_.HitConnection = nullptr;
  form_.HitOnName = false;
  form_.SetMouseMode(kSysWinModeRubberLine, true);
}
