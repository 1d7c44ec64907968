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
#include "editor/scheme_view.h"
#include "editor/scheme_window_host.h"
#include "editor/sys_undo_holder.h"
#include "editor/ui/sys_win_conn_draw_tool.h"
#include "editor/ui/sys_win_conn_edit_tool.h"
#include "editor/ui/sys_win_conn_end_menu.h"
#include "editor/ui/sys_win_input.h"
#include "editor/undo_connection_records.h"
#include "editor/undo_double_operation.h"
#include "editor/undo_operation_set.h"
#include "editor/undo_store_host.h"
#include "foundation/ui/custom_cursors.h"
#include "platform/ui/break_column_menu.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/new_object_classes.h"
#include "scheme/scheme_object_notices.h"
#include "variables/name_and_remark.h"
#include "variables/var.h"

namespace {

// Receives the window's mouse and key events while a connection is drawn. Press passes a click to
// the waiting bus start or to ConnDrawingClick, Move redraws the rubber line, and the Shift key
// switches its crosshair. The state of the drawing is in gesture_, shared by the starts, the menu
// choices and AddDrawnPoint, while host_ gives the picture, the modes and the menus, connEndMenu_
// fills menus and asks for names, and connEditTool_ inserts nodes and joins. A start leads to the
// rubber line mode, and the first added point to the drawing mode.
constexpr int32_t kConnDrawShiftBit = 1;
// A button number, not a bit of the shift mask, so it may share its value with the constant above.
constexpr int32_t kConnDrawRightButton = 1;
// The circle around the rubber line's far end, and how far the crosshair
// reaches beyond the visible area.
constexpr int32_t kRubberEndCircle = 7;
// The arms end outside the picture: for a height of 600 the vertical ones run from y = -25 to y =
// 624.
constexpr int32_t kRubberCrossBeyond = 25;

// Inverts the rubber line from `from` to `to` (window pixels of the shown
// picture): the line, a circle around the far end and, with `crosshair`,
// a horizontal and a vertical line through the far end across `visible`.
void InvertConnRubberLine(QImage& screen, QPoint from, QPoint to, bool crosshair,
                          const QRect& visible) {
  // Works by inversion: the same call made twice leaves the picture unchanged, so no copy of the
  // background is needed to take the line away.
  QPainter canvas(&screen);
  // Smoothed edges would not be whole inverted pixels, and the second pass could not be relied on
  // to remove them.
  canvas.setRenderHint(QPainter::Antialiasing, false);
  canvas.setCompositionMode(QPainter::RasterOp_NotDestination);
  canvas.setPen(QPen(Qt::black, 0));
  canvas.setBrush(Qt::NoBrush);
  canvas.drawLine(from, to);
  // Integer division: 7 / 2 = 3, so the circle's box starts 3 pixels left of and above the far
  // end.
  const int32_t r = kRubberEndCircle / 2;
  canvas.drawEllipse(QRect(to.x() - r, to.y() - r, kRubberEndCircle, kRubberEndCircle));
  if (crosshair) {
    const QRect wide = visible.adjusted(-kRubberCrossBeyond, -kRubberCrossBeyond,
                                        kRubberCrossBeyond, kRubberCrossBeyond);
    // Each arm stops r + 1 = 4 pixels from the far end, which keeps the middle of the circle clear
    // of them.
    canvas.drawLine(QPoint(wide.left(), to.y()), QPoint(to.x() - r - 1, to.y()));
    canvas.drawLine(QPoint(to.x() + r + 1, to.y()), QPoint(wide.right(), to.y()));
    canvas.drawLine(QPoint(to.x(), wide.top()), QPoint(to.x(), to.y() - r - 1));
    canvas.drawLine(QPoint(to.x(), to.y() + r + 1), QPoint(to.x(), wide.bottom()));
  }
}

// The end state of a start not yet chosen: no source, no destination, no
// variable; the kind stays.
void ClearPendingEndState(TConnDescription& state) {
  // gesture_.ConnEndState lives on between starts and owns its variable. The old one is deleted
  // and the pointer set to null, so neither a later clear nor a later fill meets a dangling
  // pointer.
  state.HasSource = 0;
  state.HasDestination = 0;
  delete state.Var;
  state.Var = nullptr;
}

// The cast also accepts null, so a hit without a connection can be passed in directly.
TPlainConnection* DrawnPlain(TConnection* connection) {
  return dynamic_cast<TPlainConnection*>(connection);
}

}  // namespace

// ------------------------------------------------------------ the mode's events

void TSysWinConnDrawTool::Press(int32_t mode, int32_t button, int32_t shift, int32_t x, int32_t y) {
  // The bus start is served before the test for an editable scheme; clicks of the drawing itself
  // are ignored when the scheme cannot be edited.
  if (mode == kSysWinModeBusStart) {
    BusStartClick(button, shift, x, y);
  } else if (host_.IsEditable()) {
    ConnDrawingClick(button, shift, x, y);
  }
}

TSysWinTool::TMoveEnd TSysWinConnDrawTool::Move(int32_t mode, int32_t shift, int32_t x, int32_t y) {
  // While a bus start is awaited there is no start point yet, so no line is drawn and no offset
  // shown.
  if (mode == kSysWinModeBusStart) return TMoveEnd::Done;
  DrawRubberLine(shift, x, y);
  // The status line tells how far the line reaches from its last point,
  // in scheme units.
  host_.ShowDragOffsetText(QStringLiteral("dX: %1, dY: %2")
                               .arg(gesture_.DragDeltaX - gesture_.DragStartX)
                               .arg(gesture_.DragDeltaY - gesture_.DragStartY));
  return TMoveEnd::Done;
}

bool TSysWinConnDrawTool::Release(int32_t mode, int32_t, int32_t, int32_t, int32_t) {
  // The drawing goes on from click to click.
  return mode == kSysWinModeBusStart;
}

// A key event brings no mouse position, so the line is redrawn to DownX and DownY. The
// orthoRubber_ test stops the repeats of a held key from redrawing, provided `shift` already has
// the Shift bit set for this event.
void TSysWinConnDrawTool::KeyDown(int32_t mode, int key, int32_t shift) {
  // Shift makes the rubber line keep to the axes while it is held.
  if (key == Qt::Key_Shift && mode != kSysWinModeBusStart && !orthoRubber_)
    DrawRubberLine(shift, gesture_.DownX, gesture_.DownY);
}

// Expects a mask without the Shift bit; DrawRubberLine takes the crosshair away by reading that
// mask, not the key.
void TSysWinConnDrawTool::KeyUp(int32_t mode, int key, int32_t shift) {
  if (key == Qt::Key_Shift && mode != kSysWinModeBusStart)
    DrawRubberLine(shift, gesture_.DownX, gesture_.DownY);
}

// ------------------------------------------------------------ starts

void TSysWinConnDrawTool::StartConnAtObject(int32_t x, int32_t y) {
  // Decides by the object hit how much is still to be asked. A bus port is a complete start and
  // leads to the rubber line; other blocks and buses open a menu whose choice ends in
  // M_VarTemplate1Click; a plain connection goes directly to the drawing mode.
  if (!System()) return;
  const TSchemeHit hit = host_.EditingHitAt(x, y, false);
  const TPoint at = TSchemeEditCommands(System()).SchemePoint(x, y);
  if (!gesture_.ConnEndState) gesture_.ConnEndState = std::make_unique<TConnDescription>();
  if (hit.Block) {
    gesture_.ReturnMode = kSysWinModeIdle;
    host_.SetMouseMode(kSysWinModeTransient, true);
    gesture_.HitBlock = hit.Block;
    gesture_.HitConnection = nullptr;
    gesture_.HitOnName = hit.Handle;
    if (hit.Block->GetKind() == bkBusPort) {
      // The exact border point under the mouse, at any zoom.
      const double zoom = System()->Zoom > 0 ? System()->Zoom : 1.0;
      // Truncated division of the mouse position: at zoom 1.5 an x of 100 becomes 66.
      // ConnDrawBorderPoint then moves the point to the border of the port.
      const TPoint exact{int32_t(x / zoom), int32_t(y / zoom)};
      const TPoint start = ConnDrawBorderPoint(hit.Block, exact);
      gesture_.DragStartX = start.x;
      gesture_.DragStartY = start.y;
      gesture_.StartVarName.clear();
      gesture_.StartKind = cnkBus;
      // 5 stands for an existing bus port block, as in M_PortTemplateClick. The name stays empty
      // because HitBlock is the port itself.
      gesture_.StartVarValue = 5;
      host_.SetMouseMode(kSysWinModeRubberLine, true);
      return;
    }
    // Kept for the choice, which comes after this method has returned. One of TargetBlock and
    // TargetBus is set and the other cleared, and M_VarTemplate1Click branches on that.
    gesture_.TargetBlock = hit.Block;
    gesture_.TargetBus = nullptr;
    gesture_.TargetX = at.x;
    gesture_.TargetY = at.y;
    ClearPendingEndState(*gesture_.ConnEndState);
    connEndMenu_.FillBlockVarMenu(host_.EndVarMenu(), hit.Block, *gesture_.ConnEndState);
    host_.EndVarMenu()->popup(host_.ScreenPointOf(int32_t(at.x * System()->Zoom),
                                                           int32_t(at.y * System()->Zoom)));
    return;
  }
  auto* plain = DrawnPlain(hit.Connection);
  if (!plain) return;
  if (plain->GetKind() != cnkBus) {
    gesture_.HitBlock = nullptr;
    gesture_.HitConnection = plain;
    gesture_.HitOnName = hit.Handle;
    TSchemeHitInfo info;
    // The first hit test gave the connection; its point, segment or handle is found by this one.
    HitTestConnection(*plain, info, TPoint{x, y}, 0, 0, System()->Zoom, false, false);
    gesture_.HitKind = info.Kind;
    gesture_.HitIndex = info.Index;
    if (gesture_.HitKind == chkSegment || gesture_.HitKind == chkMiddleHandle) {
      // Branching from the middle of a line needs a point there. The call also moves HitIndex to
      // that new point, so the index is read again below.
      InsertDrawingNodeAtDown(plain, gesture_.HitIndex);
    } else if (gesture_.HitKind != chkPoint && gesture_.HitKind != chkPointLabel) {
      // A curve handle or the label: the drawing goes on from the nearest
      // end of the connection's first point.
      gesture_.HitIndex = 0;
      gesture_.HitKind = chkPoint;
    }
    // Guards the access to Points below, also when the connection has no points at all.
    if (gesture_.HitIndex < 0 || gesture_.HitIndex >= plain->PointCount()) return;
    const TPoint p = plain->Points[size_t(gesture_.HitIndex)]->GetPosition(false);
    gesture_.DragStartX = p.x;
    gesture_.DragStartY = p.y;
    host_.SetMouseMode(kSysWinModeConnDraw, true);
    return;
  }
  gesture_.ReturnMode = kSysWinModeIdle;
  host_.SetMouseMode(kSysWinModeTransient, true);
  gesture_.TargetBlock = nullptr;
  // Setting the bus sends the later choice to StartAtBusChannel. The last argument of the fill
  // below is false for a start; ConnDrawingClick passes true for an end.
  gesture_.TargetBus = plain;
  gesture_.TargetX = at.x;
  gesture_.TargetY = at.y;
  ClearPendingEndState(*gesture_.ConnEndState);
  gesture_.HitBlock = nullptr;
  gesture_.HitConnection = plain;
  gesture_.HitOnName = hit.Handle;
  connEndMenu_.FillBusChannelMenu(host_.EndVarMenu(), plain, *gesture_.ConnEndState, false);
  host_.EndVarMenu()->popup(host_.ScreenPointOf(int32_t(at.x * System()->Zoom),
                                                         int32_t(at.y * System()->Zoom)));
}

// Compares the point count before and after to learn whether a node was really made, and takes it
// to be the last in Points: growing from 2 to 3 points gives index 2. HitIndex carries the segment
// into AddNodeAtDown and the new point's index out to the callers.
void TSysWinConnDrawTool::InsertDrawingNodeAtDown(TPlainConnection* connection, int32_t segment) {
  const int32_t before = connection->PointCount();
  gesture_.HitIndex = segment;
  connEditTool_.AddNodeAtDown(false);
  if (connection->PointCount() == before) return;
  gesture_.HitKind = chkPoint;
  gesture_.HitIndex = connection->PointCount() - 1;
  gesture_.HitOnName = true;
}

// Fills the start submenu just before it shows, for the block or bus in gesture_. The end state is
// cleared first, so a variable from an earlier start does not influence the entries.
void TSysWinConnDrawTool::M_StartConnectionClick() {
  if (!System()) return;
  const TPoint at = TSchemeEditCommands(System()).SchemePoint(gesture_.DownX, gesture_.DownY);
  gesture_.TargetX = at.x;
  gesture_.TargetY = at.y;
  if (!gesture_.ConnEndState) gesture_.ConnEndState = std::make_unique<TConnDescription>();
  ClearPendingEndState(*gesture_.ConnEndState);
  if (gesture_.HitBlock) {
    gesture_.TargetBlock = gesture_.HitBlock;
    gesture_.TargetBus = nullptr;
    connEndMenu_.FillBlockVarMenu(host_.StartEndMenu(), gesture_.HitBlock, *gesture_.ConnEndState);
  } else if (gesture_.HitConnection && gesture_.HitConnection->GetKind() == cnkBus) {
    gesture_.TargetBlock = nullptr;
    gesture_.TargetBus = gesture_.HitConnection;
    connEndMenu_.FillBusChannelMenu(host_.StartEndMenu(), gesture_.HitConnection,
                                          *gesture_.ConnEndState, false);
  }
}

// Turns a menu entry into a start. Tags 102 and 103 carry the real name in `key` and the real
// value in `entryValue`; for the other tags the name is cut from the caption. A bus goes on to
// StartAtBusChannel. For a block, 2 opens the chooser and 100 or 101 makes a port. The rubber line
// begins only with a name that is not empty and a value other than -1.
void TSysWinConnDrawTool::M_VarTemplate1Click(int32_t tag, const std::string& caption,
                                              const std::string& key, int32_t entryValue) {
  if (!System()) return;
  std::string name, remark;
  int32_t value = tag;
  SplitNameAndRem(caption, name, remark);
  if (tag == 102 || tag == 103) {
    name = key;
    value = entryValue;
  }
  // Tested before the block, so whoever sets TargetBlock has to clear TargetBus.
  if (gesture_.TargetBus) {
    StartAtBusChannel(name, value);
    return;
  }
  if (!gesture_.TargetBlock) return;
  if (value == 2) {
    name = connEndMenu_.ChooseBlockVariable(gesture_.TargetBlock, value);
  } else if (value == 100 || value == 101) {
    name = connEndMenu_.AddPortForConn(value == 100, true);
    value = value == 100 ? 0 : 1;
  } else {
    name = connEndMenu_.AskArrayElement(name, gesture_.TargetBlock, nullptr, false);
  }
  if (value == -1 || name.empty()) return;
  // From the variable's port where the block's picture shows one (exactly
  // there, not snapped), else from the border point nearest to the click.
  TPoint snapped{};
  if (!ConnDrawPortPoint(gesture_.TargetBlock, name, &snapped)) {
    const TPoint start =
        ConnDrawBorderPoint(gesture_.TargetBlock, TPoint{gesture_.TargetX, gesture_.TargetY});
    // The border point is in scheme units and SchemePoint takes picture pixels, hence the zoom: 30
    // at zoom 1.5 is passed as 45.
    snapped = TSchemeEditCommands(System()).SchemePoint(int32_t(start.x * System()->Zoom),
                                                     int32_t(start.y * System()->Zoom));
  }
  // The target becomes the start: the click that follows reads HitBlock, and uses it to refuse an
  // end on the same block.
  gesture_.HitBlock = gesture_.TargetBlock;
  gesture_.HitConnection = nullptr;
  gesture_.DragStartX = snapped.x;
  gesture_.DragStartY = snapped.y;
  gesture_.StartVarName = name;
  gesture_.StartKind = cnkPlain;
  gesture_.StartVarValue = 0;
  host_.SetMouseMode(kSysWinModeRubberLine, true);
}

// Gets the channel name in one of three ways and starts a plain connection there. `value` is
// changed along the way: the chooser can turn it into cemAddNew, which asks for a new channel
// next, and -1 means that the user gave up.
void TSysWinConnDrawTool::StartAtBusChannel(std::string name, int32_t value) {
  auto* bus = dynamic_cast<TBus*>(gesture_.TargetBus);
  if (!System() || !bus) return;
  std::unique_ptr<TUndoOperation> record;
  if (value == cemChooser) {
    name = connEndMenu_.ChooseBusChannel(bus, value);
    // "Новый..." in the chooser asks for a new channel.
    if (value == cemAddNew) name = connEndMenu_.AddBusChannelForConn(bus, value, record);
  } else if (value == cemAddNew) {
    name = connEndMenu_.AddBusChannelForConn(bus, value, record);
  } else {
    name = connEndMenu_.AskArrayElement(name, nullptr, bus, value == 0);
  }
  // Comes before the return on a cancelled choice: a channel already added keeps its undo step
  // even when no connection is started from it.
  if (record) SysUndoHolder().Add(std::move(record));
  if (value == -1 || name.empty()) return;
  gesture_.HitBlock = nullptr;
  gesture_.HitConnection = bus;
  gesture_.DragStartX = gesture_.TargetX;
  gesture_.DragStartY = gesture_.TargetY;
  gesture_.StartVarName = name;
  gesture_.StartKind = cnkPlain;
  gesture_.StartVarValue = value;
  host_.RedrawAfterEdit();
  host_.SetMouseMode(kSysWinModeRubberLine, true);
}

// Reached from the context menu and from BusStartClick; both depend on DownX and DownY holding the
// press. Clearing the block and the connection makes the start a free point.
void TSysWinConnDrawTool::M_StartBusClick() {
  if (!System()) return;
  const TPoint at = TSchemeEditCommands(System()).SchemePoint(gesture_.DownX, gesture_.DownY);
  gesture_.DragStartX = at.x;
  gesture_.DragStartY = at.y;
  gesture_.StartVarName.clear();
  gesture_.StartKind = cnkBus;
  gesture_.StartVarValue = 0;
  gesture_.HitBlock = nullptr;
  gesture_.HitConnection = nullptr;
  gesture_.HitOnName = false;
  host_.SetMouseMode(kSysWinModeRubberLine, true);
}

// Goes on from the part of the connection hit by the press before the menu. On a segment or middle
// handle a node is inserted first, and HitIndex then points to it.
void TSysWinConnDrawTool::M_ContinueConnClick() {
  auto* plain = DrawnPlain(gesture_.HitConnection);
  if (!System() || !plain) return;
  if (gesture_.HitKind == chkSegment || gesture_.HitKind == chkMiddleHandle)
    InsertDrawingNodeAtDown(plain, gesture_.HitIndex);
  if (gesture_.HitIndex < 0 || gesture_.HitIndex >= plain->PointCount()) return;
  const TPoint p = plain->Points[size_t(gesture_.HitIndex)]->GetPosition(false);
  gesture_.DragStartX = p.x;
  gesture_.DragStartY = p.y;
  host_.SetMouseMode(kSysWinModeConnDraw, true);
}

// ------------------------------------------------------------ the rubber line

void TSysWinConnDrawTool::DrawRubberLine(int32_t shift, int32_t x, int32_t y) {
  // Erases by repeating the previous inversion, then inverts at the new place. Between two calls
  // the start, the zoom, the scroll and the picture must stay the same, or OutlineOff must be set,
  // as AddDrawnPoint does; otherwise the first pass would leave a stray line.
  if (!System()) return;
  const TPoint at = TSchemeEditCommands(System()).SchemePoint(x, y);
  QImage& screen = host_.View().Screen;
  const double zoom = System()->Zoom;
  const auto shown = [&](int32_t sx, int32_t sy) {
    return QPoint(int32_t(sx * zoom) - host_.View().ScrollX,
                  int32_t(sy * zoom) - host_.View().ScrollY);
  };
  const QRect visible(0, 0, screen.width(), screen.height());
  if (!screen.isNull() && !gesture_.OutlineOff)
    InvertConnRubberLine(screen, shown(gesture_.DragStartX, gesture_.DragStartY),
                         shown(gesture_.DragDeltaX, gesture_.DragDeltaY), orthoRubber_, visible);
  // Updated between the passes, since the old line must be erased with the crosshair state it was
  // drawn with. The flag governs the crosshair alone; the far end follows the mouse in both cases.
  orthoRubber_ = (shift & kConnDrawShiftBit) != 0;
  gesture_.DragDeltaX = at.x;
  gesture_.DragDeltaY = at.y;
  if (!screen.isNull())
    InvertConnRubberLine(screen, shown(gesture_.DragStartX, gesture_.DragStartY),
                         shown(gesture_.DragDeltaX, gesture_.DragDeltaY), orthoRubber_, visible);
  // A line is in the picture now, so the next call has to erase it.
  gesture_.OutlineOff = false;
  host_.UpdatePaintBox();
}

// ------------------------------------------------------------ clicks while drawing

void TSysWinConnDrawTool::ConnDrawingClick(int32_t button, int32_t shift, int32_t x, int32_t y) {
  // Leaves the drawing without removing anything: points already added stay, each click with its
  // own undo step.
  if (button == kConnDrawRightButton) {
    host_.SetMouseMode(kSysWinModeIdle, true);
    host_.UpdateControls(true);
    host_.RedrawAfterEdit();
    return;
  }
  // A click is first made into a scheme point, then the object there decides. It can add a bend,
  // tie the end to a port, open a menu for a variable, channel or port, or join another
  // connection. Which of these applies depends on whether a bus or a plain connection is being
  // drawn.
  if (!System()) return;
  const bool drawing = gesture_.MouseMode == kSysWinModeConnDraw;
  if (drawing && !gesture_.HitConnection) {
    // The connection being drawn is gone (undone meanwhile): the drawing ends.
    host_.SetMouseMode(kSysWinModeIdle, true);
    host_.UpdateControls(true);
    return;
  }
  const TPoint at = TSchemeEditCommands(System()).SchemePoint(x, y);
  // Back from the scheme point to pixels, so that the object is looked for where the new point
  // would lie and not where the mouse is.
  const int32_t px = int32_t(at.x * System()->Zoom), py = int32_t(at.y * System()->Zoom);
  const TSchemeHit hit = host_.EditingHitAt(px, py, false);
  if (!gesture_.ConnEndState) gesture_.ConnEndState = std::make_unique<TConnDescription>();
  auto* drawn = DrawnPlain(gesture_.HitConnection);
  const auto takeEndState = [&] {
    if (drawing && drawn) {
      // After the first point the connection itself knows what its end may be tied to; before it,
      // the start fields are the sole source.
      drawn->GetEndState(*gesture_.ConnEndState, -1);
    } else {
      StartEndState(*gesture_.ConnEndState);
    }
  };
  const auto popVarMenu = [&] {
    // Returns at once, so the selection is cleared while the menu is open; the choice arrives in a
    // later call.
    host_.EndVarMenu()->popup(host_.ScreenPointOf(px, py));
    host_.DrawSelectionMarks();
    System()->DeselectAll();
    gesture_.SelectionFrame.SetEmpty();
    host_.UpdateControls(true);
  };
  if (!hit.Block && !hit.Connection) {
    AddDrawnPoint(at.x, at.y, nullptr, nullptr, std::string(), nullptr, -1);
  } else if (hit.Block && hit.Handle) {
    AddDrawnPoint(at.x, at.y, nullptr, nullptr, std::string(), nullptr, -1);
  } else if (hit.Block) {
    if (!drawing && gesture_.HitBlock && gesture_.HitBlock->NameUtf8() == hit.Block->NameUtf8()) {
      // A connection does not end on the block it starts from.
      host_.SetMouseMode(kSysWinModeIdle, true);
      host_.UpdateControls(true);
      host_.RedrawAfterEdit();
      return;
    }
    takeEndState();
    const int32_t kind = hit.Block->GetKind();
    if (gesture_.ConnEndState->Kind == cnkBus) {
      if (kind == bkBusPort) {
        AddDrawnPoint(at.x, at.y, hit.Block, nullptr, std::string(), nullptr, -1);
        // Fetched after the point is added: on a first click HitConnection held no new bus before
        // that.
        TConnection* bus = gesture_.HitConnection;
        // Set without SetMouseMode, so the change to idle below is seen as one from the transient
        // mode.
        gesture_.MouseMode = kSysWinModeTransient;
        host_.SetMouseMode(kSysWinModeIdle, true);
        host_.DrawSelectionMarks();
        System()->DeselectAll();
        if (bus) bus->SetSelected(1);
        host_.UpdateSelectionFrame();
        host_.DrawSelectionMarks();
        host_.UpdateControls(true);
        host_.RedrawAfterEdit();
      } else if (kind == bkSubsystem) {
        gesture_.TargetBlock = hit.Block;
        gesture_.TargetBus = nullptr;
        gesture_.TargetX = at.x;
        gesture_.TargetY = at.y;
        // The bus has to end at one of the subsystem's bus ports, and the menu asks which.
        connEndMenu_.FillBusPortMenu(host_.EndVarMenu(), hit.Block, true);
        popVarMenu();
      } else {
        // Other blocks have no place for a bus end, so the click counts as a bend.
        AddDrawnPoint(at.x, at.y, nullptr, nullptr, std::string(), nullptr, -1);
      }
    } else {
      gesture_.TargetBlock = hit.Block;
      gesture_.TargetBus = nullptr;
      gesture_.TargetX = at.x;
      gesture_.TargetY = at.y;
      connEndMenu_.FillBlockVarMenu(host_.EndVarMenu(), hit.Block, *gesture_.ConnEndState);
      popVarMenu();
    }
  } else {
    takeEndState();
    TConnection* other = hit.Connection;
    if (other->GetKind() == cnkBus) {
      if (gesture_.ConnEndState->Kind == cnkBus) {
        if (drawing && other == gesture_.HitConnection) {
          // A bus crossing itself gets a bend; joining it to itself would make no sense.
          AddDrawnPoint(at.x, at.y, nullptr, nullptr, std::string(), nullptr, -1);
        } else {
          JoinDrawnBuses(other, at.x, at.y);
        }
      } else {
        // A plain connection meeting a bus needs a channel, so the bus is kept as the target until
        // one is chosen.
        gesture_.TargetBus = other;
        gesture_.TargetBlock = nullptr;
        gesture_.TargetX = at.x;
        gesture_.TargetY = at.y;
        connEndMenu_.FillBusChannelMenu(host_.EndVarMenu(), other, *gesture_.ConnEndState, true);
        popVarMenu();
      }
    } else if (gesture_.ConnEndState->Kind == cnkBus || (drawing && other == gesture_.HitConnection) ||
               host_.BranchConnectionsDisabled()) {
      // Bends where no join is wanted: a bus over a plain connection, a connection over itself, or
      // branching switched off in the window.
      AddDrawnPoint(at.x, at.y, nullptr, nullptr, std::string(), nullptr, -1);
    } else {
      JoinDrawnConnections(other, at.x, at.y);
    }
  }
  // The click was handled above first, so a double click adds its point and then ends the drawing.
  // In idle or transient mode a case above has already finished or is waiting for a menu.
  if ((shift & kSysWinShiftDouble) && gesture_.MouseMode != kSysWinModeIdle &&
      gesture_.MouseMode != kSysWinModeTransient) {
    TConnection* drawnNow =
        gesture_.MouseMode == kSysWinModeConnDraw ? gesture_.HitConnection : nullptr;
    // Idle again once the button is up: the double click itself must not
    // open the properties of the new connection.
    gesture_.ReturnMode = kSysWinModeIdle;
    host_.SetMouseMode(kSysWinModeTransient, true);
    host_.DrawSelectionMarks();
    System()->DeselectAll();
    if (drawnNow) drawnNow->SetSelected(1);
    host_.UpdateSelectionFrame();
    host_.DrawSelectionMarks();
    host_.UpdateControls(true);
    host_.RedrawAfterEdit();
  }
}

void TSysWinConnDrawTool::JoinDrawnConnections(TConnection* other, int32_t x, int32_t y) {
  connEditTool_.JoinConnections(x, y, other);
}
void TSysWinConnDrawTool::JoinDrawnBuses(TConnection* bus, int32_t x, int32_t y) {
  connEditTool_.JoinBuses(x, y, bus);
}

// Collects the start for a connection that does not exist yet. The kind of HitConnection is
// checked because it may be a plain one, which has no channel to start from.
void TSysWinConnDrawTool::StartEndState(TConnDescription& state) {
  TConnDrawStart start;
  start.Block = gesture_.HitBlock;
  start.Bus = gesture_.HitBlock ? nullptr : gesture_.HitConnection;
  if (start.Bus && start.Bus->GetKind() != cnkBus) start.Bus = nullptr;
  start.VarName = gesture_.StartVarName;
  start.Value = gesture_.StartVarValue;
  start.Kind = gesture_.StartKind;
  ConnDrawStartEndState(start, state);
}

// ------------------------------------------------------------ adding a point

void TSysWinConnDrawTool::AddDrawnPoint(int32_t x, int32_t y, TBlock* hitBlock,
                                        TConnection* hitConnection, const std::string& varName,
                                        std::unique_ptr<TUndoOperation> pending, int32_t value) {
  // The one place where points are added. The first click creates the connection from the start
  // fields and appends the second point; later clicks append after HitIndex. Takes over `pending`,
  // an undo record for something made for this point, and joins it to this step's record so that a
  // single undo takes back both. The start block is copied before HitBlock is cleared, because it
  // is notified at the end.
  if (!System()) return;
  const bool started = gesture_.MouseMode == kSysWinModeRubberLine;
  const bool undo = SysUndoHolder().Enabled();
  TBlock* startBlock = started ? gesture_.HitBlock : nullptr;
  // Something the user made before this step (a new port) keeps its own
  // undo step when this step adds nothing.
  const auto keepPending = [&] {
    // With undo off the record is simply destroyed.
    if (pending && undo) SysUndoHolder().Add(std::move(pending));
    pending.reset();
  };
  if (started) {
    // A first click on the start point makes nothing: no connection of one
    // point that could never be hit.
    if (x == gesture_.DragStartX && y == gesture_.DragStartY) {
      keepPending();
      return;
    }
    if (gesture_.HitBlock && gesture_.HitBlock->GetKind() == bkSubsystem &&
        gesture_.StartKind == cnkBus &&
        gesture_.StartVarValue == 3) {
      // A bus started at a new port of a subsystem: the port is made now,
      // in one undo step with the bus.
      std::unique_ptr<TUndoOperation> added;
      // The port is made as late as this, so a bus start that is given up before its first click
      // leaves no unused port. The cast is covered by the kind check above.
      TBlock* port =
          connEndMenu_.AddBusPortForConn(static_cast<TMacroBlock*>(gesture_.HitBlock), added);
      if (!port) {
        host_.SetMouseMode(kSysWinModeIdle, true);
        keepPending();
        return;
      }
      // The new port's name and the value 5 replace the request for a new port, so
      // CreateDrawnConnection gets an existing one.
      gesture_.StartVarName = port->NameUtf8();
      gesture_.StartVarValue = 5;
      if (added && pending)
        pending = std::make_unique<TUndoDoubleOperation>(std::move(pending), std::move(added));
      else if (added)
        pending = std::move(added);
    }
    TConnDrawStart start;
    start.Block = gesture_.HitBlock;
    start.Bus = gesture_.HitBlock ? nullptr : gesture_.HitConnection;
    start.At = TPoint{gesture_.DragStartX, gesture_.DragStartY};
    start.VarName = gesture_.StartVarName;
    start.Value = gesture_.StartVarValue;
    start.Kind = gesture_.StartKind;
    TPlainConnection* made = CreateDrawnConnection(System(), start);
    if (!made) {
      // Nothing was created, so the drawing ends; a port made above keeps its undo step through
      // keepPending.
      host_.SetMouseMode(kSysWinModeIdle, true);
      keepPending();
      return;
    }
    // Prepares the shared path below: the new connection is the one hit, at its first point, index
    // 0.
    gesture_.HitBlock = nullptr;
    gesture_.HitConnection = made;
    gesture_.HitOnName = true;
    gesture_.HitIndex = 0;
    gesture_.HitKind = chkPoint;
    made->ApplyDefaultStyle();
    SettleNewConnClasses(made);
  }
  auto* connection = DrawnPlain(gesture_.HitConnection);
  if (!connection || gesture_.HitIndex < 0 || gesture_.HitIndex >= connection->PointCount()) {
    keepPending();
    return;
  }
  const TPoint last = connection->Points[size_t(gesture_.HitIndex)]->GetPosition(false);
  // A point on top of the last one would give a segment of no length.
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
    // Taken before the point is appended, and matched by SaveAfter below. The connection is
    // identified by its RuntimeId.
    edit = std::make_unique<TUndoEditConnection>(System(), int32_t(connection->RuntimeId));
    edit->SaveBefore(connection);
  }
  // Moves the start of the rubber line to the new point. The line in the picture no longer fits
  // these values, so OutlineOff stops the next move from trying to erase it.
  gesture_.DragStartX = gesture_.DragDeltaX = x;
  gesture_.DragStartY = gesture_.DragDeltaY = y;
  gesture_.OutlineOff = true;
  gesture_.HitIndex = AppendDrawnPoint(*connection, gesture_.HitIndex, std::move(point));
  gesture_.HitKind = chkPoint;
  if (auto* bus = dynamic_cast<TBus*>(connection)) {
    bus->UpdateLinkedBusList(true);
    if (bus->LinkedBuses)
      for (TBus* other : bus->LinkedBuses->Buses)
        if (other != bus) {
          // Takes over channels from one other linked bus, the first in the list. The list is
          // freed right after, as it serves this step alone.
          bus->MergeChannelsFrom(*other);
          break;
        }
    bus->FreeLinkedBusList();
  }
  host_.SetSchemeModified(ckConnectionEdited);
  if (startBlock) startBlock->NotifyNewConnection(connection);
  if (hitBlock) hitBlock->NotifyNewConnection(connection);
  std::unique_ptr<TUndoOperation> record;
  if (started) {
    // Created after the second point is in place, so one undo removes the connection with both
    // points.
    if (undo) record = std::make_unique<TUndoAddConnection>(System(), connection);
    if (record && pending)
      record = std::make_unique<TUndoDoubleOperation>(std::move(pending), std::move(record));
    host_.SetMouseMode(kSysWinModeConnDraw, true);
  } else {
    connection->SendConnGeometry(1, gesture_.HitIndex, 0, -1);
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
      // The list is rebuilt, as the port just tied can bring in further buses. When their channels
      // are out of step, SyncChannels edits them, and the point's own record is placed first in
      // the same set.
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
    // Announced before the redraw, which in this branch relies on the change having been
    // announced.
    NoteConnectionChanged(connection);
    host_.RedrawAfterAnnouncedEdit();
  } else {
    host_.RedrawAfterEdit();
  }
}

// ------------------------------------------------------------ wiring

int32_t TSysWinConnDrawTool::MaxVarsInConnectionPopup() {
  return SchemeWindowHost().MaxVarsInConnectionPopup();
}

// Passes null in the block's place, because a connection is all that was created.
void TSysWinConnDrawTool::SettleNewConnClasses(TConnection* connection) {
  SettleNewObjectClasses(System(), nullptr, connection);
}

// Creates the two menus, gives each its entry template and hands them to the host before anything
// asks the host for them. The lambdas capture this tool while the connections are bound to the
// owner widget, so the tool must exist as long as the menu items can be triggered. Items that are
// not found are skipped.
void TSysWinConnDrawTool::LinkConnDrawingCommands() {
  QMenu* endVarMenu = new TBreakColumnMenu(host_.OwnerWidget());
  endVarMenu->setObjectName(QStringLiteral("VarPopupMenu"));
  AddMenuTemplate(endVarMenu, "M_VarTemplate");
  QMenu* startEndMenu = new TBreakColumnMenu(host_.OwnerWidget());
  startEndMenu->setObjectName(QStringLiteral("M_StartConnectionMenu"));
  AddMenuTemplate(startEndMenu, "M_VarTemplate1");
  host_.SetEndMenus(endVarMenu, startEndMenu);
  if (QAction* start = host_.PopupItem("M_StartConnection")) {
    start->setMenu(host_.StartEndMenu());
    // Filled on every opening, since the entries depend on the object last pressed.
    QObject::connect(host_.StartEndMenu(), &QMenu::aboutToShow, host_.OwnerWidget(),
                     [this] { M_StartConnectionClick(); });
  }
  const auto link = [this](const char* name, auto command) {
    if (QAction* item = host_.PopupItem(name))
      QObject::connect(item, &QAction::triggered, host_.OwnerWidget(), command);
  };
  link("M_ContinueConn", [this] { M_ContinueConnClick(); });
  link("M_StartBus", [this] { M_StartBusClick(); });
  link("M_Variable", [this] { connEndMenu_.M_VariableClick(); });
}

// The menu command has no point to start from, so it waits for the next press. The flag is set
// before the mode, so a cursor update during the change already finds it.
void TSysWinConnDrawTool::M_StartBus1Click() {
  busStartPending_ = true;
  host_.SetMouseMode(kSysWinModeBusStart, true);
}

// The cross shows while a start is awaited, unless standard cursors alone are allowed; in all
// other cases the arrow comes back.
void TSysWinConnDrawTool::UpdateBusStartCursor() {
  const bool own = busStartPending_ && !SchemeWindowHost().StdCursorsOnly();
  host_.SetPaintBoxCursor(own ? CustomCursor(kCrossCursor) : QCursor(Qt::ArrowCursor));
}

// The press is stored first because M_StartBusClick takes its start from DownX and DownY. The flag
// is cleared so that one command starts one bus; a press without it returns to idle.
void TSysWinConnDrawTool::BusStartClick(int32_t, int32_t, int32_t x, int32_t y) {
  gesture_.DownX = x;
  gesture_.DownY = y;
  if (busStartPending_) {
    busStartPending_ = false;
    M_StartBusClick();
  } else {
    host_.SetMouseMode(kSysWinModeIdle, true);
  }
}

// Checks that the pressed block has the wanted kind and makes it the target with an empty end
// state. On false nothing has been changed, so a caller can try another kind.
bool TSysWinConnDrawTool::PrepareBusStart(int32_t kind) {
  if (!System() || !gesture_.HitBlock || gesture_.HitBlock->GetKind() != kind) return false;
  const TPoint at = TSchemeEditCommands(System()).SchemePoint(gesture_.DownX, gesture_.DownY);
  gesture_.TargetX = at.x;
  gesture_.TargetY = at.y;
  if (!gesture_.ConnEndState) gesture_.ConnEndState = std::make_unique<TConnDescription>();
  gesture_.ConnEndState->HasSource = 0;
  gesture_.ConnEndState->HasDestination = 0;
  delete gesture_.ConnEndState->Var;
  gesture_.ConnEndState->Var = nullptr;
  gesture_.TargetBlock = gesture_.HitBlock;
  gesture_.TargetBus = nullptr;
  return true;
}

void TSysWinConnDrawTool::M_PortTemplateClick(int32_t tag, const QString& caption) {
  // A tag of -1 or an empty caption marks an entry that names no port.
  if (!System() || tag == -1 || caption.isEmpty()) return;
  // 3: a new bus port is made in the subsystem when the bus goes on; 5: an
  // existing bus port block.
  StartBusAtTarget(caption.toStdString(), tag);
}

// Starts a bus at the border of the target block. The frame is taken at scale 1.0, in the same
// scheme units as TargetX and TargetY, and the border point nearest to the click becomes the
// start.
void TSysWinConnDrawTool::StartBusAtTarget(const std::string& name, int32_t value) {
  if (!System() || !gesture_.TargetBlock) return;
  const TERect frame = gesture_.TargetBlock->GetDrawRect(0, 0, 1.0, false, true, true);
  TPoint start = NearestPointOnRectBorder(TPoint{gesture_.TargetX, gesture_.TargetY}, frame);
  // Steps of 0 have no multiples to round to, so both must be positive. Rounding comes after the
  // border search and can move the start slightly off the border.
  if ((System()->EditorFlags & efSnap) && System()->GridX > 0 && System()->GridY > 0) {
    start.x = RoundToMultiple(start.x, System()->GridX);
    start.y = RoundToMultiple(start.y, System()->GridY);
  }
  gesture_.DragStartX = start.x;
  gesture_.DragStartY = start.y;
  // Kept until the first click. With the value 3, AddDrawnPoint makes the port then and puts its
  // name here.
  gesture_.StartVarName = name;
  gesture_.StartKind = cnkBus;
  gesture_.StartVarValue = value;
  // The first click reads the start block from HitBlock, and needs it for the new port too.
  gesture_.HitBlock = gesture_.TargetBlock;
  gesture_.HitConnection = nullptr;
  gesture_.HitOnName = false;
  host_.SetMouseMode(kSysWinModeRubberLine, true);
}
