/*
 * Runs start-up jobs as futures, on threads or deferred, and collects them before the end.
 */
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

TWindowStartWarmUp::TWindowStartWarmUp(bool threads)
    : Threads(threads),
      Picture(std::async(threads ? std::launch::async : std::launch::deferred, SplashProductImage)) {
  if (threads) Text = std::async(std::launch::async, DrawInterfaceText);
}

TWindowStartWarmUp::~TWindowStartWarmUp() { Finish(); }

// The first answer counts: after Finish() has answered no, a later StartIcons() starts nothing.
void TWindowStartWarmUp::AnswerIcons(bool go) {
  if (IconsAnswered) return;
  IconsAnswered = true;
  if (go) Icons = std::async(Threads ? std::launch::async : std::launch::deferred, LookUpCommandIcons);
}

void TWindowStartWarmUp::StartIcons() { AnswerIcons(true); }

void TWindowStartWarmUp::WaitForIcons() {
  // get() runs a deferred job on the calling thread, and it empties the future, so a second call
  // returns at once.
  if (Icons.valid()) Icons.get();
}

QImage TWindowStartWarmUp::TakeSplashPicture() {
  if (!Picture.valid()) return QImage();
  return Picture.get();
}

void TWindowStartWarmUp::Finish() {
  AnswerIcons(false);
  // A deferred job that was never needed is left undone.
  if (!Threads) return;
  for (const std::future<void>* job : {&Text, &Icons})
    if (job->valid()) job->wait();
  // wait() leaves the result in place, so the picture can still be taken afterwards.
  if (Picture.valid()) Picture.wait();
}
