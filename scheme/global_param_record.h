#pragma once
// The record through which models read and change the scheme's global
// parameters, and in which they are told of changes (call mode 39). A
// format shared with model libraries: every field sits in an 8-byte slot,
// low bytes first.

#include <cstddef>
#include <cstdint>

struct ZPX_SGPDATA {
  int32_t servSize;  // the caller's declared size; 104 when the host fills it
  int32_t servSizePad;
  int32_t Id;  // 0: look the name up
  int32_t IdPad;
  const char* NameA;
  const char16_t* NameW;
  int32_t Type;  // 'I', 'D', 'A' or 'V'
  int32_t TypePad;
  double DoubleValue;
  int32_t IntValue;
  int32_t IntValuePad;
  const char* StrValueA;
  const char16_t* StrValueW;
  const void* Bytes;
  int32_t BytesCount;
  int32_t BytesCountPad;
  uint32_t Flags;  // bit 0: the text needs translation
  uint32_t FlagsPad;
  int32_t Exists;  // 1 found, changed or added; 0 not found or deleted
  int32_t ExistsPad;
};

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
