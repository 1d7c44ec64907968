#pragma once
// What the view-port tests share: a mouse hook that records what blocks
// are handed, a block its model draws, and the shared window image a
// controlling program lends a window port.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "remote/viewport_window_image.h"
#include "scheme/block.h"
#include "scheme/block_mouse_hook.h"
#include "scheme/macro_block.h"

class TRecordingMouse : public TBlockMouseHook {
 public:
  bool BlockMouse(TBlock* block, const TBlockMouseArgs& args, bool& captured, bool&) override {
    Blocks.push_back(block);
    Last = args;
    captured = Capture;
    return Take;
  }
  bool WindowMouse(TMacroBlock*, const TBlockMouseArgs&) override { return false; }
  std::vector<TBlock*> Blocks;
  TBlockMouseArgs Last;
  bool Take = true;
  bool Capture = false;
};

// A block its model draws, at (x, y) with the given size in units.
class TDrawnBlock : public TBlock {
 public:
  TDrawnBlock(TMacroBlock* parent, const std::string& name, int32_t x, int32_t y, int32_t w,
              int32_t h)
      : TBlock(parent, name) {
    ModelFlags |= bmDraw | bmMouse;
    BlockData.Width = w;
    BlockData.Height = h;
    SetPos(x, y);
  }
};

// A shared window image of the given size, as a controlling program makes it.
inline int MakeWindowImage(int32_t width, int32_t height, size_t size = 0) {
  const int fd = ::memfd_create("window", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return -1;
  if (size == 0) size = kViewportWindowHeaderSize + size_t(width) * height * 4;
  if (::ftruncate(fd, off_t(size)) != 0) return -1;
  int32_t header[4] = {width, height, 0, 0};
  if (::pwrite(fd, header, sizeof header, 0) != ssize_t(sizeof header)) return -1;
  return fd;
}
