#pragma once
// Regular convex polygons and regular stars as polygon items: the outer
// vertices lie on a circle of the outer diameter around the main point,
// the first at `firstVertexDegrees` (0: right of the centre), the others
// counter-clockwise on the screen; a star puts an inner vertex, on the
// circle of the inner diameter, half-way between each two outer ones.

#include <cstdint>

class TGraphContainer;
class TGraphPoly;

inline constexpr int32_t kMaxRegularPolygonVertices = 32768;

// A closed polygon with the item defaults, appended to `owner` (null: a
// free item); n (at least 1, at most kMaxRegularPolygonVertices) vertices or 2n points for a star. Every
// coordinate is truncated toward zero.
TGraphPoly* BuildRegularPolygon(TGraphContainer* owner, int32_t n, double firstVertexDegrees,
                                bool star, double innerDiameter, double outerDiameter);
