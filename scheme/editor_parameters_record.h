/*
 * Lays out a flat record whose members each take eight bytes, with the offsets of chosen members
 * pinned by checks that run at compile time. Because servSize is compared with byte positions, a
 * member's place is part of the contract with the models. Moving or inserting one shifts all that
 * follow it.
 */
#pragma once
// ZPX_EDITORPARAMETERS: the editor settings of a subsystem as a model reads
// them. The record is versioned by its size: a group of fields is filled
// only when servSize reaches its last field. Colours are RGB.

#include <cstddef>
#include <cstdint>

#include "scheme/record_slots.h"

#ifndef ZPX_EDITORPARAMETERS_DEFINED
#define ZPX_EDITORPARAMETERS_DEFINED
struct ZPX_EDITORPARAMETERS {
  ZPX_SLOT_I32(servSize);
  ZPX_SLOT_I32(GridDx);
  ZPX_SLOT_I32(GridDy);
  ZPX_SLOT_I32(SnapToGrid);
  ZPX_SLOT_I32(DisplayGrid);
  ZPX_SLOT_U32(GridColor);
  ZPX_SLOT_I32(Visible);
  ZPX_SLOT_I32(WinLeft);
  ZPX_SLOT_I32(WinTop);
  ZPX_SLOT_I32(WinWidth);
  ZPX_SLOT_I32(WinHeight);
  ZPX_SLOT_I32(WorkWidth);
  ZPX_SLOT_I32(WorkHeight);
  ZPX_SLOT_I32(ScrollX);
  ZPX_SLOT_I32(ScrollY);
  double Zoom;
  ZPX_SLOT_U32(MainPointColor);
  ZPX_SLOT_I32(ShowBlockNames);
  ZPX_SLOT_I32(ShowVarNames);
  ZPX_SLOT_I32(NumLayers);
  ZPX_SLOT_I32(CurLayerNum);
  ZPX_SLOT_I32(CurLayerId);
  ZPX_SLOT_I32(NumConfigs);
  ZPX_SLOT_I32(CurConfig);
  ZPX_SLOT_I32(PrintZoneActive);
  ZPX_SLOT_I32(DisplayPrintZone);
  ZPX_SLOT_I32(PZLeft);
  ZPX_SLOT_I32(PZTop);
  ZPX_SLOT_I32(PZWidth);
  ZPX_SLOT_I32(PZHeight);
  ZPX_SLOT_I32(WinMaximized);
  ZPX_SLOT_I32(WinMinimized);
  ZPX_SLOT_I32(RefreshDelay);
  ZPX_SLOT_U32(BlockNameColor);
  ZPX_SLOT_I32(BlockNameDistance);
  ZPX_SLOT_U32(BackgroundColor);
  ZPX_SLOT_I32(DefBackground);
  ZPX_SLOT_I32(WindowReactions);
  ZPX_SLOT_I32(Wallpaper);
  ZPX_SLOT_I32(WallpaperTile);
  ZPX_SLOT_I32(WallpaperWidth);
  ZPX_SLOT_I32(WallpaperHeight);
  ZPX_SLOT_I32(Dashboard);
};
#endif

// Fifteen eight-byte members precede Zoom, so it starts at 15 * 8 = 120. The checks see positions
// only: two members swapped between checked ones still build, so their order must be kept by hand.
static_assert(offsetof(ZPX_EDITORPARAMETERS, Zoom) == 120);
static_assert(offsetof(ZPX_EDITORPARAMETERS, CurConfig) == 184);
static_assert(offsetof(ZPX_EDITORPARAMETERS, PZHeight) == 232);
static_assert(offsetof(ZPX_EDITORPARAMETERS, RefreshDelay) == 256);
static_assert(offsetof(ZPX_EDITORPARAMETERS, Dashboard) == 336);
// 43 members of eight bytes make 344; a member appended after Dashboard raises this number and
// leaves the earlier offsets alone.
static_assert(sizeof(ZPX_EDITORPARAMETERS) == 344);
