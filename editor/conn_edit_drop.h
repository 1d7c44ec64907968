#pragma once
// What a dragged point of a connection or bus becomes when the mouse
// button is released over something: moved, cut loose from its block or
// bus, attached elsewhere (through a variable, channel or port menu), or
// joined with the connection or bus under it. The decision only; the
// window carries it out.

#include <cstdint>

// What lies at the drop position (the dragged connection left out).
enum class TDropTarget {
  Nothing,          // empty space or a block's name label
  PlainConnection,
  Bus,
  OwnBus,           // the bus the dragged bus-channel end is on
  Block,            // any other block
  PortBlock,        // a subsystem or bus port block
  OwnPortBlock,     // the subsystem or bus port block the bus-port end is on
};

enum class TDropOutcome {
  Move,               // MoveConnPoint
  DetachToFreePoint,  // asks before an attached end is cut loose
  DetachFromBus,
  JoinConnections,
  JoinBuses,
  DropOnBlock,        // the block's variable menu
  DropOnBus,          // the bus's channel menu
  DropBusOnBlock,     // a bus end at a port or subsystem block
};

struct TDropFacts {
  int32_t PointKind = 0;  // 0 free, 1 block variable, 2 bus channel, 3 bus port
  int32_t Degree = 1;     // segments at the dragged point
  bool DraggedIsBus = false;
  TDropTarget Target = TDropTarget::Nothing;
  bool DisableBranchConnections = false;
};

TDropOutcome DecideConnDrop(const TDropFacts& facts);
