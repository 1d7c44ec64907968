#pragma once
// The sample the style, connection and bus dialogs draw of an appearance: a
// line from the left to an arrow head at the right, a vertical line going
// down from it at half the width (a branch) and one crossing it at a
// quarter, with junction dots at both, all in the appearance's pen.

#include <cstdint>

#include "connections/appearance_controls.h"

class QPainter;
class TConnectionStyle;

// An appearance as a dialog's controls hold it; the preview uses the arrow
// sizes as typed, unclamped.
using TConnPreviewLook = TAppearanceControls;

void PaintConnAppearancePreview(QPainter& painter, int32_t width, int32_t height,
                                const TConnPreviewLook& look);
void PaintConnAppearancePreview(QPainter& painter, int32_t width, int32_t height,
                                const TConnectionStyle& style);
