/*
 * Works out what releasing a dragged point does, as a plain value and without touching the scheme.
 * The kind of the point picks one of four functions, which weigh the drop target and, where it
 * matters, whether a bus is dragged and whether branches are allowed. Their tests run in order,
 * and the last lines rely on the targets ruled out before.
 */
#include "editor/conn_edit_drop.h"

namespace {

// Joining a plain connection, unless branches are switched off.
TDropOutcome DropJoinOrMove(const TDropFacts& f) {
  return f.DisableBranchConnections ? TDropOutcome::Move : TDropOutcome::JoinConnections;
}

bool DropOnAnyBlock(TDropTarget t) {
  return t == TDropTarget::Block || t == TDropTarget::PortBlock || t == TDropTarget::OwnPortBlock;
}

bool DropOnAnyBus(TDropTarget t) { return t == TDropTarget::Bus || t == TDropTarget::OwnBus; }

TDropOutcome DropFreePoint(const TDropFacts& f) {
  // Only a dead end may attach or join; a bend or node just moves.
  if (f.Degree != 1) return TDropOutcome::Move;
  const TDropTarget t = f.Target;
  if (t == TDropTarget::PlainConnection)
    return f.DraggedIsBus ? TDropOutcome::Move : DropJoinOrMove(f);
  if (DropOnAnyBus(t)) return f.DraggedIsBus ? TDropOutcome::JoinBuses : TDropOutcome::DropOnBus;
  if (t == TDropTarget::Nothing) return TDropOutcome::Move;
  // Only the three block targets are left here. A plain connection may end at any of them, a bus
  // only at a subsystem or port block; over another block its end just moves.
  if (!f.DraggedIsBus) return TDropOutcome::DropOnBlock;
  return t == TDropTarget::Block ? TDropOutcome::Move : TDropOutcome::DropBusOnBlock;
}

TDropOutcome DropBlockEnd(const TDropFacts& f) {
  const TDropTarget t = f.Target;
  if (DropOnAnyBus(t)) return TDropOutcome::DropOnBus;
  if (t == TDropTarget::PlainConnection) return DropJoinOrMove(f);
  if (t == TDropTarget::Nothing) return TDropOutcome::DetachToFreePoint;
  return TDropOutcome::DropOnBlock;
}

TDropOutcome DropBusEnd(const TDropFacts& f) {
  const TDropTarget t = f.Target;
  if (t == TDropTarget::Nothing) return TDropOutcome::DetachFromBus;
  if (DropOnAnyBlock(t)) return TDropOutcome::DropOnBlock;
  // Sliding along its own bus keeps the end on its channel, while another bus opens the channel
  // menu.
  if (t == TDropTarget::OwnBus) return TDropOutcome::Move;
  if (t == TDropTarget::Bus) return TDropOutcome::DropOnBus;
  return DropJoinOrMove(f);
}

TDropOutcome DropPortEnd(const TDropFacts& f) {
  const TDropTarget t = f.Target;
  if (t == TDropTarget::PlainConnection) return TDropOutcome::DetachToFreePoint;
  // Only a bus can join a bus from here; a plain connection is cut loose.
  if (DropOnAnyBus(t))
    return f.DraggedIsBus ? TDropOutcome::JoinBuses : TDropOutcome::DetachToFreePoint;
  if (t == TDropTarget::OwnPortBlock) return TDropOutcome::Move;
  if (t == TDropTarget::PortBlock) return TDropOutcome::DropBusOnBlock;
  return TDropOutcome::DetachToFreePoint;
}

}  // namespace

TDropOutcome DecideConnDrop(const TDropFacts& facts) {
  switch (facts.PointKind) {
    case 1:
      return DropBlockEnd(facts);
    case 2:
      return DropBusEnd(facts);
    case 3:
      return DropPortEnd(facts);
    // Kind 0, and any number not listed above, counts as a free point.
    default:
      return DropFreePoint(facts);
  }
}
