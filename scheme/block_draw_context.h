#pragma once
// The drawing context a block publishes to the drawing service functions
// for the duration of one drawing call of its model. One for the whole
// program: drawing runs on the main thread and calls do not nest.

#include <cstdint>

struct TBlockDrawContext {
  bool Drawing = false;  // a block drawing call is in progress
  int32_t OriginX = 0;   // screen point of scheme point (0, 0)
  int32_t OriginY = 0;
  int32_t PosX = 0;  // the block's (displaced) position, scheme units
  int32_t PosY = 0;
  double Zoom = 1.0;
  // Set by the clip service when a model clipped the canvas; the caller
  // removes the clip after the call.
  bool ModelClip = false;
  // Visible part of the canvas (left, top, right, bottom); the window
  // drawing sets it before it draws.
  int32_t VisibleRect[4] = {0, 0, 0, 0};
  // Set while a printed or exported page is drawn: block and variable names
  // keep their size relative to the blocks at any scale (on screen they stop
  // growing at zoom 1), and point-sized fonts are taken at screen resolution,
  // not at the printer's.
  bool NamesAtDrawingScale = false;
};

// The pixel size on screen of `points` (the scale the scheme is drawn at
// on screen, 96 pixels an inch).
double ScreenPixelsOfPoints(double points);

TBlockDrawContext& BlockDrawContext();
