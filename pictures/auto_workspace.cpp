/*
 * Measures the picture once in the plain view, then widens each half size on its own, the width
 * from left and right, the height from top and bottom.
 */
#include "pictures/auto_workspace.h"

#include <cstdint>

#include "pictures/graph_container.h"

namespace {

// Widens `half` so that [low, high] fits with the margin on both sides.
int32_t AutoWorkspaceHalf(int32_t half, int64_t low, int64_t high, int32_t margin) {
  // The sums are 64-bit, so extreme edges cannot wrap: half 100, low −150 and margin 10 give 160,
  // while a half that is already larger stays.
  int64_t result = half;
  if (low <= 0 && result < margin - low) result = margin - low;
  if (high >= 0 && result < high + margin) result = high + margin;
  return result > INT32_MAX ? INT32_MAX : static_cast<int32_t>(result);
}

}  // namespace

void ComputeAutoWorkspace(TGraphContainer* picture, int32_t& halfWidth, int32_t& halfHeight,
                          int32_t margin) {
  if (!picture) return;
  const TERect rect = picture->GetRect(PlainGraphView());
  halfWidth = AutoWorkspaceHalf(halfWidth, rect.Left, int64_t(rect.Left) + rect.Width, margin);
  halfHeight = AutoWorkspaceHalf(halfHeight, rect.Top, int64_t(rect.Top) + rect.Height, margin);
}
