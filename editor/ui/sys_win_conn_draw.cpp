// Drawing a new connection or bus in the scheme window, point by point:
// the starts (Ctrl+click, the context menu, a free point for a bus,
// continuing or branching off), the rubber line while the mouse moves and
// the clicks that add points, end the drawing or open the menu of the
// variable, channel or port an end is tied to.

#include <QAction>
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
#include "editor/ui/sys_win_input.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/new_object_classes.h"
#include "variables/name_and_remark.h"
#include "variables/var.h"

namespace {

// Grows a connection from clicks in two modes. A start fills DragStartX, DragStartY, StartVarName,
// StartKind and StartVarValue and enters the rubber line mode before any connection exists. The
// first click elsewhere makes the connection from those fields in AddDrawnPoint, which then enters
// the drawing mode, where HitConnection and HitIndex name the connection and the point to go on
// from. A start on an existing plain connection enters the drawing mode at once. Menu choices come
// back later and find their object in TargetBlock or TargetBus, so these must be set before a menu
// opens.
constexpr int32_t kConnDrawShiftBit = 1;
// Compared with the button argument, while the shift bit above is tested in the shift mask, so the
// equal values do not clash.
constexpr int32_t kConnDrawRightButton = 1;
// The circle around the rubber line's far end, and how far the crosshair
// reaches beyond the visible area.
constexpr int32_t kRubberEndCircle = 7;
// In pixels: across a picture 800 wide the horizontal arms run from -25 to 824, so their outer
// ends stay out of sight.
constexpr int32_t kRubberCrossBeyond = 25;

// Inverts the rubber line from `from` to `to` (window pixels of the shown
// picture): the line, a circle around the far end and, with `crosshair`,
// a horizontal and a vertical line through the far end across `visible`.
void InvertConnRubberLine(QImage& screen, QPoint from, QPoint to, bool crosshair,
                          const QRect& visible) {
  // Every stroke inverts what is under it, so a second call with the same arguments restores the
  // picture. DrawRubberLine erases the old line that way.
  QPainter canvas(&screen);
  // Without smoothing both passes cover the same whole pixels, which the erasing pass depends on.
  canvas.setRenderHint(QPainter::Antialiasing, false);
  canvas.setCompositionMode(QPainter::RasterOp_NotDestination);
  // Width 0 is Qt's cosmetic pen, one pixel wide. The colour has no effect, because the raster
  // operation works from the destination alone.
  canvas.setPen(QPen(Qt::black, 0));
  canvas.setBrush(Qt::NoBrush);
  canvas.drawLine(from, to);
  const int32_t r = kRubberEndCircle / 2;
  canvas.drawEllipse(QRect(to.x() - r, to.y() - r, kRubberEndCircle, kRubberEndCircle));
  if (crosshair) {
    const QRect wide = visible.adjusted(-kRubberCrossBeyond, -kRubberCrossBeyond,
                                        kRubberCrossBeyond, kRubberCrossBeyond);
    // The arms leave a gap around the far end: r is 7 / 2 = 3, so for an end at x = 100 the left
    // arm stops at 96 and the right one begins at 104. Arms drawn through the middle would cross
    // there and invert that pixel twice.
    canvas.drawLine(QPoint(wide.left(), to.y()), QPoint(to.x() - r - 1, to.y()));
    canvas.drawLine(QPoint(to.x() + r + 1, to.y()), QPoint(wide.right(), to.y()));
    canvas.drawLine(QPoint(to.x(), wide.top()), QPoint(to.x(), to.y() - r - 1));
    canvas.drawLine(QPoint(to.x(), to.y() + r + 1), QPoint(to.x(), wide.bottom()));
  }
}

// The end state of a start not yet chosen: no source, no destination, no
// variable; the kind stays.
void ClearPendingEndState(TConnDescription& state) {
  // The description in ConnEndState is reused from one start to the next, so the variable left by
  // the previous one is deleted here. Clearing the pointer afterwards makes a repeated call
  // harmless, since deleting null does nothing.
  state.HasSource = 0;
  state.HasDestination = 0;
  delete state.Var;
  state.Var = nullptr;
}

// Gives null both for a null connection and for one of another class, so callers need a single
// check.
TPlainConnection* DrawnPlain(TConnection* connection) {
  return dynamic_cast<TPlainConnection*>(connection);
}

}  // namespace

// ------------------------------------------------------------ starts

void TSysWinForm::StartConnAtObject(int32_t x, int32_t y) {
  // Sorts the object under the mouse into three cases. A block or a bus first needs a variable or
  // channel, so a menu opens and the start is finished in M_VarTemplate1Click; a bus port needs no
  // choice and goes straight to the rubber line; a plain connection is continued or branched
  // without a menu.
  if (!System) return;
  const TSchemeHit hit = System->HitTest(x, y, 0, 0, false, false);
  const TPoint at = TSchemeEditCommands(System).SchemePoint(x, y);
  if (!ConnEndState) ConnEndState = std::make_unique<TConnDescription>();
  if (hit.Block) {
    ReturnMode = 0;
    SetMouseMode(kSysWinModeTransient, true);
    HitBlock = hit.Block;
    HitConnection = nullptr;
    HitOnName = hit.Handle;
    if (hit.Block->GetKind() == bkBusPort) {
      // The exact border point under the mouse, at any zoom.
      const double zoom = System->Zoom > 0 ? System->Zoom : 1.0;
      // The mouse position is divided by the zoom here instead of going through SchemePoint: at
      // zoom 2 a mouse x of 301 gives 150. The fallback to 1.0 above keeps the division from
      // meeting a zero zoom.
      const TPoint exact{int32_t(x / zoom), int32_t(y / zoom)};
      const TPoint start = ConnDrawBorderPoint(hit.Block, exact);
      DragStartX = start.x;
      DragStartY = start.y;
      StartVarName.clear();
      // Kind 2 is a bus. The value 5 marks an existing bus port as the start, the same value
      // AddDrawnPoint sets once it has made a new port.
      StartKind = 2;
      StartVarValue = 5;
      SetMouseMode(kSysWinModeRubberLine, true);
      return;
    }
    // popup returns before the user chooses, so the object and the place are kept in fields for
    // the later call. TargetBus must be null here, because M_VarTemplate1Click looks at it before
    // TargetBlock.
    TargetBlock = hit.Block;
    TargetBus = nullptr;
    TargetX = at.x;
    TargetY = at.y;
    ClearPendingEndState(*ConnEndState);
    FillBlockVarMenu(VarPopupMenu, hit.Block, *ConnEndState);
    VarPopupMenu->popup(ScreenCoords(int32_t(at.x * System->Zoom), int32_t(at.y * System->Zoom)));
    return;
  }
  auto* plain = DrawnPlain(hit.Connection);
  if (!plain) return;
  if (plain->GetKind() != cnkBus) {
    HitBlock = nullptr;
    HitConnection = plain;
    HitOnName = hit.Handle;
    // The scheme's hit test told which connection was hit; this one tells which part of it, as a
    // kind and an index.
    TSchemeHitInfo info;
    HitTestConnection(*plain, info, TPoint{x, y}, 0, 0, System->Zoom, false, false);
    HitKind = info.Kind;
    HitIndex = info.Index;
    if (HitKind == chkSegment || HitKind == chkMiddleHandle) {
      InsertDrawingNodeAtDown(plain, HitIndex);
    } else if (HitKind != chkPoint && HitKind != chkPointLabel) {
      // A curve handle or the label: the drawing goes on from the nearest
      // end of the connection's first point.
      HitIndex = 0;
      HitKind = chkPoint;
    }
    // Also covers a connection without points, for which the index 0 chosen above is already out
    // of range.
    if (HitIndex < 0 || HitIndex >= plain->PointCount()) return;
    const TPoint p = plain->Points[size_t(HitIndex)]->GetPosition(false);
    DragStartX = p.x;
    DragStartY = p.y;
    // The connection exists already, so the rubber line mode is skipped: in that mode the next
    // click would create a new connection instead of adding to this one.
    SetMouseMode(kSysWinModeConnDraw, true);
    return;
  }
  ReturnMode = 0;
  SetMouseMode(kSysWinModeTransient, true);
  TargetBlock = nullptr;
  // The mirror of the block case: with the bus set and the block null, the choice from the menu is
  // handed to StartAtBusChannel.
  TargetBus = plain;
  TargetX = at.x;
  TargetY = at.y;
  ClearPendingEndState(*ConnEndState);
  HitBlock = nullptr;
  HitConnection = plain;
  HitOnName = hit.Handle;
  FillBusChannelMenu(VarPopupMenu, plain, *ConnEndState, false);
  VarPopupMenu->popup(ScreenCoords(int32_t(at.x * System->Zoom), int32_t(at.y * System->Zoom)));
}

// Puts a new node on the segment and makes it the point from which drawing goes on. AddNodeAtDown
// finds the segment through HitIndex, so that is set first. The new node is taken to be the last
// in Points: with 4 points before and 5 after, HitIndex becomes 4. If the count has not grown, no
// node was made and the hit is left as it was.
void TSysWinForm::InsertDrawingNodeAtDown(TPlainConnection* connection, int32_t segment) {
  const int32_t before = connection->PointCount();
  HitIndex = segment;
  AddNodeAtDown(false);
  if (connection->PointCount() == before) return;
  HitKind = chkPoint;
  HitIndex = connection->PointCount() - 1;
  HitOnName = true;
}

// Runs each time the submenu is about to show, so its entries are built for the object under the
// last press. It changes no mode; that waits for M_VarTemplate1Click.
void TSysWinForm::M_StartConnectionClick() {
  if (!System) return;
  const TPoint at = TSchemeEditCommands(System).SchemePoint(DownX, DownY);
  TargetX = at.x;
  TargetY = at.y;
  if (!ConnEndState) ConnEndState = std::make_unique<TConnDescription>();
  ClearPendingEndState(*ConnEndState);
  if (HitBlock) {
    TargetBlock = HitBlock;
    TargetBus = nullptr;
    FillBlockVarMenu(StartConnMenu, HitBlock, *ConnEndState);
  } else if (HitConnection && HitConnection->GetKind() == cnkBus) {
    TargetBlock = nullptr;
    TargetBus = HitConnection;
    FillBusChannelMenu(StartConnMenu, HitConnection, *ConnEndState, false);
  }
}

// Finishes a start once a menu entry is chosen. The name is the caption without its remark, except
// for tags 102 and 103, where the entry brings its own name and value. Value 2 opens the chooser,
// 100 and 101 make a new port, and the others may still ask for an array element. A value of -1 or
// an empty name gives the start up before any start field is written.
void TSysWinForm::M_VarTemplate1Click(int32_t tag, const std::string& caption,
                                      const std::string& key, int32_t entryValue) {
  if (!System) return;
  std::string name, remark;
  int32_t value = tag;
  SplitNameAndRem(caption, name, remark);
  if (tag == 102 || tag == 103) {
    name = key;
    value = entryValue;
  }
  if (TargetBus) {
    StartAtBusChannel(name, value);
    return;
  }
  if (!TargetBlock) return;
  if (value == 2) {
    name = ChooseBlockVariable(TargetBlock, value);
  } else if (value == 100 || value == 101) {
    name = AddPortForConn(value == 100, true);
    value = value == 100 ? 0 : 1;
  } else {
    name = AskArrayElement(name, TargetBlock, nullptr, false);
  }
  if (value == -1 || name.empty()) return;
  // From the variable's port where the block's picture shows one (exactly
  // there, not snapped), else from the border point nearest to the click.
  TPoint snapped{};
  if (!ConnDrawPortPoint(TargetBlock, name, &snapped)) {
    const TPoint start = ConnDrawBorderPoint(TargetBlock, TPoint{TargetX, TargetY});
    // SchemePoint expects picture pixels, so the border point is scaled up first: 47 at zoom 2
    // goes in as 94.
    snapped = TSchemeEditCommands(System).SchemePoint(int32_t(start.x * System->Zoom),
                                                     int32_t(start.y * System->Zoom));
  }
  // From here on HitBlock means the block the line starts from, which is where StartEndState and
  // AddDrawnPoint read it.
  HitBlock = TargetBlock;
  HitConnection = nullptr;
  DragStartX = snapped.x;
  DragStartY = snapped.y;
  StartVarName = name;
  StartKind = 1;
  StartVarValue = 0;
  SetMouseMode(kSysWinModeRubberLine, true);
}

// The name is taken by value because the chooser, the new channel or the array question replaces
// it. Value 2 is the chooser and 3 a new channel.
void TSysWinForm::StartAtBusChannel(std::string name, int32_t value) {
  auto* bus = dynamic_cast<TBus*>(TargetBus);
  if (!System || !bus) return;
  std::unique_ptr<TUndoOperation> record;
  if (value == 2) {
    name = ChooseBusChannel(bus, value);
  } else if (value == 3) {
    name = AddBusChannelForConn(bus, value, record);
  } else {
    name = AskArrayElement(name, nullptr, bus, value == 0);
  }
  // Stored before the check for a cancelled choice, so a channel that was already added can still
  // be undone when no connection follows.
  if (record) SysUndoHolder().Add(std::move(record));
  if (value == -1 || name.empty()) return;
  HitBlock = nullptr;
  HitConnection = bus;
  DragStartX = TargetX;
  DragStartY = TargetY;
  StartVarName = name;
  StartKind = 1;
  StartVarValue = value;
  RedrawAfterEdit();
  SetMouseMode(kSysWinModeRubberLine, true);
}

// A bus from a free point has no source object. Both hits must be null, or the object from the
// last press would be handed to CreateDrawnConnection as the start.
void TSysWinForm::M_StartBusClick() {
  if (!System) return;
  const TPoint at = TSchemeEditCommands(System).SchemePoint(DownX, DownY);
  DragStartX = at.x;
  DragStartY = at.y;
  StartVarName.clear();
  StartKind = 2;
  StartVarValue = 0;
  HitBlock = nullptr;
  HitConnection = nullptr;
  HitOnName = false;
  SetMouseMode(kSysWinModeRubberLine, true);
}

// Relies on HitConnection, HitKind and HitIndex from the press that opened the context menu. A hit
// between two points gets a node first, since drawing can go on from a point alone.
void TSysWinForm::M_ContinueConnClick() {
  auto* plain = DrawnPlain(HitConnection);
  if (!System || !plain) return;
  if (HitKind == chkSegment || HitKind == chkMiddleHandle) InsertDrawingNodeAtDown(plain, HitIndex);
  if (HitIndex < 0 || HitIndex >= plain->PointCount()) return;
  const TPoint p = plain->Points[size_t(HitIndex)]->GetPosition(false);
  DragStartX = p.x;
  DragStartY = p.y;
  SetMouseMode(kSysWinModeConnDraw, true);
}

// ------------------------------------------------------------ the rubber line

void TSysWinForm::DrawRubberLine(int32_t shift, int32_t x, int32_t y) {
  // Moves the line by inverting the old one away and inverting the new one in. The first pass must
  // see the same start, far end, crosshair flag, zoom and scroll as when the line was drawn, so
  // these change between the passes, never before them. Code that redraws the picture or moves the
  // start sets OutlineOff, which skips the erasing pass.
  if (!System) return;
  const TPoint at = TSchemeEditCommands(System).SchemePoint(x, y);
  QImage& screen = View().Screen;
  const double zoom = System->Zoom;
  const auto shown = [&](int32_t sx, int32_t sy) {
    // Scheme units to window pixels: x = 120 at zoom 1.5 with the picture scrolled by 30 gives 180
    // - 30 = 150.
    return QPoint(int32_t(sx * zoom) - View().ScrollX, int32_t(sy * zoom) - View().ScrollY);
  };
  const QRect visible(0, 0, screen.width(), screen.height());
  if (!screen.isNull() && !OutlineOff)
    InvertConnRubberLine(screen, shown(DragStartX, DragStartY), shown(DragDeltaX, DragDeltaY),
                         OrthoRubber, visible);
  // Changed after the erasing pass, or a crosshair drawn with the old flag would stay in the
  // picture.
  OrthoRubber = (shift & kConnDrawShiftBit) != 0;
  DragDeltaX = at.x;
  DragDeltaY = at.y;
  if (!screen.isNull())
    InvertConnRubberLine(screen, shown(DragStartX, DragStartY), shown(DragDeltaX, DragDeltaY),
                         OrthoRubber, visible);
  OutlineOff = false;
  PaintBox1->update();
}

// ------------------------------------------------------------ clicks while drawing

void TSysWinForm::ConnDrawingClick(int32_t button, int32_t shift, int32_t x, int32_t y) {
  // The right button ends the drawing and keeps the points already added.
  if (button == kConnDrawRightButton) {
    SetMouseMode(kSysWinModeIdle, true);
    UpdateControls(true);
    RedrawAfterEdit();
    return;
  }
  if (!System) return;
  const bool drawing = MouseMode == kSysWinModeConnDraw;
  if (drawing && !HitConnection) {
    // The connection being drawn is gone (undone meanwhile): the drawing ends.
    SetMouseMode(kSysWinModeIdle, true);
    UpdateControls(true);
    return;
  }
  const TPoint at = TSchemeEditCommands(System).SchemePoint(x, y);
  const int32_t px = int32_t(at.x * System->Zoom), py = int32_t(at.y * System->Zoom);
  // The hit test uses the point that would be added, converted back to pixels, and not the raw
  // mouse position, so the object found lies under the new point.
  const TSchemeHit hit = System->HitTest(px, py, 0, 0, false, false);
  if (!ConnEndState) ConnEndState = std::make_unique<TConnDescription>();
  auto* drawn = DrawnPlain(HitConnection);
  const auto takeEndState = [&] {
    if (drawing && drawn) {
      // A connection under way describes its own free end. Before the first click there is none,
      // so the state is worked out from the start fields.
      drawn->GetEndState(*ConnEndState, -1);
    } else {
      StartEndState(*ConnEndState);
    }
  };
  const auto popVarMenu = [&] {
    // The menu does not block: the lines below run while it is open, and the choice is handled
    // later.
    VarPopupMenu->popup(ScreenCoords(px, py));
    DrawSelectionMarks();
    System->DeselectAll();
    SelectionFrame.SetEmpty();
    UpdateControls(true);
  };
  if (!hit.Block && !hit.Connection) {
    // Free space gives a bend with no object tied to it; so does a block's handle in the next
    // case.
    AddDrawnPoint(at.x, at.y, nullptr, nullptr, std::string(), nullptr, -1);
  } else if (hit.Block && hit.Handle) {
    AddDrawnPoint(at.x, at.y, nullptr, nullptr, std::string(), nullptr, -1);
  } else if (hit.Block) {
    if (!drawing && HitBlock && HitBlock->NameUtf8() == hit.Block->NameUtf8()) {
      // A connection does not end on the block it starts from.
      SetMouseMode(kSysWinModeIdle, true);
      UpdateControls(true);
      RedrawAfterEdit();
      return;
    }
    takeEndState();
    const int32_t kind = hit.Block->GetKind();
    if (ConnEndState->Kind == 2) {
      if (kind == bkBusPort) {
        AddDrawnPoint(at.x, at.y, hit.Block, nullptr, std::string(), nullptr, -1);
        // Read after AddDrawnPoint, because on a first click that call is what puts the new bus
        // into HitConnection.
        TConnection* bus = HitConnection;
        // Written directly, so that SetMouseMode finds the transient mode and not the drawing mode
        // when it goes to idle.
        MouseMode = kSysWinModeTransient;
        SetMouseMode(kSysWinModeIdle, true);
        DrawSelectionMarks();
        System->DeselectAll();
        if (bus) bus->Selected = 1;
        UpdateSelectionFrame();
        DrawSelectionMarks();
        UpdateControls(true);
        RedrawAfterEdit();
      } else if (kind == bkSubsystem) {
        TargetBlock = hit.Block;
        TargetBus = nullptr;
        TargetX = at.x;
        TargetY = at.y;
        FillBusPortMenu(VarPopupMenu, hit.Block, true);
        popVarMenu();
      } else {
        // A bus ends at a bus port or at a port of a subsystem; on other blocks the click is just
        // another bend.
        AddDrawnPoint(at.x, at.y, nullptr, nullptr, std::string(), nullptr, -1);
      }
    } else {
      TargetBlock = hit.Block;
      TargetBus = nullptr;
      TargetX = at.x;
      TargetY = at.y;
      FillBlockVarMenu(VarPopupMenu, hit.Block, *ConnEndState);
      popVarMenu();
    }
  } else {
    takeEndState();
    TConnection* other = hit.Connection;
    if (other->GetKind() == cnkBus) {
      if (ConnEndState->Kind == 2) {
        if (drawing && other == HitConnection) {
          AddDrawnPoint(at.x, at.y, nullptr, nullptr, std::string(), nullptr, -1);
        } else {
          JoinDrawnBuses(other, at.x, at.y);
        }
      } else {
        TargetBus = other;
        TargetBlock = nullptr;
        TargetX = at.x;
        TargetY = at.y;
        FillBusChannelMenu(VarPopupMenu, other, *ConnEndState, true);
        popVarMenu();
      }
    } else if (ConnEndState->Kind == 2 || (drawing && other == HitConnection) ||
               BranchConnectionsDisabled()) {
      // A bend too: a bus may cross a plain connection, a connection may cross itself, and with
      // branching disabled no join is made.
      AddDrawnPoint(at.x, at.y, nullptr, nullptr, std::string(), nullptr, -1);
    } else {
      JoinDrawnConnections(other, at.x, at.y);
    }
  }
  if ((shift & kSysWinShiftDouble) && MouseMode != kSysWinModeIdle &&
      MouseMode != kSysWinModeTransient) {
    // Null while the line is still rubber, as when both clicks fell on the start point and no
    // connection was made.
    TConnection* drawnNow = MouseMode == kSysWinModeConnDraw ? HitConnection : nullptr;
    // Idle again once the button is up: the double click itself must not
    // open the properties of the new connection.
    ReturnMode = kSysWinModeIdle;
    SetMouseMode(kSysWinModeTransient, true);
    DrawSelectionMarks();
    System->DeselectAll();
    if (drawnNow) drawnNow->Selected = 1;
    UpdateSelectionFrame();
    DrawSelectionMarks();
    UpdateControls(true);
    RedrawAfterEdit();
  }
}

void TSysWinForm::JoinDrawnConnections(TConnection* other, int32_t x, int32_t y) {
  JoinConnections(x, y, other);
}
void TSysWinForm::JoinDrawnBuses(TConnection* bus, int32_t x, int32_t y) { JoinBuses(x, y, bus); }

// Packs the start fields for ConnDrawStartEndState. The block wins over the connection, and a
// connection that is not a bus is dropped, because it cannot be the source of a channel.
void TSysWinForm::StartEndState(TConnDescription& state) {
  TConnDrawStart start;
  start.Block = HitBlock;
  start.Bus = HitBlock ? nullptr : HitConnection;
  if (start.Bus && start.Bus->GetKind() != cnkBus) start.Bus = nullptr;
  start.VarName = StartVarName;
  start.Value = StartVarValue;
  start.Kind = StartKind;
  ConnDrawStartEndState(start, state);
}

// ------------------------------------------------------------ adding a point

void TSysWinForm::AddDrawnPoint(int32_t x, int32_t y, TBlock* hitBlock,
                                TConnection* hitConnection, const std::string& varName,
                                std::unique_ptr<TUndoOperation> pending, int32_t value) {
  // Adds one point and, on the first click, creates the connection before it. Owns `pending`, the
  // record of something made just before for this point: it is joined with this step's record,
  // stored alone when the step adds nothing, or dropped when undo is off. The start block is
  // remembered first because HitBlock is cleared once the connection exists.
  if (!System) return;
  const bool started = MouseMode == kSysWinModeRubberLine;
  const bool undo = SysUndoHolder().Enabled();
  TBlock* startBlock = started ? HitBlock : nullptr;
  // Something the user made before this step (a new port) keeps its own
  // undo step when this step adds nothing.
  const auto keepPending = [&] {
    if (pending && undo) SysUndoHolder().Add(std::move(pending));
    pending.reset();
  };
  if (started) {
    // A first click on the start point makes nothing: no connection of one
    // point that could never be hit.
    if (x == DragStartX && y == DragStartY) {
      keepPending();
      return;
    }
    if (HitBlock && HitBlock->GetKind() == bkSubsystem && StartKind == 2 && StartVarValue == 3) {
      // A bus started at a new port of a subsystem: the port is made now,
      // in one undo step with the bus.
      std::unique_ptr<TUndoOperation> added;
      // The cast relies on the kind check above.
      TBlock* port = AddBusPortForConn(static_cast<TMacroBlock*>(HitBlock), added);
      if (!port) {
        SetMouseMode(kSysWinModeIdle, true);
        keepPending();
        return;
      }
      // Value 3 asked for a new port; from here the start is described as an existing one, by its
      // name and 5, and cannot ask for a second port.
      StartVarName = port->NameUtf8();
      StartVarValue = 5;
      if (added && pending)
        pending = std::make_unique<TUndoDoubleOperation>(std::move(pending), std::move(added));
      else if (added)
        pending = std::move(added);
    }
    TConnDrawStart start;
    start.Block = HitBlock;
    start.Bus = HitBlock ? nullptr : HitConnection;
    start.At = TPoint{DragStartX, DragStartY};
    start.VarName = StartVarName;
    start.Value = StartVarValue;
    start.Kind = StartKind;
    TPlainConnection* made = CreateDrawnConnection(System, start);
    if (!made) {
      SetMouseMode(kSysWinModeIdle, true);
      keepPending();
      return;
    }
    // The state now looks as if point 0 of the new connection had been hit, so the code below
    // appends the second point in the same way as all later ones.
    HitBlock = nullptr;
    HitConnection = made;
    HitOnName = true;
    HitIndex = 0;
    HitKind = chkPoint;
    made->ApplyDefaultStyle();
    SettleNewConnClasses(made);
  }
  auto* connection = DrawnPlain(HitConnection);
  if (!connection || HitIndex < 0 || HitIndex >= connection->PointCount()) {
    keepPending();
    return;
  }
  const TPoint last = connection->Points[size_t(HitIndex)]->GetPosition(false);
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
    // The state before must be saved ahead of AppendDrawnPoint. A first click needs no such pair,
    // since its record covers the whole new connection.
    edit = std::make_unique<TUndoEditConnection>(System, int32_t(connection->RuntimeId));
    edit->SaveBefore(connection);
  }
  // The next line starts at the new point. OutlineOff goes with it, because the old line can no
  // longer be erased from the moved start.
  DragStartX = DragDeltaX = x;
  DragStartY = DragDeltaY = y;
  OutlineOff = true;
  // Drawing goes on from the index returned, so the next click extends the connection from this
  // point.
  HitIndex = AppendDrawnPoint(*connection, HitIndex, std::move(point));
  HitKind = chkPoint;
  if (auto* bus = dynamic_cast<TBus*>(connection)) {
    bus->UpdateLinkedBusList(true);
    if (bus->LinkedBuses)
      for (TBus* other : bus->LinkedBuses->Buses)
        if (other != bus) {
          // The channels of the first other linked bus are merged in, and the search stops there.
          // The list is built for this one use and freed after it.
          bus->MergeChannelsFrom(*other);
          break;
        }
    bus->FreeLinkedBusList();
  }
  SetSchemeModified(ckConnectionEdited);
  if (startBlock) startBlock->NotifyNewConnection(connection);
  if (hitBlock) hitBlock->NotifyNewConnection(connection);
  std::unique_ptr<TUndoOperation> record;
  if (started) {
    if (undo) record = std::make_unique<TUndoAddConnection>(System, connection);
    // The earlier record goes first in the pair, in the order the changes were made, and one undo
    // covers both.
    if (record && pending)
      record = std::make_unique<TUndoDoubleOperation>(std::move(pending), std::move(record));
    SetMouseMode(kSysWinModeConnDraw, true);
  } else {
    connection->SendConnGeometry(1, HitIndex, 0, -1);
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
      // Built anew because the end is now tied to a port, which can link other buses. If their
      // channels differ, syncing edits several buses, and those edits go into one set behind the
      // record of the point itself.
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
  RedrawAfterEdit();
}

// ------------------------------------------------------------ wiring

int32_t TSysWinForm::MaxVarsInConnectionPopup() {
  return SchemeWindowHost().MaxVarsInConnectionPopup();
}

void TSysWinForm::SettleNewConnClasses(TConnection* connection) {
  SettleNewObjectClasses(System, nullptr, connection);
}

// Must run after the context menu exists, since items are looked up by name; a name that is not
// found is skipped. The form is the parent of both menus and deletes them.
void TSysWinForm::LinkConnDrawingCommands() {
  VarPopupMenu = new QMenu(this);
  VarPopupMenu->setObjectName(QStringLiteral("VarPopupMenu"));
  StartConnMenu = new QMenu(this);
  StartConnMenu->setObjectName(QStringLiteral("M_StartConnectionMenu"));
  if (QAction* start = PopupItem("M_StartConnection")) {
    start->setMenu(StartConnMenu);
    connect(StartConnMenu, &QMenu::aboutToShow, this, [this] { M_StartConnectionClick(); });
  }
  const auto link = [this](const char* name, void (TSysWinForm::*command)()) {
    if (QAction* item = PopupItem(name))
      connect(item, &QAction::triggered, this, [this, command] { (this->*command)(); });
  };
  link("M_ContinueConn", &TSysWinForm::M_ContinueConnClick);
  link("M_StartBus", &TSysWinForm::M_StartBusClick);
  link("M_Variable", &TSysWinForm::M_VariableClick);
}
