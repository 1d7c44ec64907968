#pragma once
// The description record of one variable that model libraries receive
// (zpxGetBlockVar and its relatives). Libraries are built apart from the
// program and read the fields at fixed byte offsets: every field sits in an
// 8-byte slot, a 32-bit value in the low four bytes of its slot (the other
// four are left as the caller had them), a pointer filling the slot. The
// caller sets servSize to the size of the record it declared (104 for the
// whole record); a record that ends earlier receives only the fields it
// holds.

#include <cstddef>
#include <cstdint>

#ifndef ZPX_VARDESCRIPTION_DEFINED
#define ZPX_VARDESCRIPTION_DEFINED
struct ZPX_VARDESCRIPTION {
  union { int32_t servSize; uint64_t servSizeSlot; };
  union { int32_t Type; uint64_t TypeSlot; };    // the type letter
  union { int32_t Flags; uint64_t FlagsSlot; };  // the flags byte
  union { const char* NameA; uint64_t NameASlot; };
  union { const char16_t* NameW; uint64_t NameWSlot; };
  union { const char* StructTypeA; uint64_t StructTypeASlot; };
  union { const char16_t* StructTypeW; uint64_t StructTypeWSlot; };
  union { int32_t StructFields; uint64_t StructFieldsSlot; };
  union { int32_t DataSize; uint64_t DataSizeSlot; };  // bytes of the value cell
  union { void* Var; uint64_t VarSlot; };               // the variable object
  union { int32_t Rank; uint64_t RankSlot; };           // levels of matrices and structures
  union { const char* RemarkA; uint64_t RemarkASlot; };
  union { const char16_t* RemarkW; uint64_t RemarkWSlot; };
};
#endif

static_assert(offsetof(ZPX_VARDESCRIPTION, servSize) == 0);
static_assert(offsetof(ZPX_VARDESCRIPTION, Type) == 8);
static_assert(offsetof(ZPX_VARDESCRIPTION, Flags) == 16);
static_assert(offsetof(ZPX_VARDESCRIPTION, NameA) == 24);
static_assert(offsetof(ZPX_VARDESCRIPTION, NameW) == 32);
static_assert(offsetof(ZPX_VARDESCRIPTION, StructTypeA) == 40);
static_assert(offsetof(ZPX_VARDESCRIPTION, StructTypeW) == 48);
static_assert(offsetof(ZPX_VARDESCRIPTION, StructFields) == 56);
static_assert(offsetof(ZPX_VARDESCRIPTION, DataSize) == 64);
static_assert(offsetof(ZPX_VARDESCRIPTION, Var) == 72);
static_assert(offsetof(ZPX_VARDESCRIPTION, Rank) == 80);
static_assert(offsetof(ZPX_VARDESCRIPTION, RemarkA) == 88);
static_assert(offsetof(ZPX_VARDESCRIPTION, RemarkW) == 96);
static_assert(sizeof(ZPX_VARDESCRIPTION) == 104);

// Whether a record of the declared size `servSize` holds the 8-byte slot at
// `fieldOffset`.
inline bool ServRecordHolds(int32_t servSize, size_t fieldOffset) {
  return servSize >= 0 && static_cast<size_t>(servSize) >= fieldOffset + 8;
}
