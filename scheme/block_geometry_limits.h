#pragma once
// The range of a block's position and of its drawn size as read from a
// file, a paste or any other outside text. Within it, a position plus a
// size (and the half sizes the name label adds) stays inside 32 bits.

#include <cstdint>

constexpr int32_t kMaxBlockCoordinate = 1 << 28;
constexpr int32_t kMaxBlockDrawSize = 1 << 24;

constexpr bool BlockCoordinateFits(int64_t value) {
  return value >= -kMaxBlockCoordinate && value <= kMaxBlockCoordinate;
}
constexpr bool BlockDrawSizeFits(int64_t value) {
  return value >= -kMaxBlockDrawSize && value <= kMaxBlockDrawSize;
}
