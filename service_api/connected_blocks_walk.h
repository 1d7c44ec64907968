#pragma once
// The walk over the blocks connected to a block that the calls along
// connections run on. The connection services install it; without it no
// connected block is found.

#include <cstdint>

struct ZPX_POINTDESCRIPTION;

// Called per far point the walk reports (with the block's own point); a
// zero answer ends the walk.
using TConnectedBlocksVisit = int32_t (*)(ZPX_POINTDESCRIPTION* own, ZPX_POINTDESCRIPTION* far,
                                          void* context);
// Walks from `block` along its variable `varIndex` (every variable when
// negative) with the connected-blocks enumeration flags.
using TConnectedBlocksWalk = void (*)(void* block, int32_t varIndex, int32_t flags,
                                      TConnectedBlocksVisit visit, void* context);

TConnectedBlocksWalk InstallConnectedBlocksWalk(TConnectedBlocksWalk walk);
TConnectedBlocksWalk ConnectedBlocksWalk();

// The enumeration flags that find the block feeding a variable: the links
// at its input, followed through subsystems and buses, far ends at outputs.
inline constexpr int32_t kDataSourceWalkFlags = 0x1 | 0x4 | 0x20;
