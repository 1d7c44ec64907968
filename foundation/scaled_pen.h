#pragma once
// A pen that keeps dashed lines dashed when they are wide. The pen styles
// are the classic ones: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot,
// 5 no line, 6 inside frame, 7 user style, 8 alternate. A dashed style wider
// than one pixel gets a dash pattern that grows with the width; one pixel
// wide it stays a cosmetic dashed pen.

#include <QPen>

#include <cstdint>
#include <vector>

class QPainter;
class QTransform;

// The pen SetScaledPen gives: `deviceToLogical` turns a device width into
// the painter's logical units (an invertible world transform's inverse).
QPen ScaledPen(uint32_t color, uint8_t style, int32_t width, const QTransform& deviceToLogical);
// Gives the painter the scaled pen for its current transformation.
void SetScaledPen(QPainter* canvas, uint32_t color, uint8_t style, int32_t width);
