#pragma once
// The record and callback through which a block's connection ends are
// reported to a caller (models enumerating the blocks connected to them).
// The connection library fills the record from the end point and walks the
// connection from it.

#include <cstdint>

#include "model_api/zpx_conn_records.h"

// A nonzero result ends the enumeration.
typedef int32_t (*TEnumItemsCallback)(ZPX_POINTDESCRIPTION* record, void* userData);

// Bits of the enumeration flags.
enum : uint32_t {
  eiInputs = 0x1,        // with eiOutputs too (or neither): the filter is off
  eiOutputs = 0x2,
  eiThroughPorts = 0x4,  // go through subsystem and port blocks to the models behind them
  eiSwitchedOff = 0x8,   // also connections that are switched off
  eiReachedInputs = 0x10,     // report the inputs the walk reaches
  eiReachedNonInputs = 0x20,  // report the points it reaches that are not inputs
};
