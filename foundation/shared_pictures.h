#pragma once
// Shared pictures of the scheme's picture pool inside binary streams: each
// picture's data is written once per stream and later writes refer to it by
// its identifier.
//
// Record: kind (1 byte: 0 no picture, 1 a reference to a picture written
// earlier in the stream, 2 a bitmap, 3 a PNG image); for kinds 1 to 3 the
// pool identifier (int32); then for kind 2 the bitmap block, for kind 3 the
// PNG image (picture_streams.h).
//
// The pool belongs to the scheme: it implements TSharedPictureRef for its
// references and sets every pooled picture's write counter to 0 before a
// file is written or read.

#include <QImage>

#include <cstdint>

#include "foundation/picture_streams.h"

class TBaseIO;

class TSharedPictureRef {
 public:
  virtual ~TSharedPictureRef();
  // The pooled picture's bitmap or PNG image; null when it holds none (or
  // the reference is empty).
  virtual const TBitmapPicture* Bitmap() const = 0;
  virtual const QImage* Png() const = 0;
  // The pooled item's identifier and write counter.
  virtual int32_t PoolId() const = 0;
  virtual int32_t WriteCount() const = 0;
  virtual void SetWriteCount(int32_t count) = 0;
  // The reference holds no picture.
  virtual void SetNone() = 0;
  // The reference holds a pooled copy of the picture, whose item gets `id`.
  virtual void SetBitmap(const TBitmapPicture& bitmap, int32_t id) = 0;
  virtual void SetPng(const QImage& png, int32_t id) = 0;
  // Binds the reference to the pool's picture with that identifier; false
  // (the reference unchanged) when the pool has none.
  virtual bool BindById(int32_t id) = 0;
};

// Kind 2 for a bitmap (preferred), 3 for a PNG image, 0 for none; a picture
// written before in this stream (write counter above 0) is written as kind 1
// unless `writeData` asks for the data again. True when every write
// succeeded.
bool WriteSharedPicture(TBaseIO* stream, TSharedPictureRef& picture, bool writeData);
// False (the reference unchanged) for a failed read, an unknown kind, a
// reference to an identifier the pool does not hold, or picture data that
// does not decode.
bool ReadSharedPicture(TBaseIO* stream, TSharedPictureRef& picture);
