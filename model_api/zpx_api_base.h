#pragma once
// What every record shared with model libraries is written with: the
// character types, the calling convention, the compile-time layout check
// and the 8-byte slots. C11 and C++ alike; standard headers only.
//
// Records hold every field in an 8-byte slot: a pointer fills its slot, a
// 32-bit value sits in the low four bytes (little-endian) and the other four
// are never touched, a double fills its slot. The byte offsets so stay the
// same whatever the compiler's packing, in C as in C++.

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#ifdef __cplusplus
#define ZPX_STATIC_ASSERT(condition, text) static_assert(condition, text)
#else
#define ZPX_STATIC_ASSERT(condition, text) _Static_assert(condition, text)
#endif

// A UTF-16 code unit: the character of the W texts (the A texts are UTF-8).
typedef char16_t ZPX_WCHAR;

#define ZPX_CALL

// Call modes are plain int32_t values; C++ sources see them typed so.
#ifdef __cplusplus
#define ZPX_MODE_ENUM enum : int32_t
#else
#define ZPX_MODE_ENUM enum
#endif

// A field's value before the program or library writes it (C++ only; a C
// library sets the fields itself).
#ifdef __cplusplus
#define ZPX_SLOT_DEFAULT(value) = value
#else
#define ZPX_SLOT_DEFAULT(value)
#endif

// A 32-bit field, a pointer field and the pair of a text field: the UTF-8
// form `nameA` and the UTF-16 form `nameW` in two slots.
#define ZPX_SLOT_I32(name) union { int32_t name; uint64_t name##Slot; }
#define ZPX_SLOT_U32(name) union { uint32_t name; uint64_t name##Slot; }
#define ZPX_SLOT_PTR(type, name) union { type name; uint64_t name##Slot; }
#define ZPX_SLOT_TEXT(name)                 \
  ZPX_SLOT_PTR(const char*, name##A);       \
  ZPX_SLOT_PTR(const ZPX_WCHAR*, name##W)
