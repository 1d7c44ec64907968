#pragma once
// The wallpaper of a subsystem's window: a bitmap or PNG image the
// subsystem owns and writes with its data, always with the image itself.

#include <QImage>

#include <cstdint>
#include <optional>

#include "foundation/picture_streams.h"
#include "foundation/shared_pictures.h"

class TWallpaperPicture : public TSharedPictureRef {
 public:
  const TBitmapPicture* Bitmap() const override { return bitmap_ ? &*bitmap_ : nullptr; }
  const QImage* Png() const override { return png_ ? &*png_ : nullptr; }
  int32_t PoolId() const override { return id_; }
  int32_t WriteCount() const override { return 0; }
  void SetWriteCount(int32_t) override {}
  void SetNone() override {
    bitmap_.reset();
    png_.reset();
    id_ = 0;
  }
  void SetBitmap(const TBitmapPicture& bitmap, int32_t id) override {
    SetNone();
    bitmap_ = bitmap;
    id_ = id;
  }
  void SetPng(const QImage& png, int32_t id) override {
    SetNone();
    png_ = png;
    id_ = id;
  }
  // A wallpaper never refers to a picture written earlier.
  bool BindById(int32_t) override { return false; }
  bool IsEmpty() const { return !bitmap_ && !png_; }

 private:
  std::optional<TBitmapPicture> bitmap_;
  std::optional<QImage> png_;
  int32_t id_ = 0;
};
