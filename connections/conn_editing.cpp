// TPlainConnection: the edits of the net a user makes (inserting and
// deleting points, cutting segments, deleting branches, dropping straight
// bends, committing a drag, shifting and mirroring) and the small geometry
// queries they share. Deleting can break the net into pieces: every piece
// of two or more points becomes a connection of its own, placed directly
// after this one.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "connections/conn_end_points.h"
#include "connections/conn_user_text.h"
#include "connections/plain_connection.h"
#include "foundation/geometry_helpers.h"
#include "scheme/macro_block.h"

namespace {

// Squared distance from p to the segment a-b (to the nearer end when the
// perpendicular foot falls outside), exact in doubles.
double EditSquaredDistanceToSegment(TPoint a, TPoint b, TPoint p) {
  // Each operand becomes a double before the subtraction, so coordinates far apart cannot overflow
  // int32.
  const double abx = double(b.x) - a.x, aby = double(b.y) - a.y;
  const double apx = double(p.x) - a.x, apy = double(p.y) - a.y;
  const double len2 = abx * abx + aby * aby;
  // When a and b coincide, t stays 0 and the result is the distance to a. For a = (0,0), b =
  // (10,0), p = (4,3), t is 0.4, dx is 0, dy is 3 and the result is 9.
  double t = len2 > 0 ? (apx * abx + apy * aby) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  const double dx = apx - t * abx, dy = apy - t * aby;
  return dx * dx + dy * dy;
}

}  // namespace

// ------------------------------------------------------------- queries

int32_t TPlainConnection::FindSegmentAt(int32_t point, int32_t fromSegment,
                                        int32_t* otherEnd) const {
  // Reset before any return, because LinkedPointIndex ignores the return value and reads only this
  // result.
  if (otherEnd) *otherEnd = -1;
  if (point < 0 || point >= PointCount()) return -1;
  // A negative start counts as 0. To walk through all segments at a point, pass the last result
  // plus 1.
  for (int32_t i = std::max(0, fromSegment); i < SegmentCount(); ++i) {
    const int32_t far = Segments[static_cast<size_t>(i)]->OtherEnd(point);
    if (far < 0) continue;
    if (otherEnd) *otherEnd = far;
    return i;
  }
  return -1;
}

// With several segments at the point, the one with the lowest index decides; -1 when no segment
// touches it.
int32_t TPlainConnection::LinkedPointIndex(int32_t point) const {
  int32_t far = -1;
  FindSegmentAt(point, 0, &far);
  return far;
}

TPoint TPlainConnection::LinkedPointPosition(int32_t point, TPoint fallback) const {
  const TConnPoint* p = Point(LinkedPointIndex(point));
  return p ? p->GetPosition(false) : fallback;
}

// Compares addresses only and never reads through `point`. The edits below hold a point by address
// across removals, which shift indices, and look its new index up here.
int32_t TPlainConnection::IndexOfPoint(const TConnPoint* point) const {
  for (int32_t i = 0; i < PointCount(); ++i)
    if (Points[static_cast<size_t>(i)].get() == point) return i;
  return -1;
}

int32_t TPlainConnection::IndexOfSegment(const TConnLine* segment) const {
  for (int32_t i = 0; i < SegmentCount(); ++i)
    if (Segments[static_cast<size_t>(i)].get() == segment) return i;
  return -1;
}

// Shapes the segment between the given positions, indexed by point number, instead of the points'
// own, so a changed layout can be tried without moving a point. The ends are checked against the
// size of `positions`; on false `geometry` is left untouched.
bool TPlainConnection::SegmentGeometryFrom(TLineGeometry& geometry, int32_t segment,
                                           const std::vector<TPoint>& positions) const {
  const TConnLine* line = Segment(segment);
  if (!line) return false;
  const int32_t n = static_cast<int32_t>(positions.size());
  if (line->First < 0 || line->First >= n || line->Second < 0 || line->Second >= n) return false;
  geometry = line->GeometryBetween(positions[static_cast<size_t>(line->First)],
                                   positions[static_cast<size_t>(line->Second)]);
  return true;
}

// --------------------------------------------------------------- edits

int32_t TPlainConnection::InsertPoint(int32_t segment, int32_t x, int32_t y, bool snapToGrid) {
  TLineGeometry geometry;
  if (!SegmentGeometry(segment, geometry)) return -1;
  double t = 0;
  // The new point goes to the place on the segment nearest to (x, y), not to (x, y) itself; t is
  // its parameter along the segment.
  TPoint at = geometry.NearestPoint(TPoint{x, y}, nullptr, &t);
  // Snapping comes after the projection and can take the point off the segment, while t stays that
  // of the unsnapped place. An axis whose grid is 0 or less is not rounded.
  if (snapToGrid && Parent) {
    if (Parent->GridX > 0) at.x = RoundToMultiple(at.x, Parent->GridX);
    if (Parent->GridY > 0) at.y = RoundToMultiple(at.y, Parent->GridY);
  }
  // The end indices are copied out because `old` must not be used once RemoveSegmentAt has run
  // below.
  const TConnLine* old = Segments[static_cast<size_t>(segment)].get();
  const int32_t first = old->First;
  const int32_t second = old->Second;
  std::unique_ptr<TConnLine> head, tail;
  // The point is added first since both halves need its index k. `first` and `second` are used
  // afterwards, so this relies on AddPoint leaving existing indices as they are.
  const int32_t k = AddPoint(std::make_unique<TConnInternalPoint>(at.x, at.y));
  TLineGeometry front, back;
  TLineGeometry reversed = geometry;
  reversed.Reverse();
  // BezierHead yields the part from the start up to a parameter, so the tail is taken as a head of
  // the reversed curve. With t = 0.25, `front` covers the first quarter and `back` the other three
  // quarters, seen from the second end. If either call fails, both halves become straight lines.
  if (geometry.BezierHead(front, t) && reversed.BezierHead(back, 1.0 - t)) {
    // `back` runs from the second end to the new point: its offsets swap
    // back into the segment's direction.
    head = std::make_unique<TConnBezier>(first, k, front.C1.x, front.C1.y, front.C2.x,
                                         front.C2.y);
    tail = std::make_unique<TConnBezier>(k, second, back.C2.x, back.C2.y, back.C1.x,
                                         back.C1.y);
  } else {
    head = std::make_unique<TConnLine>(first, k);
    tail = std::make_unique<TConnLine>(k, second);
  }
  RemoveSegmentAt(segment);
  AddSegment(std::move(head), true);
  AddSegment(std::move(tail), true);
  UpdateLinkState(false);
  GeometryChanged(0);
  return k;
}

namespace {

// A new connection of `source`'s kind after it, holding clones of the
// points and segments whose marks equal `group`; the new indices of the
// cloned points go to `newIndex`.
TPlainConnection* EditSplitOff(TPlainConnection& source, const std::vector<int32_t>& pointMarks,
                               const std::vector<int32_t>& segmentMarks, int32_t group,
                               std::vector<int32_t>& newIndex) {
  auto* piece = static_cast<TPlainConnection*>(CreateConnectionOfKind(nullptr, source.GetKind()));
  if (!piece) return nullptr;
  piece->Style = source.Style;
  piece->MoveNextTo(&source);
  piece->EnsureId();
  piece->LayerId = source.LayerId;
  piece->MergeChannelsFrom(&source);
  // -1 marks a point that was not cloned. If points 1 and 3 of four are cloned as 0 and 1, this
  // ends as -1, 0, -1, 1 and a segment 1-3 becomes 0-1.
  newIndex.assign(pointMarks.size(), -1);
  // The source keeps its own points and segments here; the callers remove them afterwards with
  // EditRemoveMarked, using the same marks.
  for (size_t i = 0; i < pointMarks.size(); ++i)
    if (pointMarks[i] == group) newIndex[i] = piece->AddPoint(source.Points[i]->Clone());
  for (size_t i = 0; i < segmentMarks.size(); ++i) {
    if (segmentMarks[i] != group) continue;
    std::unique_ptr<TConnLine> copy = source.Segments[i]->Clone();
    // Indexing is in range because EditSpreadMark gives a group only to segments whose two ends
    // exist.
    copy->First = newIndex[static_cast<size_t>(copy->First)];
    copy->Second = newIndex[static_cast<size_t>(copy->Second)];
    // A segment with an end outside the group has nothing to attach to in the piece and is not
    // copied.
    if (copy->First < 0 || copy->Second < 0) continue;
    piece->AddSegment(std::move(copy), true);
  }
  return piece;
}

// Removes every segment, then every point, whose mark is not 0, each from
// the highest index down.
void EditRemoveMarked(TPlainConnection& c, const std::vector<int32_t>& pointMarks,
                      const std::vector<int32_t>& segmentMarks) {
  // Going down keeps the marks aligned with what is left: with 2 and 5 marked, removing 2 first
  // would shift 5 to 4. Segments go before points so that the marked segments at a point are gone
  // when it is deleted.
  for (int32_t i = static_cast<int32_t>(segmentMarks.size()) - 1; i >= 0; --i)
    if (segmentMarks[static_cast<size_t>(i)] != 0) c.RemoveSegmentAt(i);
  for (int32_t i = static_cast<int32_t>(pointMarks.size()) - 1; i >= 0; --i)
    if (pointMarks[static_cast<size_t>(i)] != 0) c.DeletePointAt(i);
}

// Spreads `group` from the points already marked with it over the
// segments without a mark, until a pass marks nothing. Points marked
// otherwise are not taken over.
void EditSpreadMark(const TPlainConnection& c, std::vector<int32_t>& pointMarks,
                    std::vector<int32_t>& segmentMarks, int32_t group) {
  const int32_t count = c.PointCount();
  bool marked = true;
  // One pass is not enough when a segment comes before the one that links it. With segment 0 =
  // 2-3, segment 1 = 1-2 and point 1 marked, the first pass reaches point 2, the second point 3,
  // and the third marks nothing and ends the loop. Every further pass needs a newly marked
  // segment, so the loop terminates.
  while (marked) {
    marked = false;
    for (int32_t i = 0; i < c.SegmentCount(); ++i) {
      // A segment marked beforehand acts as a barrier. The callers mark the segments to be deleted
      // first, so that the spread cannot cross them.
      if (segmentMarks[static_cast<size_t>(i)] != 0) continue;
      const TConnLine* s = c.Segments[static_cast<size_t>(i)].get();
      if (s->First < 0 || s->First >= count || s->Second < 0 || s->Second >= count) continue;
      int32_t& a = pointMarks[static_cast<size_t>(s->First)];
      int32_t& b = pointMarks[static_cast<size_t>(s->Second)];
      if (a != group && b != group) continue;
      segmentMarks[static_cast<size_t>(i)] = group;
      if (a == 0) a = group;
      if (b == 0) b = group;
      marked = true;
    }
  }
}

}  // namespace

void TPlainConnection::DeletePoint(int32_t index) {
  int32_t a = -1, b = -1;
  PointNeighbours(index, &a, &b, nullptr, nullptr, nullptr, nullptr);
  // A point without two neighbours, such as a free end, is left alone.
  if (a < 0 || b < 0) return;
  // Two segments to one neighbour: joining would make a segment from the
  // neighbour to itself.
  const TConnLine* join = nullptr;
  if (a != b) {
    // The join is added before the mark vectors are sized, so that it has a mark of its own. It is
    // straight whatever shape the two old segments had. Its address is kept because the removals
    // below shift its index.
    const int32_t joined = AddSegment(std::make_unique<TConnLine>(a, b), true);
    join = Segments[static_cast<size_t>(joined)].get();
  }
  std::vector<int32_t> pointMarks(static_cast<size_t>(PointCount()), 0);
  std::vector<int32_t> segmentMarks(static_cast<size_t>(SegmentCount()), 0);
  // Both are negative to stay apart from 0 (unmarked) and from the piece numbers, which count up
  // from 1.
  constexpr int32_t kDelete = -1;
  constexpr int32_t kStays = -2;
  pointMarks[static_cast<size_t>(index)] = kDelete;
  std::vector<int32_t> farEnds;
  for (int32_t i = 0; i < SegmentCount(); ++i) {
    const int32_t far = Segments[static_cast<size_t>(i)]->OtherEnd(index);
    if (far < 0) continue;
    segmentMarks[static_cast<size_t>(i)] = kDelete;
    // A segment from the point to itself has no far end to start a piece from.
    if (far != index) farEnds.push_back(far);
  }
  // What is still joined to the two neighbours stays; a branch that leads
  // back to them is no piece of its own.
  pointMarks[static_cast<size_t>(a)] = kStays;
  pointMarks[static_cast<size_t>(b)] = kStays;
  // This has to run before the pieces are numbered; otherwise a branch leading back to a neighbour
  // would be split off.
  EditSpreadMark(*this, pointMarks, segmentMarks, kStays);
  int32_t groups = 0;
  for (int32_t far : farEnds) {
    // Already reached: a neighbour that stays, or a branch joined to an earlier one. If far ends 3
    // and 4 are linked to each other, 3 opens a group that takes in 4, and 4 opens none.
    if (pointMarks[static_cast<size_t>(far)] != 0) continue;
    ++groups;
    pointMarks[static_cast<size_t>(far)] = groups;
    EditSpreadMark(*this, pointMarks, segmentMarks, groups);
  }
  // Each piece is placed directly after this connection as it is made.
  for (int32_t g = 1; g <= groups; ++g) {
    // A single point left over has no segment; it gets no connection and is removed with the rest
    // of the marked elements.
    if (std::count(pointMarks.begin(), pointMarks.end(), g) < 2) continue;
    std::vector<int32_t> newIndex;
    if (TPlainConnection* piece = EditSplitOff(*this, pointMarks, segmentMarks, g, newIndex))
      piece->SendConnGeometry(cgoRebuilt, -1, 0, -1);
  }
  // EditRemoveMarked deletes whatever is not 0, so what stays must be cleared first. The split-off
  // groups keep their marks, and their originals are deleted now that clones exist.
  for (int32_t& m : pointMarks)
    if (m == kStays) m = 0;
  for (int32_t& m : segmentMarks)
    if (m == kStays) m = 0;
  EditRemoveMarked(*this, pointMarks, segmentMarks);
  if (join)
    SendConnGeometry(cgoPointDissolved, -1, 0, IndexOfSegment(join));
  else
    SendConnGeometry(cgoRebuilt, -1, 0, -1);
}

void TPlainConnection::DeleteSegment(int32_t index) {
  const TConnLine* cut = Segment(index);
  if (!cut) return;
  const int32_t e1 = cut->First;
  const int32_t e2 = cut->Second;
  // With an end out of range there are no two sides to separate, so only the segment itself goes.
  if (e1 < 0 || e1 >= PointCount() || e2 < 0 || e2 >= PointCount()) {
    RemoveSegmentAt(index);
    SendConnGeometry(cgoRebuilt, -1, 0, -1);
    return;
  }
  const TConnPoint* first = Points[static_cast<size_t>(e1)].get();
  std::vector<int32_t> pointMarks(static_cast<size_t>(PointCount()), 0);
  std::vector<int32_t> segmentMarks(static_cast<size_t>(SegmentCount()), 0);
  // Marked before the spread, so that the group starting at e2 does not pass through the cut.
  segmentMarks[static_cast<size_t>(index)] = -1;
  pointMarks[static_cast<size_t>(e2)] = 1;
  EditSpreadMark(*this, pointMarks, segmentMarks, 1);
  TPlainConnection* piece = nullptr;
  int32_t e2New = -1;
  // An e2 with nothing else attached makes no piece; its mark still has it removed below.
  if (std::count(pointMarks.begin(), pointMarks.end(), 1) >= 2) {
    std::vector<int32_t> newIndex;
    piece = EditSplitOff(*this, pointMarks, segmentMarks, 1, newIndex);
    e2New = newIndex[static_cast<size_t>(e2)];
  }
  EditRemoveMarked(*this, pointMarks, segmentMarks);
  // Looked up by address, since the removals may have shifted e1.
  const int32_t e1Now = IndexOfPoint(first);
  // A former junction of three segments has two left after the cut and may now lie on a straight
  // line. The same applies to e2 in the piece.
  if (e1Now >= 0) DropStraightPoint(e1Now, true);
  if (piece) {
    piece->DropStraightPoint(e2New, true);
    piece->SendConnGeometry(cgoRebuilt, -1, 0, -1);
  }
  SendConnGeometry(cgoRebuilt, -1, 0, -1);
}

bool TPlainConnection::DeleteBranch(int32_t point, int32_t segment, bool checkOnly) {
  if (point < 0) {
    const TConnLine* s = Segment(segment);
    if (!s) return false;
    // With only a segment given, the branch starts at the end that is no junction, a junction
    // being a point with more than two segments. A segment between two junctions is refused
    // because it has no loose side.
    const bool firstJunction = SegmentCountAt(s->First) > 2;
    if (firstJunction && SegmentCountAt(s->Second) > 2) return false;
    point = firstJunction ? s->Second : s->First;
  }
  if (point < 0 || point >= PointCount()) return false;
  std::vector<int32_t> pointMarks(static_cast<size_t>(PointCount()), 0);
  std::vector<int32_t> segmentMarks(static_cast<size_t>(SegmentCount()), 0);
  pointMarks[static_cast<size_t>(point)] = 1;
  const int32_t count = PointCount();
  int32_t junction = -1;
  bool marked = true;
  // Spreads from the start point through ends and bends and stops at the first junction, which
  // stays unmarked and so survives. In a net 0-1, 1-2, 1-3 starting at point 0, segment 0-1 is
  // marked and point 1 becomes the junction. The start point is marked whatever its segment count.
  while (marked) {
    marked = false;
    for (int32_t i = 0; i < SegmentCount(); ++i) {
      if (segmentMarks[static_cast<size_t>(i)] != 0) continue;
      const TConnLine* s = Segments[static_cast<size_t>(i)].get();
      if (s->First < 0 || s->First >= count || s->Second < 0 || s->Second >= count) continue;
      if (!pointMarks[static_cast<size_t>(s->First)] && !pointMarks[static_cast<size_t>(s->Second)])
        continue;
      segmentMarks[static_cast<size_t>(i)] = 1;
      marked = true;
      for (int32_t end : {s->First, s->Second}) {
        if (pointMarks[static_cast<size_t>(end)]) continue;
        if (SegmentCountAt(end) <= 2) {
          pointMarks[static_cast<size_t>(end)] = 1;
        } else if (junction >= 0) {
          return false;  // a second junction (or the same one again)
        } else {
          junction = end;
        }
      }
    }
  }
  // Only marks were written so far, so both a refusal and a mere check leave the net as it was.
  if (checkOnly) return true;
  // Null when no junction was met; then everything linked to the start point is removed.
  const TConnPoint* kept = junction >= 0 ? Points[static_cast<size_t>(junction)].get() : nullptr;
  EditRemoveMarked(*this, pointMarks, segmentMarks);
  if (kept) DropStraightPoint(IndexOfPoint(kept), true);
  SendConnGeometry(cgoRebuilt, -1, 0, -1);
  return true;
}

bool TPlainConnection::DropStraightPoint(int32_t point, bool onlyIfBend) {
  if (point < 0 || point >= PointCount()) return false;
  // Without `onlyIfBend`, a junction can be dissolved too.
  if (onlyIfBend && SegmentCountAt(point) != 2) return false;
  int32_t a = -1, b = -1;
  PointNeighbours(point, &a, &b, nullptr, nullptr, nullptr, nullptr);
  if (a < 0 || b < 0) return false;
  const double d = EditSquaredDistanceToSegment(Points[static_cast<size_t>(a)]->GetPosition(false),
                                                Points[static_cast<size_t>(b)]->GetPosition(false),
                                                Points[static_cast<size_t>(point)]->GetPosition(false));
  // The limit is one scheme unit from the straight line between the neighbours. Between (0,0) and
  // (10,1), a point at (5,0) gives about 0.25 and is dissolved; between (0,0) and (10,0), one at
  // (5,1) gives exactly 1 and stays. A point beyond a neighbour is measured to that neighbour, so
  // a spur is not taken for a straight bend.
  if (d >= 1.0) return false;
  DissolvePoint(point, 2);
  return true;
}

void TPlainConnection::ApplyDrag() {
  if (PointCount() < 2 || SegmentCount() < 1) return;
  // Each point's Current becomes its stored position, so Current must already hold the dragged
  // place of every point, including those that did not move.
  for (auto& p : Points) p->SetPosition(p->Current.x, p->Current.y);
}

void TPlainConnection::NotifyDragGeometry() {
  // At most one notice is sent per call. A selected connection reports only if some point does not
  // move with the selection; any other connection reports only if some point does.
  if (Selected == 1) {
    for (const auto& p : Points)
      if (!p->MovesWithSelection(1)) {
        SendConnGeometry(cgoDraggedWithoutBlocks, -1, 0, -1);
        return;
      }
    return;
  }
  for (const auto& p : Points)
    if (p->MovesWithSelection(2)) {
      SendConnGeometry(cgoBlocksDraggedWithout, -1, 0, -1);
      return;
    }
}

void TPlainConnection::MoveBy(int32_t dx, int32_t dy, bool finalPass) {
  // The final call ignores dx and dy and only places labels. It belongs after the moving calls for
  // everything that is shifted, as label placement depends on where things end up.
  if (finalPass) {
    // Blocks and free points all stand at their new places now.
    AutoPlaceLabels();
    return;
  }
  if (dx == 0 && dy == 0) return;
  // Points without a free position are skipped; shifting them here as well would add to the
  // movement of what they are attached to.
  for (auto& p : Points)
    if (p->HasFreePosition()) p->MoveBy(dx, dy);
  // A label tied to a segment moves with it; an absolute one is moved.
  if (Label && (Flags & cfLabelShown) && Label->SegmentIndex < 0) {
    Label->AnchorX += dx;
    Label->AnchorY += dy;
  }
}

void TPlainConnection::MirrorFreePoints(int32_t axisSum, bool horizontal) {
  for (int32_t i = 0; i < PointCount(); ++i) {
    TConnPoint* p = Points[static_cast<size_t>(i)].get();
    const int32_t kind = p->GetKind();
    // These ends are stored relative to their block, so mirroring them as absolute positions would
    // be wrong; MirrorBlockEnd handles them.
    if (kind == cpkBlock || kind == cpkBusPort) continue;
    const TPoint at = p->GetPosition(false);
    if (horizontal)
      p->SetPosition(axisSum - at.x, at.y);
    else
      p->SetPosition(at.x, axisSum - at.y);
    p->AutoLabel(this, i);
  }
}

void TPlainConnection::MirrorBlockEnd(void* point, int32_t axisSum, bool horizontal,
                                      int32_t oldBlock, int32_t newBlock) {
  // The pointer serves only as an address to look up; one that is not a point of this connection
  // is ignored.
  const int32_t index = IndexOfPoint(static_cast<TConnPoint*>(point));
  if (index < 0) return;
  TConnPoint* p = Points[static_cast<size_t>(index)].get();
  const int32_t kind = p->GetKind();
  if (kind != cpkBlock && kind != cpkBusPort) return;
  // Block ends keep their offset from the block as the stored position.
  auto* end = static_cast<TConnInternalPoint*>(p);
  int32_t& offset = horizontal ? end->X : end->Y;
  // The old absolute place is oldBlock + offset, its mirror image is axisSum minus that, and
  // subtracting newBlock makes it relative again. With axisSum 200, oldBlock 30, offset 10 and
  // newBlock 140, the place 40 maps to 160 and the new offset is 20.
  offset = axisSum - offset - oldBlock - newBlock;
  p->AutoLabel(this, index);
}
