#pragma once
// The sample the style, connection and bus dialogs draw of an appearance: a
// line from the left to an arrow head at the right, crossed by two
// vertical lines at a half and a quarter of the width, with junction dots
// at the crossings, all in the appearance's pen.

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
