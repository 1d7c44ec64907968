#include "remote/viewport_window_image.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

TViewportWindowImage::~TViewportWindowImage() {
  image_ = QImage();
  if (map_) ::munmap(map_, size_);
}

std::shared_ptr<TViewportWindowImage> TViewportWindowImage::Take(int fd) {
  if (fd < 0) return nullptr;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      info.st_size < static_cast<off_t>(kViewportWindowHeaderSize)) {
    ::close(fd);
    return nullptr;
  }
  const size_t size = static_cast<size_t>(info.st_size);
  void* map = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  ::close(fd);
  if (map == MAP_FAILED) return nullptr;
  std::shared_ptr<TViewportWindowImage> window(new TViewportWindowImage());
  window->map_ = static_cast<uint8_t*>(map);
  window->size_ = size;
  int32_t width = 0, height = 0;
  std::memcpy(&width, window->map_, 4);
  std::memcpy(&height, window->map_ + 4, 4);
  if (width < 1 || height < 1 || width > kMaxViewportWindowSide ||
      height > kMaxViewportWindowSide)
    return nullptr;
  const size_t pixels = size_t(width) * size_t(height) * 4;
  if (pixels > size - kViewportWindowHeaderSize) return nullptr;
  window->width_ = width;
  window->height_ = height;
  window->image_ = QImage(window->map_ + kViewportWindowHeaderSize, width, height, width * 4,
                          QImage::Format_RGB32);
  if (window->image_.isNull()) return nullptr;
  return window;
}

void TViewportWindowImage::Painted() {
  std::atomic_ref<uint32_t>(*reinterpret_cast<uint32_t*>(map_ + 8))
      .fetch_add(1, std::memory_order_release);
}

uint32_t TViewportWindowImage::Frames() const {
  uint32_t frames = 0;
  std::memcpy(&frames, map_ + 8, 4);
  return frames;
}
