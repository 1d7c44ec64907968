#pragma once
// The record and callback through which a block's connection ends are
// reported to a caller (models enumerating the blocks connected to them).
// The connection library fills the record from the end point and walks the
// connection from it.

#include <cstdint>

// 152 bytes, starting with its own size, every field in an 8-byte slot;
// the connection library fills the fields that servSize covers.
#ifndef ZPX_POINTDESCRIPTION_DEFINED
#define ZPX_POINTDESCRIPTION_DEFINED
struct ZPX_POINTDESCRIPTION {
  union { int32_t servSize = 152; uint64_t servSizeSlot; };
  union { int32_t PointType = 0; uint64_t PointTypeSlot; };  // 1 free, 2 block, 4 bus, 8 bus port
  union { int32_t Source = 0; uint64_t SourceSlot; };
  union { int32_t Status = 0; uint64_t StatusSlot; };  // 0 good, 1 target missing, 2 link error
  union { const char* ObjectNameA = nullptr; uint64_t ObjectNameASlot; };
  union { const char16_t* ObjectNameW = nullptr; uint64_t ObjectNameWSlot; };
  union { const char* VarNameA = nullptr; uint64_t VarNameASlot; };
  union { const char16_t* VarNameW = nullptr; uint64_t VarNameWSlot; };
  union { void* Block = nullptr; uint64_t BlockSlot; };
  union { void* Bus = nullptr; uint64_t BusSlot; };
  union { void* Owner = nullptr; uint64_t OwnerSlot; };
  union { int32_t x = 0; uint64_t xSlot; };
  union { int32_t y = 0; uint64_t ySlot; };
  union { int32_t PointNum = 0; uint64_t PointNumSlot; };
  union { int32_t VarType = 0; uint64_t VarTypeSlot; };
  union { int32_t VarNum = 0; uint64_t VarNumSlot; };
  union { int32_t Flags = 0; uint64_t FlagsSlot; };
  union { int32_t NameDX = 0; uint64_t NameDXSlot; };
  union { int32_t NameDY = 0; uint64_t NameDYSlot; };
};
#endif
static_assert(sizeof(ZPX_POINTDESCRIPTION) == 152);

// A nonzero result ends the enumeration.
typedef int32_t (*TEnumItemsCallback)(ZPX_POINTDESCRIPTION* record, void* userData);

// Bits of the enumeration flags.
enum : uint32_t {
  eiInputs = 0x1,        // with eiOutputs too (or neither): the filter is off
  eiOutputs = 0x2,
  eiThroughPorts = 0x4,  // go through subsystem and port blocks to the models behind them
  eiSwitchedOff = 0x8,   // also connections that are switched off
};
