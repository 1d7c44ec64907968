/*
 * Takes over a shared image descriptor, checks its header against the object's real size and
 * copies picture rows into it at computed offsets. The size read at the start serves all later
 * drawing, and the descriptor lives as long as the object. A caller draws first and then counts
 * the frame, so that the counter moves after the pixels are written.
 */
#include "remote/viewport_window_image.h"

#include <QRect>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Continues after short writes and interrupted calls; a write of 0 bytes counts as failure, which
// keeps the loop from spinning.
bool WriteWindowBytes(int fd, const void* bytes, size_t count, off_t offset) {
  const auto* p = static_cast<const uint8_t*>(bytes);
  while (count > 0) {
    const ssize_t written = ::pwrite(fd, p, count, offset);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    p += written;
    count -= size_t(written);
    offset += written;
  }
  return true;
}

}  // namespace

TViewportWindowImage::~TViewportWindowImage() {
  if (fd_ >= 0) ::close(fd_);
}

std::shared_ptr<TViewportWindowImage> TViewportWindowImage::Take(int fd) {
  if (fd < 0) return nullptr;
  std::shared_ptr<TViewportWindowImage> window(new TViewportWindowImage());
  window->fd_ = fd;  // closed with the object from here on
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      info.st_size < static_cast<off_t>(kViewportWindowHeaderSize))
    return nullptr;
  int32_t header[2] = {0, 0};
  if (::pread(fd, header, sizeof header, 0) != ssize_t(sizeof header)) return nullptr;
  const int32_t width = header[0], height = header[1];
  if (width < 1 || height < 1 || width > kMaxViewportWindowSide ||
      height > kMaxViewportWindowSide || int64_t(width) * height > kMaxViewportWindowPixels)
    return nullptr;
  const int64_t pixels = int64_t(width) * height * 4;
  // An image of 100 x 50 needs 20000 bytes after the 16 of the header. A larger object is
  // accepted.
  if (pixels > int64_t(info.st_size) - int64_t(kViewportWindowHeaderSize)) return nullptr;
  window->width_ = width;
  window->height_ = height;
  return window;
}

bool TViewportWindowImage::Draw(const QImage& image, QPoint at, const QRect& clip) {
  const QRect target =
      QRect(at, image.size()).intersected(clip).intersected(QRect(0, 0, width_, height_));
  // Nothing visible to draw is a success, not a failure.
  if (target.isEmpty()) return true;
  const QImage pixels = image.format() == QImage::Format_RGB32
                            ? image
                            : image.convertToFormat(QImage::Format_RGB32);
  for (int y = target.top(); y <= target.bottom(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(pixels.constScanLine(y - at.y()));
    // In a window 100 wide, row 2 and column 5 give 16 + 205 * 4 = 836.
    const off_t offset = off_t(kViewportWindowHeaderSize) +
                         (off_t(y) * width_ + target.left()) * off_t(4);
    if (!WriteWindowBytes(fd_, row + (target.left() - at.x()), size_t(target.width()) * 4, offset))
      return false;
  }
  return true;
}

bool TViewportWindowImage::Painted() {
  ++frames_;
  return WriteWindowBytes(fd_, &frames_, sizeof frames_, 8);
}
