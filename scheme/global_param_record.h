#pragma once
// The record through which models read and change the scheme's global
// parameters, and in which they are told of changes (call mode 39). A
// format shared with model libraries: every field sits in an 8-byte slot,
// low bytes first.

#include <cstddef>
#include <cstdint>

#include "scheme/record_slots.h"

#ifndef ZPX_SGPDATA_DEFINED
#define ZPX_SGPDATA_DEFINED
struct ZPX_SGPDATA {
  ZPX_SLOT_I32(servSize);  // the caller's declared size; 104 when the host fills it
  ZPX_SLOT_I32(Id);        // 0: look the name up
  ZPX_SLOT_PTR(const char*, NameA);
  ZPX_SLOT_PTR(const char16_t*, NameW);
  ZPX_SLOT_I32(Type);  // 'I', 'D', 'A' or 'V'
  double DoubleValue;
  ZPX_SLOT_I32(IntValue);
  ZPX_SLOT_PTR(const char*, StrValueA);
  ZPX_SLOT_PTR(const char16_t*, StrValueW);
  ZPX_SLOT_PTR(const void*, Bytes);
  ZPX_SLOT_I32(BytesCount);
  ZPX_SLOT_U32(Flags);  // bit 0: the text needs translation
  ZPX_SLOT_I32(Exists);  // 1 found, changed or added; 0 not found or deleted
};
#endif

static_assert(sizeof(ZPX_SGPDATA) == 104);
static_assert(offsetof(ZPX_SGPDATA, Type) == 32);
static_assert(offsetof(ZPX_SGPDATA, Bytes) == 72);
static_assert(offsetof(ZPX_SGPDATA, Flags) == 88);
static_assert(offsetof(ZPX_SGPDATA, Exists) == 96);

// Whether a record declaring `servSize` bytes reaches its `Exists` field;
// records that do not are neither read nor written.
inline bool SgpRecordUsable(const ZPX_SGPDATA* record) {
  return record != nullptr && record->servSize >= 0 &&
         static_cast<size_t>(record->servSize) >= offsetof(ZPX_SGPDATA, Exists) + sizeof(int32_t);
}
