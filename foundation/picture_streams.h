#pragma once
// Bitmaps and PNG images inside binary streams. An image is written through
// the stream adapter and read back by its own length (the BMP file header's
// size, the PNG chunks up to IEND), so the stream stands exactly behind it.
//
// Bitmap block: the BMP file image, then bool transparent, bool fixed
// transparent colour, int32 transparent colour (COLORREF). A PNG image is
// the PNG file image alone.

#include <QImage>

#include <cstdint>
#include <string>

class TBaseIO;

// A bitmap with the transparency settings stored with it.
struct TBitmapPicture {
  QImage Image;
  bool Transparent = false;
  bool FixedTransparentColor = false;  // false: the colour comes from the image
  uint32_t TransparentColor = 0;

  // Its transparent colour as a colour value (0x00BBGGRR): the fixed one,
  // else that of the bottom-left pixel (0 without an image).
  uint32_t CurrentTransparentColor() const;
  // The bitmap as drawn: its transparent colour made see-through.
  QImage AsDrawn() const;
};

// False when the image wrote nothing or a field failed.
bool WriteBitmapToStream(TBaseIO* io, const TBitmapPicture& bitmap);
// False (the bitmap unchanged) when the data is not a whole bitmap block.
bool ReadBitmapFromStream(TBaseIO* io, TBitmapPicture& bitmap);
// True when the stream position moved.
bool WritePngToStream(TBaseIO* io, const QImage& png);
// True when a whole PNG image was read and decoded (the image unchanged
// otherwise).
bool ReadPngFromStream(TBaseIO* io, QImage& png);

// A picture as a counted hexadecimal data block: `first`, the byte count of
// the picture's binary form (the bitmap block when a bitmap is given, else
// the PNG image) and a blank, then the digits (indented when `indentation`
// is above 0, continuation lines by `extra` more). False when there is no
// picture or a write failed.
bool PictureToHexText(TBaseIO* stream, const TBitmapPicture* bitmap, const QImage* png,
                      const std::string& first, int32_t indentation, int32_t extra);
