/*
 * Looks a bitmap up in the program's resources under up to three paths and treats a failure as
 * fatal to the application.
 */
#include "interface_texts/ui/resource_bitmaps.h"

#include <QImage>

#include "foundation/utf_codec.h"
#include "interface_texts/application_end.h"
#include "interface_texts/message_boxes.h"

std::unique_ptr<TBitmapPicture> LoadResourceBitmap(const QString& name) {
  QImage image;
  // An empty name skips the search, leaves `image` null and so takes the same failure path as a
  // missing resource.
  if (!name.isEmpty()) {
    const QString base = QStringLiteral(":/bitmaps/") + name;
    for (const QString& path : {base, base + QStringLiteral(".bmp"), base + QStringLiteral(".png")})
      if (image.load(path)) break;
  }
  if (image.isNull()) {
    const std::string utf8 = UStrToUtf8(name);
    // The list ends with a null pointer and points into `utf8`, which must therefore live until
    // the message call returns.
    const char* placeholders[] = {"%NAME", utf8.c_str(), nullptr};
    MessageBoxByKeyFmt(16, "CantLoadImageFromResource",
                       u"Невозможно загрузить ресурс \"%NAME\" (изображение)", placeholders);
    RequestApplicationTerminate();
    return nullptr;
  }
  auto bitmap = std::make_unique<TBitmapPicture>();
  bitmap->Image = std::move(image);
  bitmap->Transparent = true;
  bitmap->FixedTransparentColor = false;
  return bitmap;
}
