#pragma once
// Kind masks of the counting, enumeration and listing operations: 0 takes
// every kind; otherwise a block is taken when the bit of its kind is set
// (plain blocks only by mask 0), a connection or bus by its own bit.

#include <cstdint>

enum : uint32_t {
  kmSubsystems = 0x01,
  kmModelBlocks = 0x02,
  kmInputPorts = 0x04,
  kmOutputPorts = 0x08,
  kmConnections = 0x10,
  kmBuses = 0x20,
  kmBusPorts = 0x40,
  kmAllBlockKinds = 0x4F,
};

// Whether the mask takes a block of kind `kind` (GetKind of a block).
bool MaskTakesBlockKind(uint32_t mask, int32_t kind);
// Whether the mask takes a connection of kind `kind` (1 connection, 2 bus).
bool MaskTakesConnKind(uint32_t mask, int32_t kind);
