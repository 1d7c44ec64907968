// Service functions that find the parts of the calling block's picture by
// id or by a point.

#include <cmath>
#include <cstddef>

#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/picture_object_hooks.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

namespace {

// The calling block's picture, or null.
TGraphContainer* CallerPicture(TBlock** owner) {
  TBlock* caller = ServiceBlockOrCaller(nullptr);
  // Written even when the result is null, so the caller may get a block that has no picture, or no
  // block.
  if (owner) *owner = caller;
  return caller ? caller->Picture : nullptr;
}

int32_t PictureObjectAt(int32_t x, int32_t y, int32_t flag) {
  TPictureObjectHooks* hooks = PictureObjectHooks();
  TGraphContainer* picture = CallerPicture(nullptr);
  // Without hooks or a picture the answer is 0.
  return hooks && picture ? hooks->ObjectIdAt(picture, x, y, flag) : 0;
}

}  // namespace

extern "C" {

int32_t zpxPictureObjectDimensions(int32_t id, int32_t flags, ZPX_BLOCKDIMENSIONS* dimensions) {
  try {
    // A null record is allowed: the call then only tells whether the object's rectangle was found.
    if (dimensions && (dimensions->servSize < 0 ||
                       static_cast<size_t>(dimensions->servSize) <
                           offsetof(ZPX_BLOCKDIMENSIONS, Height) + sizeof(int32_t)))
      return 0;
    TBlock* caller = nullptr;
    TGraphContainer* picture = CallerPicture(&caller);
    TPictureObjectHooks* hooks = PictureObjectHooks();
    if (!picture || !hooks) return 0;
    // Bit 1 of the flags asks for the zoom of the enclosing subsystem; a block without a parent
    // uses 1. `caller` needs no test, as a picture was found through it.
    const double zoom = (flags & 1) && caller->Parent ? caller->Parent->Zoom : 1.0;
    TERect rect;
    if (!hooks->ObjectRect(picture, id, zoom, flags & 2, rect)) return 0;
    if (dimensions) {
      dimensions->BlockX = dimensions->Left = rect.Left;
      dimensions->BlockY = dimensions->Top = rect.Top;
      dimensions->Width = rect.Width;
      dimensions->Height = rect.Height;
    }
    return 1;
  } catch (...) {
    return 0;
  }
}

int32_t zpxGetPictureObjectId(int32_t x, int32_t y, int32_t flag) {
  try {
    return PictureObjectAt(x, y, flag);
  } catch (...) {
    return 0;
  }
}

int32_t zpxGetMouseObjectId(ZPX_MOUSEDATA* mouse) {
  try {
    if (!mouse) return 0;
    const double zoom = mouse->DoubleZoom;
    // A zero, infinite or NaN zoom would make the divisions below meaningless.
    if (!std::isfinite(zoom) || zoom == 0) return 0;
    // From window to picture coordinates: a mouse at 150 over a block starting at 100 with zoom 2
    // gives 25.
    const double x = std::round((mouse->x - mouse->BlockX) / zoom);
    const double y = std::round((mouse->y - mouse->BlockY) / zoom);
    // The limit lies just under the largest int32_t, so the casts below cannot overflow.
    if (std::fabs(x) > 2e9 || std::fabs(y) > 2e9) return 0;
    return PictureObjectAt(static_cast<int32_t>(x), static_cast<int32_t>(y), 1);
  } catch (...) {
    return 0;
  }
}

}  // extern "C"
