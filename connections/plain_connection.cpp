/*
 * Keeps a connection as a list of points and a list of segments whose ends are indexes into the
 * points. Removing a point therefore renumbers the segments, and the deleting methods follow one
 * order: remove the point, purge segments with an invalid end, recount the ends, then tell the
 * blocks. Adding, replacing or deleting a point runs UpdateLinkState, which derives the source,
 * the destinations and the end counts from the points. Placement keeps the parent's linked list
 * and its name records in step, and a factory creates connections by kind.
 */
#include "connections/plain_connection.h"

#include "model_api/zpx_call_modes.h"
#include "scheme/block_storage_hooks.h"

#include <algorithm>

#include "connections/bus.h"
#include "connections/conn_change_notices.h"
#include "connections/conn_drawing.h"
#include "connections/conn_end_points.h"
#include "connections/conn_external_params.h"
#include "connections/conn_styles.h"
#include "connections/conn_user_text.h"
#include "model_api/zpx_program_call_records.h"
#include "scheme/block.h"
#include "scheme/block_storage_hooks.h"
#include "scheme/bus_end_stamp.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_object_notices.h"
#include "scheme/model_call_gate.h"

TPlainConnection::TPlainConnection(TMacroBlock* parent) : TConnection(parent) {
  Style.DotSize = 5;
}

TPlainConnection::~TPlainConnection() {
  // The base destructor sends the notices and leaves the parent; the points
  // (and with them their links to blocks) go first.
  for (auto& p : Points) p->Detach();
  Points.clear();
  Segments.clear();
}

// An index outside the list gives null, so AddSegment can look up a segment's ends without
// checking them first.
TConnPoint* TPlainConnection::Point(int32_t index) const {
  if (index < 0 || index >= PointCount()) return nullptr;
  return Points[static_cast<size_t>(index)].get();
}

TConnLine* TPlainConnection::Segment(int32_t index) const {
  if (index < 0 || index >= SegmentCount()) return nullptr;
  return Segments[static_cast<size_t>(index)].get();
}

namespace {

// Enters `self` in `parent`'s list right after `other`.
void LinkAfter(TConnection* self, TConnection* other, TMacroBlock* parent) {
  // `other` must already be in the parent's list and `self` out of it, since the old neighbours of
  // `self` are overwritten without being told.
  self->Prev = other;
  self->Next = other->Next;
  other->Next = self;
  if (self->Next)
    self->Next->Prev = self;
  else
    parent->LastConn = self;
}

}  // namespace

// Reorders within the same parent; null for `other` moves the connection to the front. Itself, a
// connection of another parent or one with the same runtime id is refused before anything is
// unlinked.
void TPlainConnection::PlaceAfter(TConnection* other) {
  if (!Parent || other == this) return;
  if (other && (other->Parent != Parent || other->RuntimeId == RuntimeId)) return;
  TMacroBlock* parent = Parent;
  NoteBusEndChange();
  // Unlink, keeping the runtime id and layer.
  if (Prev)
    Prev->Next = Next;
  else
    parent->FirstConn = Next;
  if (Next)
    Next->Prev = Prev;
  else
    parent->LastConn = Prev;
  if (!other) {
    Prev = nullptr;
    // The unlinking above has already taken this connection out of FirstConn, so it cannot become
    // its own successor. If it was the only one, FirstConn is null here and LastConn has to be set
    // as well.
    Next = parent->FirstConn;
    if (Next)
      Next->Prev = this;
    else
      parent->LastConn = this;
    parent->FirstConn = this;
    parent->ConnNames.Place(this);
    NoteConnectionPlaced(this);
    return;
  }
  LinkAfter(this, other, parent);
  parent->ConnNames.Place(this);
  NoteConnectionPlaced(this);
}

// Unlike PlaceAfter, this can change the parent, so the connection leaves its old one completely
// and is registered anew. The detaching comes first, which means that a null or parentless `other`
// still leaves it detached.
void TPlainConnection::MoveNextTo(TConnection* other) {
  DetachFromParent();
  if (!other || !other->Parent) return;
  TMacroBlock* parent = other->Parent;
  // The id is settled against the new parent before it is used as the key in ConnIds.
  RuntimeId = parent->MakeUniqueConnId(RuntimeId);
  Parent = parent;
  parent->ConnIds.Add(RuntimeId, this);
  LinkAfter(this, other, parent);
  parent->ConnNames.Join(this);
  CountSelectionInParent(1);
  NoteConnectionPlaced(this);
}

// The point must not be null. It goes to the end of the list, so the indexes held by existing
// segments stay valid.
int32_t TPlainConnection::AddPoint(std::unique_ptr<TConnPoint> point) {
  // Taken before the move; the object stays where it is when the list becomes its owner.
  TConnPoint* p = point.get();
  if (p->GetKind() == cpkBus) NoteBusEndChange();
  Points.push_back(std::move(point));
  const int32_t index = PointCount() - 1;
  p->Attach(Parent, RuntimeId, this, index, nullptr);
  p->AutoPlaceLabel(this, index);
  UpdateLinkState(true);
  // A new block end changes only this connection's entries at its block.
  auto* blockEnd = p->GetKind() == cpkBlock ? dynamic_cast<TConnBlockPoint*>(p) : nullptr;
  if (blockEnd && blockEnd->Block) {
    blockEnd->Block->CompileConnectionsOfNewest(this);
  } else {
    p->RecompileTarget();
  }
  CheckErrors();
  return index;
}

// The ends are neither checked nor counted here; a caller that needs SegmentEndCount runs
// CountSegmentEnds afterwards, as DissolvePoint does. With `tellEnds` the points at both ends
// place their labels again, since the new segment may affect them.
int32_t TPlainConnection::AddSegment(std::unique_ptr<TConnLine> segment, bool tellEnds) {
  TConnLine* s = segment.get();
  Segments.push_back(std::move(segment));
  if (tellEnds) {
    if (TConnPoint* p = Point(s->First)) p->AutoPlaceLabel(this, s->First);
    if (TConnPoint* p = Point(s->Second)) p->AutoPlaceLabel(this, s->Second);
  }
  return SegmentCount() - 1;
}

// The new point takes over the index, so segments need no renumbering. With `attach` false it is
// not attached and its target is not recompiled, but label and link state are still brought up to
// date.
void TPlainConnection::ReplacePoint(std::unique_ptr<TConnPoint> point, int32_t index,
                                    bool attach) {
  if (index < 0 || index >= PointCount() || !point) return;
  TConnPoint* p = point.get();
  if (p->GetKind() == cpkBus) NoteBusEndChange();
  // The old point has to leave its target before Set replaces it.
  Points[static_cast<size_t>(index)]->Detach();
  Points.Set(static_cast<size_t>(index), std::move(point));
  if (attach) {
    p->Attach(Parent, RuntimeId, this, index, nullptr);
    p->RecompileTarget();
    CheckErrors();
  }
  p->AutoPlaceLabel(this, index);
  UpdateLinkState(true);
}

void TPlainConnection::ReplaceSegment(std::unique_ptr<TConnLine> segment, int32_t index) {
  if (index < 0 || index >= SegmentCount() || !segment) return;
  Segments[static_cast<size_t>(index)] = std::move(segment);
}

// Segments at the point are not removed but get -1 for that end, and higher indexes drop by one.
// Deleting point 2 turns segment 1-2 into 1 and -1, and segment 3-4 into 2-3. Callers follow with
// PurgeSegments to drop the broken ones.
void TPlainConnection::DeletePointAt(int32_t index) {
  if (index < 0 || index >= PointCount()) return;
  Points[static_cast<size_t>(index)]->Detach();
  Points.erase(Points.begin() + index);
  if (Points.empty()) Points.shrink_to_fit();
  for (auto& s : Segments) {
    for (int32_t* end : {&s->First, &s->Second}) {
      if (*end == index)
        *end = -1;
      else if (*end > index)
        --*end;
    }
  }
  UpdateLinkState(true);
}

void TPlainConnection::RemoveSegmentAt(int32_t index) {
  if (index < 0 || index >= SegmentCount()) return;
  Segments.erase(Segments.begin() + index);
  if (Segments.empty()) Segments.shrink_to_fit();
}

// Drops the segments with an end outside the point list, including the -1 that DeletePointAt
// leaves; the others keep their order.
void TPlainConnection::PurgeSegments() {
  const int32_t count = PointCount();
  auto bad = [count](const std::unique_ptr<TConnLine>& s) {
    return s->First < 0 || s->First >= count || s->Second < 0 || s->Second >= count;
  };
  Segments.erase(std::remove_if(Segments.begin(), Segments.end(), bad), Segments.end());
  if (Segments.empty()) Segments.shrink_to_fit();
}

// A segment with both ends at the point counts once here, while CountSegmentEnds counts both of
// its ends.
int32_t TPlainConnection::SegmentCountAt(int32_t point) const {
  int32_t n = 0;
  for (const auto& s : Segments)
    if (s->First == point || s->Second == point) ++n;
  return n;
}

// Starts again from zero, so it can run after any change; ends outside the list are skipped, which
// makes it usable before a purge too.
void TPlainConnection::CountSegmentEnds() {
  for (auto& p : Points) p->SegmentEndCount = 0;
  const int32_t count = PointCount();
  for (const auto& s : Segments) {
    if (s->First >= 0 && s->First < count) ++Points[static_cast<size_t>(s->First)]->SegmentEndCount;
    if (s->Second >= 0 && s->Second < count)
      ++Points[static_cast<size_t>(s->Second)]->SegmentEndCount;
  }
}

// Reports the far ends of the first two segments at the point, in segment order; further ones are
// ignored. A neighbour not found is -1, as is its segment, and each output pointer may be null.
void TPlainConnection::PointNeighbours(int32_t point, int32_t* first, int32_t* second,
                                       int32_t* firstSegment, int32_t* secondSegment,
                                       TPoint* firstControl, TPoint* secondControl) const {
  int32_t ends[2] = {-1, -1};
  int32_t segs[2] = {-1, -1};
  TPoint controls[2];
  int32_t found = 0;
  if (point >= 0 && point < PointCount()) {
    for (int32_t i = 0; i < SegmentCount() && found < 2; ++i) {
      const TConnLine* s = Segments[static_cast<size_t>(i)].get();
      const int32_t far = s->OtherEnd(point);
      // A segment without a valid far end does not use up one of the two places.
      if (far < 0) continue;
      ends[found] = far;
      segs[found] = i;
      if (s->GetKind() == cskBezier) {
        const auto* b = static_cast<const TConnBezier*>(s);
        // The offset that belongs to the neighbour's end.
        controls[found] = s->Second == point ? TPoint{b->DX1, b->DY1} : TPoint{b->DX2, b->DY2};
      }
      ++found;
    }
  }
  if (first) *first = ends[0];
  if (second) *second = ends[1];
  if (firstSegment) *firstSegment = segs[0];
  if (secondSegment) *secondSegment = segs[1];
  if (firstControl) *firstControl = controls[0];
  if (secondControl) *secondControl = controls[1];
}

// The number of segments at the point decides: more than two goes to DeletePoint, two are joined
// into one, and one or none disappears with the point. A negative `segmentsAtPoint` has them
// counted here.
void TPlainConnection::DissolvePoint(int32_t index, int32_t segmentsAtPoint) {
  if (index < 0 || index >= PointCount()) return;
  const int32_t n = segmentsAtPoint < 0 ? SegmentCountAt(index) : segmentsAtPoint;
  if (n > 2) {
    DeletePoint(index);
    return;
  }
  if (n == 2) {
    int32_t first, second, seg1, seg2;
    TPoint c1, c2;
    PointNeighbours(index, &first, &second, &seg1, &seg2, &c1, &c2);
    // Two segments that do not lead to two valid neighbours cannot be joined, so nothing changes.
    if (first < 0 || second < 0) return;
    // The joined segment is a curve only when both old ones are; it then keeps the control offset
    // at each outer end. A curve and a straight line become a straight line.
    const bool curves = Segments[static_cast<size_t>(seg1)]->GetKind() == cskBezier &&
                        Segments[static_cast<size_t>(seg2)]->GetKind() == cskBezier;
    if (curves)
      AddSegment(std::make_unique<TConnBezier>(first, second, c1.x, c1.y, c2.x, c2.y), true);
    else
      AddSegment(std::make_unique<TConnLine>(first, second), true);
    // The new segment was added with the old indexes and is renumbered here with the rest.
    // Dissolving point 1 of 0-1-2 adds segment 0-2, which becomes 0-1, while the two old segments
    // get a -1 end and are purged. The new one was appended last and stays last, so SegmentCount()
    // - 1 names it below.
    DeletePointAt(index);
    PurgeSegments();
    CountSegmentEnds();
    SendConnGeometry(cgoPointDissolved, -1, 0, SegmentCount() - 1);
    return;
  }
  // With a single segment, the purge removes it because this deletion leaves it with a -1 end.
  DeletePointAt(index);
  PurgeSegments();
  CountSegmentEnds();
  SendConnGeometry(cgoRebuilt, -1, 0, -1);
}

// Negative counts are worked out here. When neither end has exactly one segment, the work goes to
// DeleteSegment; otherwise a loose end is removed and the segment goes with it.
void TPlainConnection::DeleteSegmentAt(int32_t index, int32_t endSegments1,
                                       int32_t endSegments2) {
  if (index < 0 || index >= SegmentCount()) return;
  const TConnLine* s = Segments[static_cast<size_t>(index)].get();
  const int32_t a = s->First;
  const int32_t b = s->Second;
  const int32_t n1 = endSegments1 < 0 ? SegmentCountAt(a) : endSegments1;
  const int32_t n2 = endSegments2 < 0 ? SegmentCountAt(b) : endSegments2;
  if (n1 != 1 && n2 != 1) {
    DeleteSegment(index);
    return;
  }
  // The segment itself is dropped by the purge, since deleting its end sets that end to -1. The
  // first end is taken when both have a count of 1.
  DeletePointAt(n1 == 1 ? a : b);
  PurgeSegments();
  CountSegmentEnds();
  SendConnGeometry(cgoRebuilt, -1, 0, -1);
}

// Points are copied before segments because the segments need the new indexes. The result is the
// new index of `keepPoint`, or -1 when it was skipped or does not exist. `names`, when given,
// collects the non-empty block names of the copied points.
int32_t TPlainConnection::AppendCopyOf(const TPlainConnection& other, int32_t skipPoint,
                                       int32_t keepPoint, std::vector<QString>* names) {
  const int32_t base = PointCount();
  int32_t kept = -1;
  for (int32_t i = 0; i < other.PointCount(); ++i) {
    if (i == skipPoint) continue;
    std::unique_ptr<TConnPoint> copy = other.Points[static_cast<size_t>(i)]->Clone();
    if (names) {
      const QString name = copy->GetBlockNameW();
      if (!name.isEmpty()) names->push_back(name);
    }
    const int32_t at = AddPoint(std::move(copy));
    if (i == keepPoint) kept = at;
  }
  // Shifts an index past the points already here and closes the gap of the skipped one. With 3
  // points here and point 1 skipped, 0 becomes 3 and 2 becomes 2 + 3 - 1 = 4.
  auto renumber = [&](int32_t e) {
    int32_t r = e + base;
    if (skipPoint >= 0 && e > skipPoint) --r;
    return r;
  };
  for (const auto& s : other.Segments) {
    // A segment at the skipped point would have no end to go to.
    if (skipPoint >= 0 && (s->First == skipPoint || s->Second == skipPoint)) continue;
    std::unique_ptr<TConnLine> copy = s->Clone();
    copy->First = renumber(copy->First);
    copy->Second = renumber(copy->Second);
    AddSegment(std::move(copy), true);
  }
  return kept;
}

void TPlainConnection::ClearGeometry() {
  // A connection that holds nothing to drop (a fresh one, as every loaded
  // connection starts) is left as it is: its link state built again from no
  // points would be the same, and nothing changed to tell the subsystem.
  const bool holdsNothing = Points.empty() && Segments.empty() && !Label && SourcePoint < 0 &&
                            Destinations.empty();
  if (!holdsNothing) {
    ClearLinkState();
    for (auto& p : Points) p->Detach();
    Points.clear();
    Points.shrink_to_fit();
    Segments.clear();
    Segments.shrink_to_fit();
    Label.reset();
    UpdateLinkState(true);
  }
  // Runs in both cases, because the test above does not look at the alternative appearance.
  ClearAltAppearance();
}

// A point that fails its check is replaced by an internal point at the same position and index, so
// the drawing and the segments' ends stay as they were. Returns how many were replaced.
int32_t TPlainConnection::FreeUnboundPoints(TTextFileStack* errors) {
  const std::string prefix = Parent ? Parent->GetFullNameOrRoot() : std::string();
  int32_t replaced = 0;
  for (int32_t i = 0; i < PointCount(); ++i) {
    TConnPoint* p = Points[static_cast<size_t>(i)].get();
    if (p->Check(errors, this, i, prefix)) continue;
    // Read before the point is detached and replaced.
    const TPoint at = p->GetPosition(false);
    p->Detach();
    Points.Set(static_cast<size_t>(i), std::make_unique<TConnInternalPoint>(at.x, at.y));
    ++replaced;
  }
  return replaced;
}

void TPlainConnection::CheckPoints(TTextFileStack* errors) {
  const std::string prefix = Parent ? Parent->GetFullNameOrRoot() : std::string();
  for (int32_t i = 0; i < PointCount(); ++i)
    Points[static_cast<size_t>(i)]->Check(errors, this, i, prefix);
}

void TPlainConnection::AutoPlaceLabels() {
  for (int32_t i = 0; i < PointCount(); ++i) Points[static_cast<size_t>(i)]->AutoPlaceLabel(this, i);
}

// Calls the model of the block at each block point. A block attached at two points gets two calls,
// told apart by BlockPointNum; a `selectionFilter` of 0 lets every block through, another value
// only those whose Selected equals it.
void TPlainConnection::SendConnGeometry(int32_t operation, int32_t opPoint,
                                        uint8_t selectionFilter, int32_t opLine) {
  for (int32_t i = 0; i < PointCount(); ++i) {
    TConnPoint* p = Points[static_cast<size_t>(i)].get();
    if (p->GetKind() != cpkBlock) continue;
    TBlock* block = static_cast<TConnBlockPoint*>(p)->Block;
    if (!block) continue;
    if (selectionFilter != 0 && block->Selected != selectionFilter) continue;
    // Made anew for each point, so nothing a model writes into the record reaches the next call.
    ZPX_CONNCHANGEGEOMETRYDATA record{};
    record.servSize = static_cast<int32_t>(sizeof(record));
    record.Conn = this;
    record.BlockPointNum = i;
    record.Operation = operation;
    record.OpPointNum = opPoint;
    record.OpLineNum = opLine;
    block->CallModelInMode(ZPX_BFM_CONNGEOMETRY, &record, bhlOthers, nullptr, nullptr);
  }
}

// Rebuilds everything from the points, so it can be called after any change to them. Only plain
// connections have a source and destinations; for another kind both are cleared, while the segment
// ends are counted for all.
void TPlainConnection::UpdateLinkState(bool notify) {
  if (GetKind() == cnkPlain) {
    Destinations.clear();
    SourcePoint = -1;
    for (int32_t i = 0; i < PointCount(); ++i) {
      const TConnPoint* p = Points[static_cast<size_t>(i)].get();
      // Points with a sub-index of 0 or more are neither source nor destination.
      if (p->GetSubIndex() >= 0) continue;
      if (p->IsInput()) Destinations.push_back(i);
      // The first output in point order becomes the source; later outputs do not replace it.
      if (SourcePoint < 0 && p->IsOutput()) SourcePoint = i;
    }
    const std::string signature = TypeSignature(-1, nullptr);
    // An empty signature gives nothing to compare with, so the points are not checked.
    if (!signature.empty())
      for (int32_t i = 0; i < PointCount(); ++i)
        Points[static_cast<size_t>(i)]->CheckLinkType(signature, i == SourcePoint);
  } else {
    ClearLinkState();
  }
  CountSegmentEnds();
  if (notify && Parent) NotifyConnChanged(Parent, this);
}

void TPlainConnection::ClearLinkState() {
  SourcePoint = -1;
  Destinations.clear();
  Destinations.shrink_to_fit();
}

void TPlainConnection::ClearAltAppearance() {
  // The appearance in use stays as it is.
  AltStyles.reset();
  AltIndex = -1;
  Style.AskModel = 0;
}

// While alternative styles exist, Style holds the appearance in use and the stored one is in
// AltStyles->Base; without them the two are the same object.
const TConnectionStyle& TPlainConnection::StoredStyle() const {
  return AltStyles ? AltStyles->Base : Style;
}

// Changes made through this reference leave the appearance in use alone while alternative styles
// exist.
TConnectionStyle& TPlainConnection::StoredStyle() { return AltStyles ? AltStyles->Base : Style; }

void TPlainConnection::SetUserText(const std::string& text, int32_t alignment) {
  const bool created = !Label;
  if (created) Label = std::make_unique<TConnUserText>();
  Label->Alignment = static_cast<int8_t>(alignment);
  Label->SetText(text);
  // A text of blanks only leaves no label either.
  if (Label->LineCount() == 0) {
    Label.reset();
    return;
  }
  // Only a new label gets its anchor computed; changing the text of an existing one leaves its
  // place alone.
  if (created) UpdateTextAnchor();
}

void TPlainConnection::DeleteUserText() {
  Label.reset();
  // The flag describes the label, so it goes with it and does not carry over to a later one.
  Flags &= ~cfLabelNoTranslate;
}

void TPlainConnection::UnanchorLabel() {
  if (!Label || Label->SegmentIndex < 0) return;
  // The point at the stored parameter on the segment's line or curve; a
  // segment that no longer exists leaves the anchor where it is.
  if (!UnanchorConnLabel(*this)) Label->SegmentIndex = -1;
}

// Gives null for a kind that is neither plain nor bus.
TConnection* CreateConnectionOfKind(TMacroBlock* parent, int32_t kind) {
  if (kind == cnkPlain) return new TPlainConnection(parent);
  if (kind == cnkBus) return new TBus(parent);
  return nullptr;
}

namespace {

// Lets code that knows only the TConnectionFactory interface create the concrete kinds.
class TConnectionKindFactory : public TConnectionFactory {
 public:
  TConnection* NewConnectionOfKind(TMacroBlock* subsystem, int32_t kind) override {
    return CreateConnectionOfKind(subsystem, kind);
  }
};

}  // namespace

TConnectionFactory& ConnectionKinds() {
  // Built at the first call and kept until the program ends, so the pointer that
  // InstallConnectionKinds hands out stays valid.
  static TConnectionKindFactory factory;
  return factory;
}

void InstallConnectionKinds() { InstallConnectionFactory(&ConnectionKinds()); }
