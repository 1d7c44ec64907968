#pragma once
// The choice between BMP and PNG when a bitmap is saved to a file.

#include <QString>

#include <cstdint>

class QImage;

class TGeneralBmpConverter {
 public:
  enum : int32_t { FormatBmp = 1, FormatPng = 2 };

  // "png" or ".png" in any letter case: PNG; anything else: BMP.
  void SetFormatByExt(const QString& extension);
  // Kept as passed; 2 is PNG, every other value BMP.
  void SetFormat(int32_t format);
  // PNG through SaveBitmapAsPng; BMP written here (with `report`, a failure
  // shows the file-write error). No bitmap gives false.
  bool SaveBitmap(const QImage* bitmap, const QString& path, bool report) const;

  int32_t Format = FormatBmp;
  QString Ext = QStringLiteral("bmp");  // without the dot
};
