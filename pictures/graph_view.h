#pragma once
// TGraphView: the transform an owner hands to its picture items for drawing,
// measuring and hit-testing. A point (x, y) of an item lands on the screen at
// Origin + the point turned by Angle (counter-clockwise on the screen) and
// scaled by Scale · Zoom, each coordinate truncated toward zero; Scale and
// Zoom stay apart because line widths follow them by their own rule.
// UseVars says whether variable bindings are evaluated (the picture editor
// draws without them). ShowValues lets texts bound to a variable show its
// value even without the other bindings: a block's picture in the editing
// mode stays where it was drawn, and its value boxes show the values.

#include <cstdint>

#include "foundation/points.h"

struct TGraphView {
  TPoint Origin;
  double Angle = 0;
  double Scale = 1;
  double Zoom = 1;
  bool UseVars = false;
  bool ShowValues = false;

  // Whether a text bound to a variable shows the variable's value.
  bool TextValues() const { return UseVars || ShowValues; }

  double Factor() const { return Scale * Zoom; }
  // The screen point of an item point; the origin when the result is no
  // finite pixel coordinate.
  TPoint Map(TPoint p) const;
  TPoint Map(int32_t x, int32_t y) const { return Map(TPoint{x, y}); }
  // A length (width, height, radius) times Scale · Zoom, truncated.
  int32_t Length(int32_t length) const;
};

// The view of drawing at the origin without turning or scaling, without
// variables: how the editor and the mirror command measure items.
inline TGraphView PlainGraphView() { return TGraphView{}; }
