#pragma once
// What model libraries and tool modules see of a variable: the flags byte
// (TVar::FlagsByte, TVar::SetFlagsByMask), the description record
// (TVar::FillDescription, ZPX_VARDESCRIPTION), the parameter answers
// (TVar::GetParams) and copies of values in value buffers.
//
// Flags byte: 0x01 input, 0x02 output, 0x04 run mark, 0x08 menu mark (upper-
// case direction letter), 0x10 shown, 0x20 one-index array (matrices), 0x40
// multi mark (inputs only), 0x80 show-remark mark.
//
// Value buffer: one marker byte, 85 when the type-letter string follows (an
// int32 length n, the same length again, n bytes) or 170 when the value
// follows at once; then the value in its binary form (SaveValueBin).

#include <cstdint>

#include "model_api/record_reach.h"
#include "model_api/zpx_service_records.h"

class TVar;

enum : uint8_t {
  VarFlagInput = 0x01,
  VarFlagOutput = 0x02,
  VarFlagRun = 0x04,
  VarFlagMenu = 0x08,
  VarFlagShown = 0x10,
  VarFlagOneIndex = 0x20,
  VarFlagMulti = 0x40,
  VarFlagShowRem = 0x80,
};

enum : uint8_t {
  VarBufferWithType = 85,    // the type-letter string precedes the value
  VarBufferValueOnly = 170,  // the value alone
};

// A new buffer (from std::malloc; the service interface frees it with
// std::free) holding the value of `cell`, with the type-letter string when
// `withType`; `size` receives its byte count. Null with size 0 for a null
// variable or cell, a value that cannot be written, or no memory (the
// out-of-memory message is shown then).
void* VarValueToBuffer(TVar* var, void* cell, bool withType, int32_t& size);

// Reads a buffer of `length` bytes made by VarValueToBuffer into `cell`;
// nothing is read past the length. A buffer with a type-letter string is
// refused, before the cell is touched, unless the string equals the
// variable's TypeText. False for a null cell or buffer, a length of 0 or
// less, an unknown marker or a failed read.
bool VarValueFromBuffer(TVar* var, void* cell, const void* buffer, int32_t length);
