#pragma once
// Fitting a block's picture into a rectangle: the scheme window's resize
// of a picture block and a model's new rectangle for its block.

#include <cstdint>

#include "foundation/e_rect.h"

class TGraphContainer;

// Scales the picture so that its bounds fill `rect` (scheme units, zoom
// 1.0) with its own origin at (0, 0), and gives in `x`, `y` the block
// position that puts it there. False without the picture hooks or when the
// scaled picture has no bounds (`x`, `y` then stay as they were).
bool FitPictureIntoRect(TGraphContainer* picture, const TERect& rect, int32_t& x, int32_t& y);
