#pragma once
// Fields of the records exchanged with separately built model libraries:
// every field sits in its own 8-byte slot (a 32-bit value in the low four
// bytes, a pointer or double fills its slot), so the byte offsets stay the
// same whatever the compiler's packing.

#include <cstdint>

#define ZPX_SLOT_I32(name) union { int32_t name; uint64_t name##Slot; }
#define ZPX_SLOT_U32(name) union { uint32_t name; uint64_t name##Slot; }
#define ZPX_SLOT_PTR(type, name) union { type name; uint64_t name##Slot; }
