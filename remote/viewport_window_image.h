#pragma once
// The window a window port draws into. A program cannot draw into another
// program's window here, so the controlling program hands over a shared
// memory object (a descriptor with command 40's message) laid out as an
// image, and the program draws the port's area into it:
//   offset 0   int32  width in pixels (1 to kMaxViewportWindowSide)
//   offset 4   int32  height in pixels (likewise)
//   offset 8   uint32 frame counter: the program adds 1 after every drawing
//   offset 12  uint32 reserved, 0
//   offset 16  width x height pixels, 4 bytes each, rows top down: the
//              32-bit value 0xFFRRGGBB in the machine's byte order
// The size is read once, when the object is taken, and checked against the
// object's real size; later changes of the header by the controlling
// program change nothing.

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <memory>

inline constexpr int32_t kMaxViewportWindowSide = 16384;
inline constexpr size_t kViewportWindowHeaderSize = 16;

class TViewportWindowImage {
 public:
  ~TViewportWindowImage();
  TViewportWindowImage(const TViewportWindowImage&) = delete;
  TViewportWindowImage& operator=(const TViewportWindowImage&) = delete;

  // Takes the descriptor (closed here in every case); null when it is no
  // shared image of a sound size.
  static std::shared_ptr<TViewportWindowImage> Take(int fd);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // The pixels as an image (no copy); valid while this object lives.
  QImage& Image() { return image_; }
  // Counts one more drawing in the header.
  void Painted();
  uint32_t Frames() const;

 private:
  TViewportWindowImage() = default;
  uint8_t* map_ = nullptr;
  size_t size_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  QImage image_;
};
