// The service functions of block panels and bitmap objects. Panels belong
// to the calling block; bitmaps draw on the canvas of the model call that
// is running.

#include <QPainter>

#include "execution/block_call_stack.h"
#include "helper_objects/bitmap_helper.h"
#include "helper_objects/block_panel_helper.h"
#include "helper_objects/helper_objects_set.h"
#include "scheme/block.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

namespace {

TBitmapHelper* LiveBitmap(void* handle) { return HelperObjectAs<TBitmapHelper>(handle, hocBitmap); }

// Draws the held bitmap into the rectangle (its own size when `stretch` is
// off) on the running call's canvas; nothing without either.
void DrawModelBitmap(void* handle, const QRect& target, bool stretch) {
  // The canvas belongs to the model call now running, so a draw request made when that call has no
  // active painter does nothing.
  TBitmapHelper* b = LiveBitmap(handle);
  QPainter* canvas = BFStack().CurrentCanvas();
  if (!b || !canvas || !canvas->isActive()) return;
  const TBitmapPicture* held = b->Held();
  if (!held || held->Image.isNull()) return;
  const QImage image = held->AsDrawn();
  // Without stretching only the corner of the target counts, which lets zpxBMPDraw pass a
  // rectangle of zero size.
  if (stretch)
    canvas->drawImage(target, image);
  else
    canvas->drawImage(target.topLeft(), image);
}

}  // namespace

extern "C" {

// The null argument selects the calling block as the owner. A block without a parent gets no
// panel, so the model must be ready for a null handle.
void* zpxPANCreateA(int32_t order, int32_t left, int32_t top, int32_t width, int32_t height,
                    uint32_t flags, const char* caption) {
  try {
    TBlock* block = ServiceBlockOrCaller(nullptr);
    if (!block || !block->Parent) return nullptr;
    return LinkNewHelperObject(
        new TBlockPanelHelper(block, order, left, top, width, height, flags, caption));
  } catch (...) {
    return nullptr;
  }
}

void* zpxPANCreateW(int32_t order, int32_t left, int32_t top, int32_t width, int32_t height,
                    uint32_t flags, const ZPX_WCHAR* caption) {
  try {
    return zpxPANCreateA(order, left, top, width, height, flags, WStrToUtf8(caption).c_str());
  } catch (...) {
    return nullptr;
  }
}

// Gives 0 without calling the panel when the handle is not a panel's or there is no description to
// fill.
int32_t zpxPANGetDescr(void* panel, ZPX_PANDESCRIPTION* description) {
  try {
    auto* p = HelperObjectAs<TBlockPanelHelper>(panel, hocBlockPanel);
    if (!p || !description) return 0;
    return p->GetDescr(description);
  } catch (...) {
    return 0;
  }
}

// The other constructors that take a file name end up here, so a failure in any of them gives a
// null handle.
void* zpxBMPCreateExA(const char* fileName, int32_t transparency, int32_t x, int32_t y) {
  try {
    return LinkNewHelperObject(new TBitmapHelper(fileName, transparency, x, y));
  } catch (...) {
    return nullptr;
  }
}

void* zpxBMPCreateExW(const ZPX_WCHAR* fileName, int32_t transparency, int32_t x, int32_t y) {
  try {
    return zpxBMPCreateExA(WStrToUtf8(fileName).c_str(), transparency, x, y);
  } catch (...) {
    return nullptr;
  }
}

// The short form is the extended one with transparency and both coordinates 0.
void* zpxBMPCreateA(const char* fileName) { return zpxBMPCreateExA(fileName, 0, 0, 0); }

void* zpxBMPCreateW(const ZPX_WCHAR* fileName) { return zpxBMPCreateExW(fileName, 0, 0, 0); }

void* zpxBMPCreateManual(int32_t width, int32_t height) {
  try {
    return LinkNewHelperObject(new TBitmapHelper(width, height));
  } catch (...) {
    return nullptr;
  }
}

void zpxBMPDraw(void* bitmap, int32_t x, int32_t y) {
  try {
    DrawModelBitmap(bitmap, QRect(x, y, 0, 0), false);
  } catch (...) {
  }
}

// Right and bottom are exclusive: left 10 and right 30 give a width of 20, covering pixels 10 to
// 29.
void zpxBMPStretchDraw(void* bitmap, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  try {
    DrawModelBitmap(bitmap, QRect(left, top, right - left, bottom - top), true);
  } catch (...) {
  }
}

// The callback runs inside this call, under the same catch, and `user` is handed on for it
// unchanged.
void zpxBMPManualDraw(void* bitmap, ZPX_BMPMANUALDRAWFUNC callback, intptr_t user) {
  try {
    TBitmapHelper* b = LiveBitmap(bitmap);
    if (b && callback) b->ManualDraw(callback, user);
  } catch (...) {
  }
}

void* zpxBMPMakeDynamicBuffer(void* bitmap, int32_t* size) {
  try {
    // Cleared before the handle is looked up, so a rejected handle leaves the caller with size 0
    // and a null buffer instead of an old value.
    if (size) *size = 0;
    if (TBitmapHelper* b = LiveBitmap(bitmap)) return b->MakeDynamicBuffer(size);
  } catch (...) {
  }
  return nullptr;
}

// The 0 for a rejected handle or an exception is given without a reason.
int32_t zpxBMPLoadFromBuffer(void* bitmap, const void* buffer, int32_t length) {
  try {
    if (TBitmapHelper* b = LiveBitmap(bitmap)) return b->LoadFromBuffer(buffer, length);
  } catch (...) {
  }
  return 0;
}

}  // extern "C"
