#include "shell/ui/window_start_warm_up.h"

#include <QPainter>
#include <QString>

#include <utility>

#include "platform/ui/form_conventions.h"
#include "shell/ui/splash_picture.h"

namespace {

// Cyrillic and Latin, as the menus and buttons show them.
void DrawInterfaceText() {
  QImage canvas(160, 20, QImage::Format_RGB32);
  QPainter painter(&canvas);
  painter.setFont(FormFont());
  painter.drawText(2, 15, QStringLiteral("Файл Правка Вид Edit 0123"));
}

}  // namespace

TWindowStartWarmUp::TWindowStartWarmUp() {
  std::promise<QImage> picture;
  Picture = picture.get_future();
  Worker = std::thread([picture = std::move(picture)]() mutable {
    picture.set_value(SplashProductImage());
    DrawInterfaceText();
  });
}

TWindowStartWarmUp::~TWindowStartWarmUp() {
  if (Worker.joinable()) Worker.join();
}

QImage TWindowStartWarmUp::TakeSplashPicture() {
  if (!Picture.valid()) return QImage();
  return Picture.get();
}
