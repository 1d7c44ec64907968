#pragma once
// The sample the style, connection and bus dialogs draw of an appearance: a
// line from the left to an arrow head at the right, crossed by two
// vertical lines at a half and a quarter of the width, with junction dots
// at the crossings, all in the appearance's pen.

#include <cstdint>

class QPainter;
class TConnectionStyle;

// An appearance as a dialog's controls hold it.
struct TConnPreviewLook {
  uint32_t Color = 0;        // TColor
  int32_t PenStyleItem = 0;  // line-style code 0..4
  int32_t Width = 1;
  int32_t ArrowLength = 10;  // as typed; the preview uses it unclamped
  int32_t ArrowWidth = 2;
  int32_t DotSize = 0;
};

void PaintConnAppearancePreview(QPainter& painter, int32_t width, int32_t height,
                                const TConnPreviewLook& look);
void PaintConnAppearancePreview(QPainter& painter, int32_t width, int32_t height,
                                const TConnectionStyle& style);
