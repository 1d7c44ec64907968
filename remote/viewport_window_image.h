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
// program change nothing. The program never maps the object: it writes the
// drawn rows with pwrite, so an object the other side shrinks or seals
// meanwhile makes a drawing fail, never the program.

#include <QImage>
#include <QPoint>

#include <cstddef>
#include <cstdint>
#include <memory>

inline constexpr int32_t kMaxViewportWindowSide = 16384;
// At most this many pixels in all (1 GiB of pixels would be absurd).
inline constexpr int64_t kMaxViewportWindowPixels = int64_t(64) << 20;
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
  // Puts `image` at `at` of the window, clipped to the window and to
  // `clip` (window pixels); false when the object took it not.
  bool Draw(const QImage& image, QPoint at, const QRect& clip);
  // Counts one more drawing in the header.
  bool Painted();
  uint32_t Frames() const { return frames_; }

 private:
  TViewportWindowImage() = default;
  int fd_ = -1;
  int32_t width_ = 0;
  int32_t height_ = 0;
  uint32_t frames_ = 0;
};
