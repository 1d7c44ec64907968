#pragma once
// Decoding BMP and PNG images from files and from bytes of outside input
// (schemes, picture files, the clipboard). The header is read first and an
// image whose size is unknown (a damaged header) or too large to be a
// picture of a block is refused before any pixel is decoded, so a file
// announcing 100,000 × 100,000 pixels costs nothing.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>

// The largest image taken: sides up to this many pixels ...
inline constexpr int32_t kMaxDecodedImageSide = 32768;
// ... and at most this many pixels in all (256 MiB at 32 bits a pixel).
inline constexpr int64_t kMaxDecodedImagePixels = int64_t(64) * 1024 * 1024;

// Whether an image of that size may be decoded.
bool DecodableImageSize(int64_t width, int64_t height);
// `format` is "BMP" or "PNG" (only that format is tried). False, with the
// image unchanged, for data that is not a whole image of the format or an
// image of a size refused above.
bool DecodeImageBytes(const QByteArray& bytes, const char* format, QImage& image);
// The same for a regular file (a pipe or a device is refused unread).
bool DecodeImageFile(const QString& path, const char* format, QImage& image);
// A regular file in any format Qt reads, the file opened under the bytes of
// its name; false, the image unchanged, when it cannot be read.
bool ReadImageFile(const QString& path, QImage& image);
