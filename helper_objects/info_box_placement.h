#pragma once
// Where an info box window goes on the monitors' work areas (right and
// bottom edges outside, the primary monitor's area first).

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <vector>

#include "platform/win_rect.h"

// Keeps the window inside the work area of the monitor that holds its
// centre, or else its top-left corner: its left edge moves right onto the
// area's left edge, then left so that its right edge stays inside (a wider
// window ends on the right edge); top likewise. Unchanged when no monitor
// holds either point.
QRect FitInfoBoxOnAreas(QRect window, const std::vector<RECT>& areas);

// The window placed on the monitor whose work area holds `point` (the
// primary monitor when none does): alignment -1 at the area's left (top),
// 1 at its right (bottom), anything else centred. Unchanged without areas.
QRect AlignInfoBoxNearPoint(QRect window, int32_t horizontal, int32_t vertical, QPoint point,
                            const std::vector<RECT>& areas);
