#pragma once
// The record of the exception mode: a model that asked for it hears of its
// own failure before any report (8-byte slots, 24 bytes).

#include <cstddef>
#include <cstdint>

#ifndef ZPX_EXCEPTIONDATA_DEFINED
#define ZPX_EXCEPTIONDATA_DEFINED
struct ZPX_EXCEPTIONDATA {
  union {
    int32_t servSize;
    uint64_t servSizeSlot;
  };
  union {
    int32_t CallMode;
    uint64_t CallModeSlot;
  };
  union {
    int32_t ExceptionTag;
    uint64_t ExceptionTagSlot;
  };
};
#endif

static_assert(sizeof(ZPX_EXCEPTIONDATA) == 24);
static_assert(offsetof(ZPX_EXCEPTIONDATA, CallMode) == 8);
static_assert(offsetof(ZPX_EXCEPTIONDATA, ExceptionTag) == 16);
