#pragma once
// Bitmaps that models load from files, pooled by path and transparency so
// that several models showing one file share one loaded bitmap.

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/picture_streams.h"

struct TSharedBmpPathHandler {
  int32_t RefCount = 0;
  std::optional<TBitmapPicture> Bitmap;  // loaded on first use; none after a failed load
  QString FileName;                      // full path
  int32_t TransparencyMode = 0;  // 0 opaque, 1 automatic colour, 2 the colour of one pixel
  int32_t PixelX = 0, PixelY = 0;

  bool SameAs(const TSharedBmpPathHandler& other) const;
};

// Gives the bitmap the transparency of a mode: 1 automatic (the colour of
// the bottom-left pixel), 2 the colour of the pixel (x, y) when that lies
// inside the bitmap; every other case leaves it opaque.
void ApplyBitmapTransparency(TBitmapPicture& bitmap, int32_t mode, int32_t x, int32_t y);

class TFileBitmapPool {
 public:
  TFileBitmapPool() = default;
  ~TFileBitmapPool();
  TFileBitmapPool(const TFileBitmapPool&) = delete;
  TFileBitmapPool& operator=(const TFileBitmapPool&) = delete;

  // The pooled equal handler (count raised, `handler` deleted) or the new
  // one with count 1.
  TSharedBmpPathHandler* AddShared(TSharedBmpPathHandler* handler);
  void Release(TSharedBmpPathHandler* handler);
  int32_t Count() const { return static_cast<int32_t>(handlers_.size()); }

 private:
  std::vector<TSharedBmpPathHandler*> handlers_;
};

// The program-wide pool (lives to the end of the program).
TFileBitmapPool& FileBitmapPool();

class TSharedBmpPathInstance {
 public:
  TSharedBmpPathInstance() = default;
  ~TSharedBmpPathInstance() { Release(); }
  TSharedBmpPathInstance(const TSharedBmpPathInstance&) = delete;
  TSharedBmpPathInstance& operator=(const TSharedBmpPathInstance&) = delete;

  // Path macros are expanded and the name made full. False for an empty
  // name, a missing file or one that does not load (no message). Mode 2
  // takes the colour of the pixel (x, y) inside the bitmap; a pixel
  // outside it leaves the bitmap opaque.
  bool Load(const QString& fileName, int32_t mode, int32_t x, int32_t y);
  const TBitmapPicture* Bitmap() const;
  QString FileName() const;
  void Release();
  TSharedBmpPathHandler* Handler() const { return handler_; }

 private:
  TSharedBmpPathHandler* handler_ = nullptr;
};
