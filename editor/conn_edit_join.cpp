/*
 * Pours one connection or bus into another and destroys the first. Both public joins run through
 * Join, which saves the undo state, merges the channels of two buses and has MergeIntoTarget copy
 * the points and link them to the place hit. It then moves the ends on the old bus to the target
 * and deletes the poured connection. Blocks and the host are told only after that, when the target
 * is complete. A start without a connection takes the same path with a single new point.
 */
#include "editor/conn_edit_join.h"

#include <memory>

#include "connections/bus.h"
#include "connections/conn_description.h"
#include "connections/conn_drawing.h"
#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/plain_connection.h"
#include "editor/sys_undo_holder.h"
#include "editor/undo_connection_records.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"

namespace {

constexpr int32_t kJoinHitPoint = 1;
constexpr int32_t kJoinHitPointLabel = 4;
constexpr int32_t kJoinHitSegment = 5;
constexpr int32_t kJoinHitMiddle = 6;

// The origin of a block as its end points measure their offsets.
TPoint JoinBlockOrigin(TBlock* block) {
  return block->GetDisplacedPos(TPoint{0, 0}, false, true, 1.0);
}

// The first point of a connection not created yet, as the start of the
// drawing describes it; names of its block go to `names`.
std::unique_ptr<TConnPoint> JoinStartPoint(const TConnJoinSource& s, std::vector<QString>& names) {
  if (s.StartBlock) {
    const TPoint origin = JoinBlockOrigin(s.StartBlock);
    // The end stores its distance from the block: a start at (130,45) with the origin at (100,40)
    // gives (30,5).
    const int32_t dx = s.StartPos.x - origin.x, dy = s.StartPos.y - origin.y;
    names.push_back(QString::fromUtf8(s.StartBlock->NameUtf8()));
    if (s.StartKind == cnkBus) {
      auto port = std::make_unique<TConnBusBlockPoint>(dx, dy, s.StartBlock->NameUtf8(),
                                                       s.StartVarName);
      port->Flags |= cpfInput | cpfLabelShown;
      return port;
    }
    auto end = std::make_unique<TConnBlockPoint>(dx, dy, s.StartBlock->NameUtf8(), s.StartVarName);
    if (s.StartInput) end->Flags |= cpfInput;
    return end;
  }
  // A start on a connection that is no bus falls through to the free point below.
  if (s.StartBus && s.StartBus->GetKind() == cnkBus) {
    auto onBus = std::make_unique<TConnBusPoint>(s.StartPos.x, s.StartPos.y,
                                                 int32_t(s.StartBus->RuntimeId), s.StartVarName);
    // Value 0 means that the connection writes into the channel, so its end there is an input.
    if (s.StartVarValue == 0) onBus->Flags |= cpfInput;
    return onBus;
  }
  return std::make_unique<TConnInternalPoint>(s.StartPos.x, s.StartPos.y);
}

}  // namespace

TConnJoiner::TConnJoiner(TMacroBlock* system, TSchemeEditHost& host)
    : system_(system), host_(host) {}

bool TConnJoiner::SourceHasSource(const TConnJoinSource& source, bool startHasSource) {
  // Without a connection there is no end state to read, so the caller's answer is used, whatever
  // the mode.
  if (source.Mode == TConnJoinSource::kStart || !source.Connection) return startHasSource;
  TConnDescription state;
  source.Connection->GetEndState(
      state, source.Mode == TConnJoinSource::kDragged ? source.Point : -1);
  return state.HasSource != 0;
}

const char* TConnJoiner::JoinQuestionKey(bool bothHaveSource) {
  return bothHaveSource ? "JoinConnsDoubleOut" : "JoinConns";
}

bool TConnJoiner::Snaps() const {
  return system_ && (system_->EditorFlags & efSnap) != 0;
}

bool TConnJoiner::ResolveHitPoint(const TConnJoinHit& hit, TPoint at, int32_t& point) const {
  TPlainConnection* target = hit.Target;
  if (!target) return false;
  if (hit.Kind == kJoinHitPoint || hit.Kind == kJoinHitPointLabel) {
    if (!target->Point(hit.Index)) return false;
    point = hit.Index;
    return true;
  }
  // The index counts as a segment only for kinds 5 and 6; for other kinds the search below
  // replaces it.
  int32_t segment = hit.Index;
  if (hit.Kind != kJoinHitSegment && hit.Kind != kJoinHitMiddle) {
    // A handle, a label or nothing in particular: the nearest segment.
    double t = 0;
    if (!ConnNearestSegment(*target, at, nullptr, 1.0, segment, t)) return false;
  }
  // Splits the target's segment, the first change to the target in a merge. Checks that can refuse
  // the source therefore belong before the call of ResolveHitPoint.
  point = target->InsertPoint(segment, at.x, at.y, Snaps());
  return point >= 0;
}

bool TConnJoiner::MergeIntoTarget(const TConnJoinSource& source, const TConnJoinHit& hit,
                                  TPoint at, std::vector<QString>& names) {
  TPlainConnection* target = hit.Target;
  // A connection cannot be poured into itself: it would be copied onto itself and then deleted by
  // Join.
  if (!target || target == source.Connection) return false;
  if (source.Mode != TConnJoinSource::kStart && !source.Connection) return false;
  int32_t hitPoint = -1;
  if (!ResolveHitPoint(hit, at, hitPoint)) return false;
  int32_t joining = -1;
  if (source.Mode == TConnJoinSource::kStart) {
    joining = target->AddPoint(JoinStartPoint(source, names));
  } else {
    const TPlainConnection& other = *source.Connection;
    const bool dragged = source.Mode == TConnJoinSource::kDragged;
    const int32_t skip = dragged ? source.Point : -1;
    // With points 0-1-2 and end 2 dragged, 2 is skipped and 1 kept, so the new segment runs from
    // the copy of 1 to the place hit. In drawing mode nothing is skipped and the last drawn point
    // joins.
    const int32_t keep = dragged ? other.LinkedPointIndex(source.Point) : source.Point;
    joining = target->AppendCopyOf(other, skip, keep, &names);
  }
  if (joining < 0) return false;
  target->AddSegment(std::make_unique<TConnLine>(joining, hitPoint), true);
  // Both updates come after the new segment is in, so that they take it into account.
  target->CountSegmentEnds();
  target->UpdateLinkState(true);
  return true;
}

bool TConnJoiner::Join(const TConnJoinSource& source, const TConnJoinHit& hit, TPoint at,
                       bool buses) {
  if (!system_ || !hit.Target) return false;
  const bool undo = SysUndoHolder().Enabled();
  std::unique_ptr<TUndoChangeConnData> record;
  if (undo) {
    record = std::make_unique<TUndoChangeConnData>(system_);
    // Saved before the channels are merged, so that undo also takes back the channels the target
    // gains.
    record->SaveBefore(system_);
  }
  TPlainConnection* target = hit.Target;
  TPlainConnection* poured = source.Mode == TConnJoinSource::kStart ? nullptr : source.Connection;
  // The casts to TBus below are valid only because both kinds are tested here. A start has nothing
  // poured, so it brings no channels and no ends to move.
  const bool busJoin = buses && poured && poured->GetKind() == cnkBus && target->GetKind() == cnkBus;
  if (busJoin)
    static_cast<TBus*>(target)->MergeChannelsFrom(*static_cast<TBus*>(poured));
  std::vector<QString> names;
  if (!MergeIntoTarget(source, hit, at, names)) return false;
  if (busJoin) {
    // The connections on the poured bus move over before it goes: once it
    // is gone, their ends on it would be cut loose.
    const int32_t oldId = poured->RuntimeId;
    for (TConnection* c = system_->FirstConn; c; c = c->Next)
      if (c != poured) c->ReplaceBusRef(oldId, target->RuntimeId);
  }
  // In start mode this is null and the delete does nothing. In the other modes the source's
  // Connection pointer is dead from here on.
  delete poured;
  // Comes after the ends have moved over, so that they are placed anew along with the target's
  // own.
  if (busJoin) target->GeometryChanged(0);
  // The blocks are looked up by name, and a name that finds no block is passed over.
  for (const QString& name : names)
    if (TBlock* block = system_->FindBlockByName(name.toUtf8().toStdString()))
      block->NotifyNewConnection(target);
  target->SendConnGeometry(cgoRebuilt, -1, 0, -1);
  host_.SetModified(system_, ckConnectionEdited);
  if (record) {
    // Saved last, when the poured connection is gone and the blocks have been told, so one step
    // covers the whole join.
    record->SaveAfter(system_);
    SysUndoHolder().Add(std::move(record));
  }
  host_.UpdateMainControls();
  return true;
}

bool TConnJoiner::JoinConnections(const TConnJoinSource& source, const TConnJoinHit& hit,
                                  TPoint at) {
  return Join(source, hit, at, false);
}

bool TConnJoiner::JoinBuses(const TConnJoinSource& source, const TConnJoinHit& hit, TPoint at) {
  // Only the target is tested here; Join checks the other side before it merges channels.
  if (!hit.Target || hit.Target->GetKind() != cnkBus) return false;
  return Join(source, hit, at, true);
}
