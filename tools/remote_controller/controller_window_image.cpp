#include "tools/remote_controller/controller_window_image.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace {
constexpr size_t kWindowImageHeader = 16;
}

TControllerWindowImage::~TControllerWindowImage() {
  if (map_) ::munmap(map_, size_);
  if (fd_ >= 0) ::close(fd_);
}

bool TControllerWindowImage::Create(int32_t width, int32_t height) {
  if (fd_ >= 0 || width < 1 || height < 1) return false;
  const size_t size = kWindowImageHeader + size_t(width) * size_t(height) * 4;
  const int fd = ::memfd_create("zpx-window", MFD_CLOEXEC);
  if (fd < 0) return false;
  if (::ftruncate(fd, off_t(size)) != 0) {
    ::close(fd);
    return false;
  }
  void* map = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (map == MAP_FAILED) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  map_ = static_cast<uint8_t*>(map);
  size_ = size;
  width_ = width;
  height_ = height;
  std::memcpy(map_, &width, 4);
  std::memcpy(map_ + 4, &height, 4);
  return true;
}

uint32_t TControllerWindowImage::Pixel(int32_t x, int32_t y) const {
  if (!map_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  uint32_t value = 0;
  std::memcpy(&value, map_ + kWindowImageHeader + (size_t(y) * width_ + x) * 4, 4);
  return value;
}

uint32_t TControllerWindowImage::Frames() const {
  if (!map_) return 0;
  return std::atomic_ref<uint32_t>(*reinterpret_cast<uint32_t*>(map_ + 8))
      .load(std::memory_order_acquire);
}
