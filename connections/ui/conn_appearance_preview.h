#pragma once
// The appearance preview of the connection, bus and line-style dialogs: a
// line across the box ending in an arrow head, two vertical lines across
// it and a junction dot at each crossing, all in the appearance's pen.

#include <cstdint>

class QPainter;
class TConnectionStyle;

void PaintConnAppearancePreview(QPainter& painter, int32_t width, int32_t height,
                                const TConnectionStyle& style);
