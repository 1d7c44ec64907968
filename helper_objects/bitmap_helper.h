#pragma once
// TBitmapHelper: a bitmap a model draws on the current drawing canvas.
// A file bitmap is loaded from a bitmap file and shared, through the
// program's pool, with every other user of the same file and transparency.
// A manual bitmap belongs to the object: created empty or copied from a
// file bitmap, painted by the model's own drawing callback, and saved to or
// restored from a memory buffer together with its transparency.
//
// Transparency types: 0 none, 1 automatic (the colour of the bottom-left
// pixel), 2 the colour of the pixel at the transparency point, when that
// point lies inside the bitmap (else opaque).

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/picture_streams.h"
#include "helper_objects/helper_object.h"
#include "scheme/file_bitmap_pool.h"
#include "service_api/zpx_model_api.h"

class TBitmapHelper : public THelperObject {
 public:
  // A file bitmap; an empty or null name (or a file that does not load)
  // leaves the object without a bitmap.
  TBitmapHelper(const char* fileName, int32_t transparency, int32_t x, int32_t y);
  // A manual bitmap of that size (none unless both are positive).
  TBitmapHelper(int32_t width, int32_t height);
  ~TBitmapHelper() override;

  int32_t TypeCode() const override { return hocBitmap; }
  // 5 drops every bitmap; 11 turns a file bitmap into a manual copy. 1 for
  // these, 0 for others.
  int32_t Command(int32_t command, intptr_t a, intptr_t b) override;
  // 2 a bitmap is held; 3/9 width; 4/10 height; 6 transparency type; 7, 8
  // its point.
  int32_t GetInt(int32_t id, int32_t index) override;
  // 9, 10 resize a manual bitmap; 6, 7, 8 change the transparency.
  void SetInt(int32_t id, int32_t index, int32_t value) override;
  // Id 1: the object becomes a file bitmap of that file (null: none).
  void SetStr(int32_t id, int32_t index, const char* text) override;

  // The bitmap held now (the own one of a manual object, else the pooled
  // one), or null.
  const TBitmapPicture* Held() const;
  bool Manual() const { return manual_; }
  // The pooled entry shared with other objects (null for none).
  const TSharedBmpPathHandler* SharedEntry() const { return shared_.Handler(); }

  void MakeManual();
  void SetTransparency(int32_t type, int32_t x, int32_t y);
  // Lets the model paint the bitmap (a file bitmap becomes a manual copy
  // first): while `callback` runs, the bitmap's canvas is the current
  // drawing canvas of the calling block. Nothing without a callback or a
  // bitmap.
  void ManualDraw(ZPX_BMPMANUALDRAWFUNC callback, intptr_t user);
  // The bitmap and its transparency in a buffer the model frees with
  // zpxFree; null (size 0) without a bitmap or when writing failed. `size`
  // may be null.
  void* MakeDynamicBuffer(int32_t* size) const;
  // The object becomes a manual bitmap read from such a buffer: 1 on
  // success, 0 for a buffer that holds no readable bitmap (the object is
  // then left without one). No buffer or a length below 1 empties it (1).
  int32_t LoadFromBuffer(const void* buffer, int32_t length);

 private:
  void Share(const char* fileName);
  void DropShared();

  TSharedBmpPathInstance shared_;
  std::string fileName_;  // as the model gave it, for sharing again
  int32_t transparency_ = 0;
  int32_t transparencyX_ = 0;
  int32_t transparencyY_ = 0;
  bool manual_ = false;
  std::unique_ptr<TBitmapPicture> own_;
  int32_t width_ = 0;
  int32_t height_ = 0;
};
