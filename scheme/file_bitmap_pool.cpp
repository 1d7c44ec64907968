/*
 * Shares loaded bitmaps among instances through counted handlers. Load builds a candidate handler
 * and offers it to the pool, which keeps it or swaps it for an equal one; the file is read only if
 * the resulting handler has no bitmap yet. Each loaded instance holds one count, and the release
 * of the last count deletes the handler together with its bitmap.
 */
#include "scheme/file_bitmap_pool.h"

#include <QFileInfo>
#include <QImage>

#include <algorithm>

#include "foundation/image_decoding.h"
#include "foundation/path_macros.h"
#include "platform/native_file_names.h"

// The pixel matters only in mode 2: two mode 1 requests with pixels (0, 0) and (5, 5) share one
// handler.
bool TSharedBmpPathHandler::SameAs(const TSharedBmpPathHandler& other) const {
  // The names compare byte by byte (no case folding).
  return FileName.toUtf8() == other.FileName.toUtf8() &&
         TransparencyMode == other.TransparencyMode &&
         (TransparencyMode != 2 || (PixelX == other.PixelX && PixelY == other.PixelY));
}

void ApplyBitmapTransparency(TBitmapPicture& bitmap, int32_t mode, int32_t x, int32_t y) {
  bitmap.Transparent = false;
  bitmap.FixedTransparentColor = false;
  const QImage& image = bitmap.Image;
  if (mode == 1) {
    bitmap.Transparent = true;
  } else if (mode == 2 && x >= 0 && y >= 0 && x < image.width() && y < image.height()) {
    // Only a pixel inside the bitmap gives the colour; one on or past the
    // right or bottom edge would be read outside it.
    bitmap.Transparent = true;
    bitmap.FixedTransparentColor = true;
    const QRgb rgb = image.pixel(x, y);
    // Red goes into the lowest byte: red 255, green 128, blue 0 gives 0x0080FF.
    bitmap.TransparentColor =
        uint32_t(qRed(rgb)) | uint32_t(qGreen(rgb)) << 8 | uint32_t(qBlue(rgb)) << 16;
  }
}

TFileBitmapPool::~TFileBitmapPool() {
  for (TSharedBmpPathHandler* h : handlers_) delete h;
}

// Takes ownership of the argument, so the caller must go on with the returned pointer only.
TSharedBmpPathHandler* TFileBitmapPool::AddShared(TSharedBmpPathHandler* handler) {
  for (TSharedBmpPathHandler* h : handlers_) {
    if (h->SameAs(*handler)) {
      ++h->RefCount;
      delete handler;
      return h;
    }
  }
  handler->RefCount = 1;
  handlers_.push_back(handler);
  return handler;
}

void TFileBitmapPool::Release(TSharedBmpPathHandler* handler) {
  if (handler == nullptr) return;
  if (handler->RefCount > 1) {
    --handler->RefCount;
    return;
  }
  handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), handler), handlers_.end());
  delete handler;
}

TFileBitmapPool& FileBitmapPool() {
  // Never deleted, so instances destroyed during program exit can still release into it.
  static TFileBitmapPool* pool = new TFileBitmapPool();
  return *pool;
}

bool TSharedBmpPathInstance::Load(const QString& fileName, int32_t mode, int32_t x, int32_t y) {
  const QString path =
      fileName.isEmpty() ? QString() : ExpandPathMacros(fileName, QString(), true, nullptr, nullptr, true);
  // The path is worked out before this, since fileName may refer to the FileName of the handler
  // that is deleted here.
  Release();
  if (path.isEmpty() || !IsRegularFilePath(path)) return false;
  auto* handler = new TSharedBmpPathHandler;
  handler->FileName = path;
  handler->TransparencyMode = mode;
  handler->PixelX = x;
  handler->PixelY = y;
  handler_ = FileBitmapPool().AddShared(handler);
  if (!handler_->Bitmap) {
    QImage image;
    // The instance keeps its handler here, so a later Load of the same path finds it without a
    // bitmap and tries the file again.
    if (!ReadImageFile(path, image)) return false;  // pooled without a bitmap
    TBitmapPicture bitmap;
    bitmap.Image = image;
    ApplyBitmapTransparency(bitmap, mode, x, y);
    handler_->Bitmap = std::move(bitmap);
  }
  return true;
}

const TBitmapPicture* TSharedBmpPathInstance::Bitmap() const {
  return handler_ && handler_->Bitmap ? &*handler_->Bitmap : nullptr;
}

QString TSharedBmpPathInstance::FileName() const {
  return handler_ ? handler_->FileName : QString();
}

void TSharedBmpPathInstance::Release() {
  TSharedBmpPathHandler* h = handler_;
  handler_ = nullptr;
  FileBitmapPool().Release(h);
}
