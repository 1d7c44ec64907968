#pragma once
// Clearing of the dynamic-variable items that models see.

#include <cstdint>

// The dynamic-variable link record of the service interface for models
// (defined there as `struct ZPX_DYNVARLINK`): eight 8-byte slots, Data 0,
// VarNameA 8, VarNameW 16, VarTypeA 24, VarTypeW 32, Provider 40, UID 48,
// Var 56.
struct ZPX_DYNVARLINK;

// Sets Data, Provider, UID and Var to null; the name and type texts are left
// for the element that owns the record to fill.
void InitDynVarLink(ZPX_DYNVARLINK* link);

// Sets a dynamic-variable handle word to 0.
void ClearDynVarHandle(int32_t& handle);
