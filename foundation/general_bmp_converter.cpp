#include "foundation/general_bmp_converter.h"

#include <QImage>

#include "foundation/image_files.h"
#include "foundation/message_services.h"

void TGeneralBmpConverter::SetFormatByExt(const QString& extension) {
  const QString ext = extension.toLower();
  if (ext == u"png" || ext == u".png")
    SetFormat(FormatPng);
  else
    SetFormat(FormatBmp);
}

void TGeneralBmpConverter::SetFormat(int32_t format) {
  Format = format;
  Ext = format == FormatPng ? QStringLiteral("png") : QStringLiteral("bmp");
}

bool TGeneralBmpConverter::SaveBitmap(const QImage* bitmap, const QString& path,
                                      bool report) const {
  if (Format == FormatPng) return SaveBitmapAsPng(bitmap, path, report);
  if (bitmap == nullptr) return false;
  if (WriteImageFile(*bitmap, path, "bmp")) return true;
  if (report) FileWriteErrorMsg(path);
  return false;
}
