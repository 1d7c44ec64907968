/*
 * Carries out the steps of drawing a connection click by click. CreateDrawnConnection makes the
 * connection with its first point, MakeDrawnPoint turns a later click into a point, and
 * AppendDrawnPoint joins that point to an earlier one by a segment. A variable's end on a later
 * block lands on the port drawn in the block's picture if the line reaches it from outside,
 * otherwise on the border. Points on blocks are stored as offsets from the block's position, while
 * bus ends and free points keep the coordinates of the click.
 */
#include "editor/conn_drawing_steps.h"

#include <QString>

#include <algorithm>
#include <cstdlib>

#include "connections/bus.h"
#include "connections/conn_description.h"
#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/line_geometry.h"
#include "connections/plain_connection.h"
#include "editor/undo_connection_records.h"
#include "editor/undo_operation_set.h"
#include "pictures/graph_container.h"
#include "pictures/graph_line.h"
#include "pictures/graph_text.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "variables/direction_letters.h"
#include "variables/var.h"

namespace {

TPoint DrawnEndOffset(TBlock* block, TPoint at) {
  const TPoint pos = block->GetPos();
  return TPoint{at.x - pos.x, at.y - pos.y};
}

// The state owns its variable, which is why the code below gives it a clone and not the block's or
// the bus's own object.
void ClearDrawnEndState(TConnDescription& state) {
  state.HasSource = 0;
  state.HasDestination = 0;
  delete state.Var;
  state.Var = nullptr;
}

}  // namespace

// The border, port, exit and end points all measure from this one frame, so they agree on where
// the block's edges lie.
TERect ConnDrawBlockFrame(TBlock* block) {
  return block->GetDrawRect(0, 0, 1.0, false, false, false);
}

TPoint ConnDrawBorderPoint(TBlock* block, TPoint at) {
  return NearestPointOnRectBorder(at, ConnDrawBlockFrame(block));
}

// Pairs each picture text equal to the variable's name with the straight horizontal strokes beside
// it, and takes the stroke end on the left or right edge that is nearest to the text. The port is
// written only when one is found.
bool ConnDrawPortPoint(TBlock* block, const std::string& varName, TPoint* port) {
  if (!block || !block->Picture || varName.empty()) return false;
  const TERect frame = ConnDrawBlockFrame(block);
  if (frame.IsEmpty()) return false;
  const QString name = QString::fromStdString(varName);
  // Picture coordinates count from the block's position.
  const TPoint origin = block->GetPos();
  constexpr int32_t kEdgeSlack = 2;
  // A stroke's end counts as at the edge within these pixels, and a stroke
  // belongs to the name beside it when it lies within the name's line.
  constexpr int32_t kNameLineAbove = 4;
  constexpr int32_t kNameLineBelow = 20;
  // The right edge is tested at both its last pixel and the one after it: a frame at 100 with a
  // width of 50 accepts 98 to 102 and 147 to 152.
  const auto onEdge = [&](TPoint p) {
    return std::abs(p.x - frame.Left) <= kEdgeSlack ||
           std::abs(p.x - (frame.Left + frame.Width - 1)) <= kEdgeSlack ||
           std::abs(p.x - (frame.Left + frame.Width)) <= kEdgeSlack;
  };
  bool found = false;
  int32_t best = 0;
  for (TGraphItem* text = block->Picture->First; text; text = text->Next) {
    if (text->GetKind() != gkText) continue;
    const auto* label = static_cast<const TGraphTxt*>(text);
    if (label->Text != name || label->Connection) continue;
    const TPoint at{origin.x + label->X, origin.y + label->Y};
    for (TGraphItem* item = block->Picture->First; item; item = item->Next) {
      if (item->GetKind() != gkLine) continue;
      const auto* line = static_cast<const TGraphLine*>(item);
      if (line->IsCurve) continue;
      const TPoint a{origin.x + line->Points[0].x, origin.y + line->Points[0].y};
      const TPoint b{origin.x + line->Points[3].x, origin.y + line->Points[3].y};
      // For a name at y 50 the stroke must be level and lie between 46 and 70.
      if (a.y != b.y || a.y < at.y - kNameLineAbove || a.y > at.y + kNameLineBelow) continue;
      for (const TPoint end : {a, b}) {
        if (!onEdge(end)) continue;
        const int32_t distance = std::abs(end.x - at.x) + std::abs(end.y - at.y);
        // Distance is the sum of both axes; of equally near ends the first one found stays.
        if (!found || distance < best) {
          found = true;
          best = distance;
          *port = end;
        }
      }
    }
  }
  return found;
}

TPoint ConnDrawExitPoint(TBlock* block, TPoint at, TPoint reference) {
  return LineExitPointOnRect(at, ConnDrawBlockFrame(block), reference);
}

bool ConnDrawSegmentCrossesBlock(const TERect& frame, TPoint from, TPoint to) {
  // The block's inside, less the edge a port or an exit point lies on.
  constexpr double kEdge = 2.0;
  const double left = frame.Left + kEdge, right = double(frame.Right()) - kEdge;
  const double top = frame.Top + kEdge, bottom = double(frame.Bottom()) - kEdge;
  // A block so small that the margins meet has no inside, so no line crosses it.
  if (left >= right || top >= bottom) return false;
  // The part of the segment inside (Liang-Barsky): none when it is empty.
  double t0 = 0.0, t1 = 1.0;
  const double dx = double(to.x) - from.x, dy = double(to.y) - from.y;
  // One entry per side, left, right, top, bottom: the segment is on the inner side of it while p ×
  // t <= q. A negative p means the line enters across that side, a positive one that it leaves.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {from.x - left, right - from.x, from.y - top, bottom - from.y};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this side: either wholly outside it, or not limited by it.
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    // The latest entry and the earliest exit bound the part inside. For a frame from x 0 to 100, a
    // level line from -50 to 0 enters at 52 / 50 = 1.04, past its end, so it does not cross; one
    // from -50 to 100 enters at 0.35, leaves at 0.99 and does.
    if (p[i] < 0.0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return t1 - t0 > 0.0;
}

TPoint ConnDrawEndPoint(TBlock* block, const std::string& varName, TPoint at, TPoint last) {
  const TERect frame = ConnDrawBlockFrame(block);
  // At the variable's port where the block's picture shows one and the line
  // reaches it from outside the block.
  TPoint port;
  if (ConnDrawPortPoint(block, varName, &port) && !ConnDrawSegmentCrossesBlock(frame, last, port))
    return port;
  const TPoint exit = ConnDrawExitPoint(block, at, last);
  if (!ConnDrawSegmentCrossesBlock(frame, last, exit)) return exit;
  // The line comes past a corner and the border point nearest the click
  // lies on a far side: the click goes onto the nearest of the sides that
  // face the line instead, so that the line ends on the block's outside.
  bool found = false;
  // Stays the answer if no side faces the line, as when its last point lies within the frame.
  TPoint best = exit;
  int64_t bestDistance = 0;
  const auto offer = [&](TPoint candidate) {
    const int64_t distance = std::llabs(int64_t(candidate.x) - at.x) + std::llabs(int64_t(candidate.y) - at.y);
    if (!found || distance < bestDistance) {
      found = true;
      best = candidate;
      bestDistance = distance;
    }
  };
  // The click is brought into the frame, then moved onto each side that faces the line. With a
  // frame of 100 to 200 by 100 to 150, a click at (180, 140) and the last point at (50, 90), the
  // left side costs 80 and the top 40, so the end is (180, 100).
  const int32_t x = std::clamp(at.x, frame.Left, frame.Right());
  const int32_t y = std::clamp(at.y, frame.Top, frame.Bottom());
  if (last.x < frame.Left) offer(TPoint{frame.Left, y});
  if (last.x > frame.Right()) offer(TPoint{frame.Right(), y});
  if (last.y < frame.Top) offer(TPoint{x, frame.Top});
  if (last.y > frame.Bottom()) offer(TPoint{x, frame.Bottom()});
  return best;
}

// MakeDrawnPoint makes the same test for the other end, so a change here belongs there too.
bool ConnDrawStartsBus(const TConnDrawStart& start) {
  if (!start.Block) return false;
  const int32_t kind = start.Block->GetKind();
  return kind == bkBusPort || (kind == bkSubsystem && start.Value == 5);
}

void ConnDrawStartEndState(const TConnDrawStart& start, TConnDescription& state) {
  if (start.Block) {
    if (start.Kind == cnkBus) {
      ClearDrawnEndState(state);
      state.Kind = cnkBus;
      return;
    }
    TVar* var = start.Block->FindVarByName(start.VarName);
    ClearDrawnEndState(state);
    // If the name is not found, both ends stay empty and Kind keeps its former value.
    if (!var) return;
    const bool input = IsInputLetter(var->DirLetter);
    state.HasDestination = input ? 1 : 0;
    state.HasSource = input ? 0 : 1;
    state.Var = var->Clone();
    state.Kind = cnkPlain;
    return;
  }
  if (auto* bus = dynamic_cast<TBus*>(start.Bus)) {
    TVar* var = bus->ResolveChannelPath(start.VarName);
    ClearDrawnEndState(state);
    if (!var) return;
    // Value 0 makes the channel the destination, in line with CreateDrawnConnection, which then
    // marks the bus end as written.
    state.HasDestination = start.Value == 0 ? 1 : 0;
    state.HasSource = start.Value == 0 ? 0 : 1;
    state.Var = var->Clone();
    state.Kind = cnkPlain;
    return;
  }
  // A start on neither a block nor a bus draws a bus.
  ClearDrawnEndState(state);
  state.Kind = cnkBus;
}

std::unique_ptr<TConnPoint> NewConnBlockEnd(TBlock* block, TPoint at, const std::string& var,
                                            int32_t input) {
  const TPoint offset = DrawnEndOffset(block, at);
  auto point = std::make_unique<TConnBlockPoint>(offset.x, offset.y, block->NameUtf8(), var);
  TVar* target = block->FindVarByName(var);
  uint32_t flags = 0;
  // An input of 1 forces the flag, a negative one asks the variable's direction, and 0 leaves it
  // off. A variable that is not found cannot set it.
  if (input == 1 || (input < 0 && target && IsInputLetter(target->DirLetter))) flags |= cpfInput;
  if (!target || target->Visibility == 1) flags |= cpfLabelShown;
  point->Flags = flags;
  return point;
}

std::unique_ptr<TConnPoint> NewConnBusPortEnd(TBlock* block, TPoint at, const std::string& port) {
  const TPoint offset = DrawnEndOffset(block, at);
  auto point = std::make_unique<TConnBusBlockPoint>(offset.x, offset.y, block->NameUtf8(), port);
  point->Flags = cpfInput | cpfLabelShown;
  return point;
}

std::unique_ptr<TConnPoint> NewConnBusEnd(TConnection* bus, TPoint at, const std::string& channel,
                                          bool writes) {
  // The bus is referred to by its RuntimeId, not by pointer.
  auto point = std::make_unique<TConnBusPoint>(at.x, at.y, int32_t(bus->RuntimeId), channel);
  point->Flags = cpfLabelShown | (writes ? uint32_t(cpfInput) : 0u);
  return point;
}

TPlainConnection* CreateDrawnConnection(TMacroBlock* system, const TConnDrawStart& start) {
  std::unique_ptr<TConnPoint> first;
  TPlainConnection* made = nullptr;
  if (start.Block) {
    if (ConnDrawStartsBus(start)) {
      made = new TBus(system);
      first = NewConnBusPortEnd(start.Block, start.At, start.VarName);
    } else {
      made = new TPlainConnection(system);
      first = NewConnBlockEnd(start.Block, start.At, start.VarName);
    }
  } else if (start.Bus) {
    // Tested before anything is allocated, so a null result leaves nothing behind.
    if (start.Bus->GetKind() != cnkBus) return nullptr;
    made = new TPlainConnection(system);
    first = NewConnBusEnd(start.Bus, start.At, start.VarName, start.Value == 0);
  } else {
    made = new TBus(system);
    first = std::make_unique<TConnInternalPoint>(start.At.x, start.At.y);
  }
  made->EnsureId();
  made->AddPoint(std::move(first));
  return made;
}

// A bus drawn onto a bus port comes first and goes to the exit point, with no search for a drawn
// port. A click with no name, or on nothing, gives a free point.
std::unique_ptr<TConnPoint> MakeDrawnPoint(const TPlainConnection& drawn, TPoint at, TPoint last,
                                           TBlock* hitBlock, TConnection* hitConnection,
                                           const std::string& varName, int32_t value,
                                           bool& busPortEnd) {
  busPortEnd = false;
  if (hitBlock && drawn.GetKind() == cnkBus &&
      (hitBlock->GetKind() == bkBusPort || (hitBlock->GetKind() == bkSubsystem && value == 5))) {
    busPortEnd = true;
    return NewConnBusPortEnd(hitBlock, ConnDrawExitPoint(hitBlock, at, last), varName);
  }
  if (varName.empty() || (!hitBlock && !hitConnection))
    return std::make_unique<TConnInternalPoint>(at.x, at.y);
  if (hitBlock) return NewConnBlockEnd(hitBlock, ConnDrawEndPoint(hitBlock, varName, at, last), varName);
  // Null means that the click gives no point: a connection other than a bus takes no end.
  if (hitConnection->GetKind() != cnkBus) return nullptr;
  return NewConnBusEnd(hitConnection, at, varName, value == 0);
}

int32_t AppendDrawnPoint(TPlainConnection& connection, int32_t from,
                         std::unique_ptr<TConnPoint> point) {
  // The point goes in first because the segment refers to it by index. The returned index can
  // serve as the next call's from.
  const int32_t index = connection.AddPoint(std::move(point));
  connection.AddSegment(std::make_unique<TConnLine>(from, index), true);
  connection.CountSegmentEnds();
  return index;
}

std::unique_ptr<TUndoOperationSet> UndoSetOfConnEdits(TConnEditUndoSet records) {
  if (records.empty()) return nullptr;
  auto set = std::make_unique<TUndoOperationSet>(int32_t(records.size()), false);
  for (auto& record : records) {
    // Ownership leaves the record only once the cast has succeeded; records of another type stay
    // behind and are destroyed with the vector.
    if (auto* op = dynamic_cast<TUndoEditConnection*>(record.get())) {
      record.release();
      set->Add(std::unique_ptr<TUndoOperation>(op));
    }
  }
  return set;
}
