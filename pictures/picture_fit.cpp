/*
 * Measures the picture, multiplies its scale factor, then measures again to find the block
 * position.
 */
#include "pictures/picture_fit.h"

#include "pictures/graph_container.h"
#include "scheme/picture_hooks.h"

bool FitPictureIntoRect(TGraphContainer* picture, const TERect& rect, int32_t& x, int32_t& y) {
  TBlockPictureHooks* hooks = BlockPictureHooks();
  if (!picture || !hooks) return false;
  picture->MainX = 0;
  picture->MainY = 0;
  const TERect before = hooks->PictureBounds(picture, 0, 0, 1.0, false);
  double factor = 1.0;
  // Width alone decides the factor: 100 widened to 250 gives 2.5, whatever the height. Height
  // counts only for a picture without width.
  if (before.Width > 0) {
    factor = double(rect.Width) / before.Width;
  } else if (before.Height > 0) {
    factor = double(rect.Height) / before.Height;
  }
  if (factor > 0) picture->ScaleFactor *= factor;
  const TERect after = hooks->PictureBounds(picture, 0, 0, 1.0, false);
  if (after.IsEmpty()) return false;
  x = rect.Left - after.Left;
  y = rect.Top - after.Top;
  return true;
}
