#pragma once
// The work area that holds a picture symmetrically around its main point
// (the editor puts the main point at the centre of the area).

#include <cstdint>

class TGraphContainer;

// Grows the half width and half height until the picture, measured with its
// main point at (0, 0), unturned, unscaled and without variables, fits
// with at least `margin` on every side. A null picture changes nothing.
void ComputeAutoWorkspace(TGraphContainer* picture, int32_t& halfWidth, int32_t& halfHeight,
                          int32_t margin);
