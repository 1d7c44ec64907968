#pragma once
// What the service functions of models do with the scheme's live global
// parameters. `wide` picks the UTF-16 fields of the record (NameW,
// StrValueW) instead of the UTF-8 ones. Every call holds the scheme lock
// while a calculation runs; notices go out on the caller's thread.

#include <cstdint>

struct ZPX_SGPDATA;

// Creates or changes a parameter; 1, or 0 for a null or short record, an
// empty name (with Id 0) or a kind letter other than 'I', 'D', 'A', 'V'.
int32_t SgpSetData(ZPX_SGPDATA* record, bool wide);
// Fills the record from the parameter of Id (or, with Id 0, of the name,
// which must be registered already); 1 when found.
int32_t SgpGetData(ZPX_SGPDATA* record, bool wide);
// Deletes the parameter of the id with its notice; 1 when it existed.
int32_t SgpDelete(int32_t id);
// Fills the record from the parameter at `number` in id order.
int32_t SgpGetDataByNum(int32_t number, ZPX_SGPDATA* record);
