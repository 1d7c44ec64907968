#include "scheme/workspace_zoom.h"

#include <algorithm>
#include <cmath>

#include "scheme/macro_block.h"

namespace {

double WorkspaceSide(int32_t side) { return side < 1 ? 1.0 : static_cast<double>(side); }

}  // namespace

bool WorkspaceZoomTooLarge(int32_t width, int32_t height, double factor) {
  return std::round(WorkspaceSide(width) * factor) > kMaxDrawingExtent ||
         std::round(WorkspaceSide(height) * factor) > kMaxDrawingExtent;
}

int32_t WorkspaceMaxZoomPercent(int32_t width, int32_t height) {
  const double fit = std::min(kMaxDrawingExtent / WorkspaceSide(width),
                              kMaxDrawingExtent / WorkspaceSide(height));
  return static_cast<int32_t>(std::floor(fit * 100.0));
}

bool ZoomTooLarge(const TMacroBlock& subsystem, double factor) {
  return WorkspaceZoomTooLarge(subsystem.FieldWidth, subsystem.FieldHeight, factor);
}

bool ZoomPercentTooLarge(const TMacroBlock& subsystem, double percent) {
  return ZoomTooLarge(subsystem, percent * 0.01);
}

int32_t MaxZoomPercent(const TMacroBlock& subsystem) {
  return WorkspaceMaxZoomPercent(subsystem.FieldWidth, subsystem.FieldHeight);
}
