#pragma once
// The window a controlling program lends a window port: a shared memory
// object laid out as the program expects it (remote/viewport_window_image.h:
// a 16-byte header of width, height, frame counter and a reserved word,
// then the 32-bit pixels row by row). The program draws into it and posts
// event 19 with the port's index after each drawing.

#include <cstddef>
#include <cstdint>

class TControllerWindowImage {
 public:
  TControllerWindowImage() = default;
  ~TControllerWindowImage();
  TControllerWindowImage(const TControllerWindowImage&) = delete;
  TControllerWindowImage& operator=(const TControllerWindowImage&) = delete;

  // Makes the image, every pixel 0; false when that fails.
  bool Create(int32_t width, int32_t height);
  // The descriptor to hand with command 40 (the program takes a copy).
  int Fd() const { return fd_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // 0xFFRRGGBB, or 0 where nothing was drawn yet.
  uint32_t Pixel(int32_t x, int32_t y) const;
  uint32_t Frames() const;

 private:
  int fd_ = -1;
  uint8_t* map_ = nullptr;
  size_t size_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
};
