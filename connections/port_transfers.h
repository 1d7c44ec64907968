#pragma once
// The transfers that continue behind a port block: an input port block
// carries the subsystem's input on along the connections inside that start
// at it; an output port block carries the subsystem's output on along the
// connections outside that start at the subsystem's mirror variable. Both
// are built when a value is delivered to the port, and their array is
// entered into the delivering item as a follow-on entry, so the values pass
// through any depth of subsystems without a lookup at run time.

class TBlock;
class TDataTransferArray;
class TInputBlock;
class TOutputBlock;

// The port block's transfer array, created on first use and kept until the
// block's transfers are cleared; null for a block that is no port block.
TDataTransferArray* PortTransferArray(TBlock* portBlock);
// Rebuilds the array: one item per connection that starts at the port. A
// build reached again through a cycle of ports gives the array unchanged.
TDataTransferArray* BuildPortTransfers(TOutputBlock* block);
TDataTransferArray* BuildInputPortTransfers(TInputBlock* block);
