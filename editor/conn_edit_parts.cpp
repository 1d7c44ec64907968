/*
 * Applies the result of a finished drag to the scheme. The methods answer input they can't use
 * with false; otherwise they snapshot the old state for undo, make the change, mark the system
 * modified and file old and new state as one undo step. The moves of a point, a freed end or a
 * curve handle also anchor the connection's text before the change and release it afterwards. Undo
 * steps go to the one shared holder, and with undo off the edits run the same way without a
 * record.
 */
#include "editor/conn_edit_parts.h"

#include <algorithm>
#include <memory>

#include "connections/bus.h"
#include "connections/conn_drawing.h"
#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/conn_user_text.h"
#include "connections/line_geometry.h"
#include "connections/linked_buses.h"
#include "connections/plain_connection.h"
#include "editor/sys_undo_holder.h"
#include "editor/undo_connection_records.h"
#include "editor/undo_edit_block.h"
#include "editor/undo_operation_set.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"

namespace {

constexpr int32_t kPartHandle1 = 2;
constexpr int32_t kPartHandle2 = 3;
// Geometry notice operations of the part edits.
constexpr int32_t kNoticePointMoved = 1;
constexpr int32_t kNoticeHandleMoved = 3;
constexpr int32_t kNoticeNameMoved = 4;
constexpr int32_t kNoticeTextMoved = 5;
// Edit code of a block record whose name label changed.
constexpr int32_t kPartNameLabelEditCode = 3;
// How a bus re-places the ends on it: after a reshape, after a re-attach.
constexpr int32_t kPartRelinkReshape = 1;
constexpr int32_t kPartRelinkAttach = 0;

// Pixels to scheme units: truncated toward zero.
int32_t PartUnits(int32_t pixels, double zoom) {
  // A zoom of zero or below can't divide, so the pixels pass through unscaled. The cast drops the
  // fraction on either side of zero: 7 pixels at zoom 2.0 become 3 units and -7 become -3.
  return zoom > 0 ? static_cast<int32_t>(pixels / zoom) : pixels;
}

// The zoom name labels of ends are drawn at: the window's zoom when names
// follow it, else never above 1 (as the labels are drawn).
double PartLabelZoom(const TMacroBlock* system, double zoom) {
  // At zoom 2.0 a 10 pixel drag is 5 units with the flag set but 10 units without it, because the
  // label then stays at 1.0; at zoom 0.5 both give 20. A null system takes the capped zoom.
  if (system && (system->EditorFlags & efNamesZoom)) return zoom;
  return std::min(zoom, 1.0);
}

// A connection record opened before a part edit.
std::unique_ptr<TUndoEditConnection> PartRecordBefore(TMacroBlock* system,
                                                      TPlainConnection* connection) {
  // Null stands for undo being off or for no system; PartRecordAfter accepts it, so callers
  // needn't test.
  if (!system || !SysUndoHolder().Enabled()) return nullptr;
  auto record = std::make_unique<TUndoEditConnection>(system, int32_t(connection->RuntimeId));
  record->SaveBefore(connection);
  return record;
}

void PartRecordAfter(std::unique_ptr<TUndoEditConnection> record, TPlainConnection* connection) {
  if (!record) return;
  record->SaveAfter(connection);
  SysUndoHolder().Add(std::move(record));
}

}  // namespace

TConnPartEdits::TConnPartEdits(TMacroBlock* system, TSchemeEditHost& host)
    : system_(system), host_(host) {}

void TConnPartEdits::Finish(TPlainConnection*) {
  host_.SetModified(system_, ckConnectionEdited);
  host_.UpdateMainControls();
}

bool TConnPartEdits::MovePoint(TPlainConnection* connection, int32_t point, TPoint at) {
  if (!connection) return false;
  TConnPoint* p = connection->Point(point);
  if (!p) return false;
  // The snapshot comes before anchoring and refitting, so it holds the connection untouched by
  // this edit.
  auto record = PartRecordBefore(system_, connection);
  AnchorConnLabel(*connection);
  connection->RefitAttached();
  p->SetPosition(at.x, at.y);
  p->AutoLabel(connection, point);
  connection->GeometryChanged(kPartRelinkReshape);
  UnanchorConnLabel(*connection);
  connection->SendConnGeometry(kNoticePointMoved, point, 0, -1);
  Finish(connection);
  PartRecordAfter(std::move(record), connection);
  return true;
}

bool TConnPartEdits::ReplaceByFreePoint(TPlainConnection* connection, int32_t point, TPoint at) {
  if (!connection || !connection->Point(point)) return false;
  auto record = PartRecordBefore(system_, connection);
  AnchorConnLabel(*connection);
  connection->ReplacePoint(std::make_unique<TConnInternalPoint>(at.x, at.y), point, true);
  UnanchorConnLabel(*connection);
  connection->SendConnGeometry(kNoticePointMoved, point, 0, -1);
  Finish(connection);
  PartRecordAfter(std::move(record), connection);
  return true;
}

bool TConnPartEdits::AttachBusToPort(TPlainConnection* bus, int32_t point, TBlock* port,
                                     TPoint at) {
  if (!bus || !port || !bus->Point(point)) return false;
  auto record = PartRecordBefore(system_, bus);
  // Taken at zoom 1.0, so the frame is in the same scheme units as `at` and the neighbour.
  const TERect frame = port->GetDrawRect(0, 0, 1.0, false, true, true);
  const TPoint neighbour = bus->LinkedPointPosition(point, at);
  const TPoint onFrame = LineExitPointOnRect(at, frame, neighbour);
  // The end is stored relative to the block: a crossing at (140, 60) with the block's origin at
  // (100, 50) is kept as (40, 10).
  const TPoint origin = port->GetDisplacedPos(TPoint{0, 0}, false, true, 1.0);
  auto end = std::make_unique<TConnBusBlockPoint>(onFrame.x - origin.x, onFrame.y - origin.y,
                                                  port->NameUtf8(), std::string());
  bus->ReplacePoint(std::move(end), point, true);
  // `end` was moved into the bus and is null now, so the point is looked up again by its index.
  bus->Point(point)->AutoLabel(bus, point);
  bus->GeometryChanged(kPartRelinkAttach);
  // Buses now linked through the port share their channels.
  TConnEditUndoSet synced;
  // The kind test makes the cast to TBus valid. The list of linked buses is built once the new end
  // is in place, and freed again before the branch is left.
  if (bus->GetKind() == cnkBus) {
    auto* asBus = static_cast<TBus*>(bus);
    asBus->UpdateLinkedBusList(true);
    if (asBus->LinkedBuses && !asBus->LinkedBuses->ChannelsInStep())
      synced = asBus->LinkedBuses->SyncChannels(record != nullptr);
    asBus->FreeLinkedBusList();
  }
  bus->SendConnGeometry(kNoticePointMoved, point, 0, -1);
  host_.SetModified(system_, ckConnectionEdited);
  if (record) {
    record->SaveAfter(bus);
    if (synced.empty()) {
      SysUndoHolder().Add(std::move(record));
    } else {
      // Two operations from the channel sync give a set sized for three, with this bus's own
      // record as the last, so that they form one undo step.
      auto set = std::make_unique<TUndoOperationSet>(int32_t(synced.size()) + 1, false);
      for (auto& item : synced) {
        if (auto* operation = dynamic_cast<TUndoOperation*>(item.get())) {
          // Released only after the cast succeeded, so the operation passes to one new owner; an
          // item of another type stays with `synced` and is left out of the set.
          item.release();
          set->Add(std::unique_ptr<TUndoOperation>(operation));
        }
      }
      set->Add(std::move(record));
      SysUndoHolder().Add(std::move(set));
    }
  }
  host_.UpdateMainControls();
  return true;
}

bool TConnPartEdits::MoveCurveHandle(TPlainConnection* connection, int32_t segment,
                                     int32_t handle, int32_t dx, int32_t dy) {
  if (!connection || (dx == 0 && dy == 0)) return false;
  TConnLine* line = connection->Segment(segment);
  // The kind is tested before the cast to TConnBezier, and a handle number other than the two is
  // refused before anything changes.
  if (!line || line->GetKind() != cskBezier || (handle != kPartHandle1 && handle != kPartHandle2))
    return false;
  auto* curve = static_cast<TConnBezier*>(line);
  connection->RefitAttached();
  auto record = PartRecordBefore(system_, connection);
  AnchorConnLabel(*connection);
  if (handle == kPartHandle1) {
    curve->DX1 += dx;
    curve->DY1 += dy;
  } else {
    curve->DX2 += dx;
    curve->DY2 += dy;
  }
  connection->GeometryChanged(kPartRelinkReshape);
  UnanchorConnLabel(*connection);
  // The notice names the end point the handle belongs to, First for handle 2 and Second for handle
  // 3, and then the segment; point moves pass -1 there.
  connection->SendConnGeometry(kNoticeHandleMoved,
                               handle == kPartHandle1 ? curve->First : curve->Second, 0, segment);
  Finish(connection);
  PartRecordAfter(std::move(record), connection);
  return true;
}

bool TConnPartEdits::MoveVarName(TPlainConnection* connection, int32_t point, int32_t dx,
                                 int32_t dy, double zoom) {
  if (!connection || (dx == 0 && dy == 0)) return false;
  auto* named = dynamic_cast<TConnVarPoint*>(connection->Point(point));
  if (!named) return false;
  auto record = PartRecordBefore(system_, connection);
  const double labelZoom = PartLabelZoom(system_, zoom);
  named->LabelDX = static_cast<int16_t>(named->LabelDX + PartUnits(dx, labelZoom));
  named->LabelDY = static_cast<int16_t>(named->LabelDY + PartUnits(dy, labelZoom));
  named->Flags |= cpfLabelExplicit;
  connection->SendConnGeometry(kNoticeNameMoved, point, 0, -1);
  Finish(connection);
  PartRecordAfter(std::move(record), connection);
  return true;
}

bool TConnPartEdits::MoveText(TPlainConnection* connection, int32_t dx, int32_t dy,
                              double zoom) {
  if (!connection || !connection->Label || (dx == 0 && dy == 0)) return false;
  auto record = PartRecordBefore(system_, connection);
  // Unlike the variable names, the text scales with the plain zoom, with no cap at 1.
  connection->Label->AnchorX += PartUnits(dx, zoom);
  connection->Label->AnchorY += PartUnits(dy, zoom);
  connection->SendConnGeometry(kNoticeTextMoved, -1, 0, -1);
  Finish(connection);
  PartRecordAfter(std::move(record), connection);
  return true;
}

bool TConnPartEdits::MoveBlockName(TBlock* block, int32_t dx, int32_t dy, double zoom) {
  if (!block || (dx == 0 && dy == 0)) return false;
  std::unique_ptr<TUndoEditBlock> record;
  if (system_ && SysUndoHolder().Enabled()) {
    record = std::make_unique<TUndoEditBlock>(kPartNameLabelEditCode, system_, block->NameUtf8(),
                                              0, 0);
    // Has to run before the offsets change; SaveAfter below depends on the same record, so with
    // undo off neither is called.
    record->SaveBefore(block);
  }
  block->NameDx = static_cast<int16_t>(block->NameDx + PartUnits(dx, zoom));
  block->NameDy = static_cast<int16_t>(block->NameDy + PartUnits(dy, zoom));
  block->Options |= boNameAtOffset;
  host_.SetModified(system_, ckBlockEdited);
  host_.UpdateMainControls();
  if (record) {
    record->SaveAfter(block);
    SysUndoHolder().Add(std::move(record));
  }
  return true;
}
