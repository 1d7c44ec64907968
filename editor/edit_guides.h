#pragma once
// Guides drawn while a label is dragged in a scheme window: the label's
// rectangle in a solid outline and dotted lines that tie it to what it
// belongs to (a point, or the rectangle of its block). Everything is drawn
// by inverting pixels, so drawing a guide twice erases it again.

#include <vector>

#include "foundation/e_rect.h"
#include "foundation/points.h"

class QPainter;

// The dotted lines from the two corners of the rectangle's side that faces
// the point to the point: the left side when the point is left of the
// rectangle, else the top or the bottom side when it lies within the
// rectangle's width, else the right side. None (empty) while the point is
// inside the rectangle, edges included.
std::vector<std::vector<TPoint>> PointGuideLines(TPoint point, const TERect& rect);
// The dotted four-point line from one corner of the rectangle's side that
// faces the target to the near corners of the target and back to the
// rectangle's other corner, when the target lies wholly above, below, right
// or left of the rectangle (tested in this order); empty when they overlap.
std::vector<TPoint> RectGuideLine(const TERect& rect, const TERect& target);

void DrawPointGuide(QPainter& painter, TPoint point, const TERect& rect);
void DrawRectGuide(QPainter& painter, const TERect& rect, const TERect& target);
