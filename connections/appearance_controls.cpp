/*
 * Translates an appearance record into dialog control values and back, clamping typed arrow sizes
 * on the way back so that they fit their byte fields.
 */
#include "connections/appearance_controls.h"

#include <algorithm>

#include "foundation/line_style_codes.h"

namespace {

// Clamps before narrowing: 300 becomes 255, where a bare cast would give 44, and -5 becomes 0.
uint8_t AppearanceControlByte(int32_t value) {
  return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

}  // namespace

TAppearanceControls AppearanceControlsOf(const TConnectionStyle& style) {
  TAppearanceControls c;
  c.PenStyleItem = LineStyleToPenStyleEx(style.Pen.Style, false);
  c.Width = style.Pen.Width;
  c.Color = style.Pen.Color;
  c.DotSize = style.DotSize;
  c.ArrowLength = style.ArrowLength;
  c.ArrowWidth = style.ArrowWidth;
  return c;
}

TConnectionStyle AppearanceOfControls(const TAppearanceControls& controls) {
  TConnectionStyle s;
  s.Pen.Style = static_cast<uint8_t>(LineStyleToPenStyle(controls.PenStyleItem));
  s.Pen.Width = controls.Width;
  s.Pen.Color = controls.Color;
  s.ArrowLength = AppearanceControlByte(controls.ArrowLength);
  s.ArrowWidth = AppearanceControlByte(controls.ArrowWidth);
  // The dot size is passed on as typed; unlike the arrow sizes it is not clamped in this function.
  s.SetDotSize(controls.DotSize);
  return s;
}
