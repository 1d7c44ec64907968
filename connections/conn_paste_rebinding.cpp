// Re-binding the ends of pasted connections to new elements of the indexed
// variables and channels they were copied from.

#include "connections/conn_paste_rebinding.h"

#include <cstdint>
#include <string>
#include <utility>

#include "connections/bus.h"
#include "connections/conn_drawing.h"
#include "connections/conn_end_points.h"
#include "connections/line_geometry.h"
#include "foundation/e_rect.h"
#include "foundation/geometry_helpers.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "variables/var_paths.h"

namespace {

// The name with its element index replaced by the one after `highest`;
// false when the name has no index or no index follows `highest`.
bool NextElementName(std::string& name, int32_t highest) {
  std::string stem, after;
  char bracket = 0;
  int32_t number = 0;
  if (!SplitIndexedName(name, stem, bracket, number, after)) return false;
  // One past INT32_MAX would overflow. Otherwise the name's own number is dropped: "u(3)" with
  // highest 7 becomes "u(8)".
  if (highest == INT32_MAX) return false;
  name = stem + bracket + std::to_string(highest + 1) + after;
  return true;
}

// The stem of an indexed name (the text before its first bracket).
std::string IndexedStem(const std::string& name) {
  // Without a bracket the search gives npos, and the whole name is returned.
  return name.substr(0, name.find_first_of("(["));
}

}  // namespace

// The list takes ownership of the point but keeps only a bare pointer to the connection, which
// must outlive the entry.
void TConnPointPasteAuxList::Add(TPlainConnection* connection, int32_t index,
                                 std::unique_ptr<TConnPoint> point) {
  items_.push_back(TConnPastedEnd{connection, index, std::move(point)});
}

// Puts the kept end in place of the free point standing in for it, under the next element name.
// Every check that can fail comes before the first change, so on false the free point stays in the
// connection and the descriptor still owns its end. On true the ownership has passed to Points.
bool TPlainConnection::RebindPastedPoint(TConnPastedEnd& d) {
  if (d.Index < 0 || d.Index >= PointCount() || !d.Point || !Parent) return false;
  const size_t slot = static_cast<size_t>(d.Index);
  switch (d.Point->GetKind()) {
    case cpkBlock: {
      auto& kept = static_cast<TConnBlockPoint&>(*d.Point);
      TBlock* block = Parent->FindBlockByName(kept.BlockName);
      if (!block) return false;
      std::string name = kept.VarName;
      if (!NextElementName(name, block->MaxConnectedIndex(IndexedStem(name)))) return false;
      kept.VarName = name;
      // Both positions are read while the free point is still in the slot, since Set replaces it.
      const TPoint from = Points[slot]->GetPosition(false);
      const TPoint toward = LinkedPointPosition(d.Index, from);
      // The count belongs to the slot's place in the net, so it is carried over from the free
      // point before that is replaced.
      d.Point->SegmentEndCount = Points[slot]->SegmentEndCount;
      Points.Set(slot, std::move(d.Point));
      const TERect frame = block->GetDrawRect(0, 0, 1.0, false, true, true);
      // The end goes where the line toward the linked point leaves the block's frame.
      TPoint at = LineExitPointOnRect(from, frame, toward);
      if (Parent->EditorFlags & efSnap) {
        if (Parent->GridX > 0) at.x = RoundToMultiple(at.x, Parent->GridX);
        if (Parent->GridY > 0) at.y = RoundToMultiple(at.y, Parent->GridY);
      }
      // The position is stored relative to the block, hence the cleared absolute flag: at.x 140 on
      // a block at X 100 gives 40.
      kept.X = at.x - block->X;
      kept.Y = at.y - block->Y;
      kept.Flags &= ~static_cast<uint32_t>(cpfAbsolutePos);
      return true;
    }
    case cpkBus: {
      auto& kept = static_cast<TConnBusPoint&>(*d.Point);
      TConnection* found = Parent->FindBusById(kept.BusId());
      // The kind is tested first because the cast below is unchecked.
      if (!found || found->GetKind() != cnkBus) return false;
      auto* bus = static_cast<TBus*>(found);
      std::string name = kept.VarName;
      const bool input = kept.IsInput();
      if (!NextElementName(name, bus->MaxLinkIndex(IndexedStem(name), input, !input)))
        return false;
      kept.VarName = name;
      const TPoint p = Points[slot]->GetPosition(false);
      d.Point->SegmentEndCount = Points[slot]->SegmentEndCount;
      Points.Set(slot, std::move(d.Point));
      const TPoint reference = LinkedPointPosition(d.Index, p);
      // Starting from p leaves the end where the free point was if the snap supplies no nearer
      // point.
      TPoint nearest = p;
      const bool onBus =
          SnapToConnection(*bus, p, reference, -1, TPoint{}, -1, nullptr, &nearest, &p, 0);
      const TPoint at = onBus ? p : nearest;
      kept.SetPosition(at.x, at.y);
      // Labelling comes last, when the end already has its new name, slot and position.
      kept.AutoLabel(this, d.Index);
      return true;
    }
    default:
      return false;
  }
}
