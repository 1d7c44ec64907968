#pragma once
// An image list of the library: pictures of one size, addressed by index,
// each stored with its transparency (the masked colour made transparent).

#include <QImage>
#include <QList>

#include <cstdint>

class TLibImageList {
 public:
  TLibImageList(int32_t width, int32_t height) : width_(width), height_(height) {}
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int32_t Count() const { return int32_t(images_.size()); }
  const QImage& Image(int32_t index) const { return images_.at(index); }
  // Appends the picture as it is; gives its index.
  int32_t Add(const QImage& image);
  // Appends the picture with every pixel of `maskColour` made transparent.
  int32_t AddMasked(const QImage& image, QRgb maskColour);
  void Clear() { images_.clear(); }

 private:
  int32_t width_;
  int32_t height_;
  QList<QImage> images_;
};
