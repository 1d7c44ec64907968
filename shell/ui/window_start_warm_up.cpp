#include "shell/ui/window_start_warm_up.h"

#include <QPainter>
#include <QString>

#include <utility>

#include "foundation/ui/command_icons.h"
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
  PictureWorker = std::thread([picture = std::move(picture)]() mutable {
    picture.set_value(SplashProductImage());
  });
  TextWorker = std::thread(DrawInterfaceText);
}

TWindowStartWarmUp::~TWindowStartWarmUp() { Finish(); }

void TWindowStartWarmUp::AnswerIcons(bool go) {
  if (IconsAnswered) return;
  IconsAnswered = true;
  if (!go) return;
  std::promise<void> icons;
  Icons = icons.get_future();
  IconWorker = std::thread([icons = std::move(icons)]() mutable {
    LookUpCommandIcons();
    icons.set_value();
  });
}

void TWindowStartWarmUp::StartIcons() { AnswerIcons(true); }

void TWindowStartWarmUp::WaitForIcons() {
  if (Icons.valid()) Icons.get();
}

QImage TWindowStartWarmUp::TakeSplashPicture() {
  if (!Picture.valid()) return QImage();
  return Picture.get();
}

void TWindowStartWarmUp::Finish() {
  AnswerIcons(false);
  for (std::thread* worker : {&PictureWorker, &TextWorker, &IconWorker})
    if (worker->joinable()) worker->join();
}
