#pragma once
// Bitmaps saved as PNG or BMP files through Qt's image writers. The file is
// replaced as a whole (written beside it, then renamed over it), so a failed
// save never leaves a truncated file.

#include <QString>

class QImage;

// Writes the image in `format` ("png", "bmp"); false when the writer fails
// or the file cannot be replaced.
bool WriteImageFile(const QImage& image, const QString& path, const char* format);
// No bitmap gives false. With `report`, a missing PNG writer shows
// "PNGInternalCreationError", an image that cannot be converted (a null
// image) "PNGConversionError", and a failed write the file-write error.
bool SaveBitmapAsPng(const QImage* bitmap, const QString& path, bool report);
