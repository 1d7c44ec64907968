#pragma once
// The wallpaper of a subsystem's window: a reference into the program's
// bitmap pool. The binary form always writes it with its image (never as a
// reference to one written earlier); the text form names its save id in
// the "bitmaps" section of the file.

#include "scheme/bitmap_pool.h"

class TWallpaperPicture : public TSharedBmpInstance {
 public:
  // A wallpaper's image is kept opaque: the pool's transparency fields
  // stay as read.
  TWallpaperPicture() = default;
};
