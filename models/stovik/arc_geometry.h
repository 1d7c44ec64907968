#pragma once
// Placing the block ends of connections onto the outlines of the blocks
// they join (rectangles and ellipses), and the geometry underneath.

#include <cstdint>

#include "service_api/zpx_model_api.h"

namespace stovik {

constexpr int32_t kShapeRectangle = 1;  // any other shape is an ellipse

bool BlockCentre(void* block, double* cx, double* cy, int32_t* width, int32_t* height);
bool BlockCentreDims(void* block, double* cx, double* cy, ZPX_BLOCKDIMENSIONS* dims);
void RectCentre(const ZPX_BLOCKDIMENSIONS& dims, double* cx, double* cy);
bool SegmentIntersect(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                      double dy, double* x, double* y, double* r, double* s);
bool ClipLineToRect(double* x1, double* y1, double* x2, double* y2, double width, double height);
bool ClipLineToEllipse(double* x1, double* y1, double* x2, double* y2, double width,
                       double height);
void KeepNearer(double* x, double* y, double ax, double ay, double refX, double refY);
bool OutlinePoint(int32_t shape, double width, double height, double cx, double cy, double tx,
                  double ty, int32_t* x, int32_t* y);
bool AlignConnEnds(void* connection, int32_t shapeFunction, bool redraw, void** undo);
bool AlignBlockConns(void* block, int32_t shapeFunction, bool redraw, void** undo);
bool AlignSystemConns(void* subsystem, int32_t shapeFunction, bool redraw, void** undo);

}  // namespace stovik
