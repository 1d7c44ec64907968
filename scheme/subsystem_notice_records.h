#pragma once
// Records of the notices a subsystem sends to its own model and to its
// children: the layer configuration changed, the workspace size changed.
// Every field in its own 8-byte slot, as models read them.

#include <cstddef>
#include <cstdint>

#include "scheme/record_slots.h"

#ifndef ZPX_BFM_SUBSYSTEM_MODES_DEFINED
#define ZPX_BFM_SUBSYSTEM_MODES_DEFINED
enum : int32_t {
  ZPX_BFM_SYSWORKSIZECHANGE = 34,
  ZPX_BFM_LAYERCONFIGCHANGE = 35,
  ZPX_BFM_WINDOWMOUSEDOWN = 200,
  ZPX_BFM_WINDOWMOUSEUP = 201,
  ZPX_BFM_WINDOWMOUSEMOVE = 202,
  ZPX_BFM_WINDOWMOUSEDBLCLICK = 203,
};
#endif

#ifndef ZPX_SYSWORKWIDTHCHANGE_DEFINED
#define ZPX_SYSWORKWIDTHCHANGE_DEFINED
struct ZPX_SYSWORKWIDTHCHANGE {
  ZPX_SLOT_PTR(void*, Sys);
  ZPX_SLOT_I32(OldWidth);
  ZPX_SLOT_I32(OldHeight);
  ZPX_SLOT_I32(NewWidth);
  ZPX_SLOT_I32(NewHeight);
};
#endif
static_assert(offsetof(ZPX_SYSWORKWIDTHCHANGE, OldWidth) == 8);
static_assert(offsetof(ZPX_SYSWORKWIDTHCHANGE, OldHeight) == 16);
static_assert(offsetof(ZPX_SYSWORKWIDTHCHANGE, NewWidth) == 24);
static_assert(offsetof(ZPX_SYSWORKWIDTHCHANGE, NewHeight) == 32);
static_assert(sizeof(ZPX_SYSWORKWIDTHCHANGE) == 40);

#ifndef ZPX_LAYERCONFIGCHANGE_DEFINED
#define ZPX_LAYERCONFIGCHANGE_DEFINED
struct ZPX_LAYERCONFIGCHANGE {
  ZPX_SLOT_PTR(void*, Sys);
  ZPX_SLOT_I32(OwnConfig);
  ZPX_SLOT_PTR(const char*, ConfigNameA);
  ZPX_SLOT_PTR(const char16_t*, ConfigNameW);
  ZPX_SLOT_I32(ConfigNum);
};
#endif
static_assert(offsetof(ZPX_LAYERCONFIGCHANGE, OwnConfig) == 8);
static_assert(offsetof(ZPX_LAYERCONFIGCHANGE, ConfigNameA) == 16);
static_assert(offsetof(ZPX_LAYERCONFIGCHANGE, ConfigNameW) == 24);
static_assert(offsetof(ZPX_LAYERCONFIGCHANGE, ConfigNum) == 32);
static_assert(sizeof(ZPX_LAYERCONFIGCHANGE) == 40);
