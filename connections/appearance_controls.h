#pragma once
// The appearance controls the connection and bus dialogs share: line-type
// item 0..4, width, colour, dot size and the two arrow sizes as typed, and
// the conversions between them and an appearance record.

#include <cstdint>

#include "connections/conn_style.h"

struct TAppearanceControls {
  int32_t PenStyleItem = 0;  // 0..4
  int32_t Width = 1;
  uint32_t Color = 0;
  int32_t DotSize = 0;
  int32_t ArrowLength = 10;
  int32_t ArrowWidth = 2;
};

// The controls showing an appearance (a style code outside 0..4 as solid).
TAppearanceControls AppearanceControlsOf(const TConnectionStyle& style);
// A new appearance record with the controls' values, the width as typed;
// arrow sizes and dot size kept in 0..255.
TConnectionStyle AppearanceOfControls(const TAppearanceControls& controls);
