#pragma once
// One entry of a line-style drop-down, drawn by the list itself: the line
// in its style across the entry, or the word for "no line".

#include <QRect>

#include <cstdint>

class QPainter;

// `code` is a line-style code (line_style_codes.h). The entry is filled with
// the highlight colour when selected, else the window colour; the line (one
// pixel wide) runs from the left to the right edge at the middle row, in the
// highlighted-text or text colour (grey when disabled). Code 5 and unknown
// codes draw the word for an empty list ("(нет)") centred at the top.
void DrawLineStyleItem(QPainter& canvas, int32_t code, const QRect& rect, bool selected,
                       bool disabled);
