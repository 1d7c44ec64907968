#include "foundation/shared_pictures.h"

#include "foundation/base_io.h"
#include "foundation/binary_values.h"

namespace {

enum : uint8_t {
  kSharedPictureNone = 0,
  kSharedPictureReference = 1,
  kSharedPictureBitmap = 2,
  kSharedPicturePng = 3,
};

}  // namespace

TSharedPictureRef::~TSharedPictureRef() = default;

bool WriteSharedPicture(TBaseIO* stream, TSharedPictureRef& picture, bool writeData) {
  const TBitmapPicture* bitmap = picture.Bitmap();
  const QImage* png = bitmap ? nullptr : picture.Png();
  uint8_t kind = bitmap ? kSharedPictureBitmap : png ? kSharedPicturePng : kSharedPictureNone;
  if (kind != kSharedPictureNone && picture.WriteCount() > 0 && !writeData)
    kind = kSharedPictureReference;
  if (!IOWriteByte(stream, kind)) return false;
  if (kind == kSharedPictureNone) return true;
  picture.SetWriteCount(picture.WriteCount() + 1);
  if (!IOWriteInt(stream, picture.PoolId())) return false;
  if (kind == kSharedPictureBitmap) return WriteBitmapToStream(stream, *bitmap);
  if (kind == kSharedPicturePng) return WritePngToStream(stream, *png);
  return true;
}

bool ReadSharedPicture(TBaseIO* stream, TSharedPictureRef& picture) {
  uint8_t kind = 0;
  if (!IOReadByte(stream, kind)) return false;
  int32_t id = 0;
  switch (kind) {
    case kSharedPictureNone:
      picture.SetNone();
      return true;
    case kSharedPictureReference:
      return IOReadInt(stream, id) && picture.BindById(id);
    case kSharedPictureBitmap: {
      TBitmapPicture bitmap;
      if (!IOReadInt(stream, id) || !ReadBitmapFromStream(stream, bitmap)) return false;
      picture.SetBitmap(bitmap, id);
      return true;
    }
    case kSharedPicturePng: {
      QImage png;
      if (!IOReadInt(stream, id) || !ReadPngFromStream(stream, png)) return false;
      picture.SetPng(png, id);
      return true;
    }
    default:
      // Nothing follows that could tell the record's length: the rest of
      // the stream cannot be read in step.
      return false;
  }
}
