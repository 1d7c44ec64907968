#include "ui/screen_centre.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace wv3 {
namespace {

// The margins the window manager put round the window; none before it
// framed the window (or without a window manager).
QMargins FrameMargins(const QWidget* window) {
  const QWindow* handle = window->windowHandle();
  return handle ? handle->frameMargins() : QMargins();
}

// Where the corner of the window's frame stands when it is centred.
QPoint CentredCorner(const QWidget* window) {
  const QSize frame = window->size().grownBy(FrameMargins(window));
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return window->frameGeometry().topLeft();
  const QRect area = screen->availableGeometry();
  return QPoint(area.left() + (area.width() - frame.width()) / 2, area.top() + (area.height() - frame.height()) / 2);
}

// The window's own record of its frame lags behind the window manager's,
// so the frame is placed through the window system's handle.
void CentreNow(QWidget* window) {
  QWindow* handle = window->windowHandle();
  if (handle && !FrameMargins(window).isNull())
    handle->setFramePosition(CentredCorner(window));
  else
    window->move(CentredCorner(window));
}

bool Framed(const QWidget* window) { return !FrameMargins(window).isNull(); }

bool Centred(const QWidget* window) {
  const QWindow* handle = window->windowHandle();
  return handle && handle->framePosition() == CentredCorner(window);
}

class TFirstShowCentre : public QObject {
 public:
  explicit TFirstShowCentre(QWidget* window) : QObject(window), window_(window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Show) {
      window_->removeEventFilter(this);
      CentreNow(window_);
      // The window manager tells its frame some time after the window is
      // mapped, and may pass through frames of other sizes on the way:
      // looked at on a timer (the window takes its keys meanwhile), the
      // frame is centred until it has stood centred for a tenth of a second,
      // for ten seconds at most.
      auto* watch = new QTimer(this);
      watch->setInterval(20);
      connect(watch, &QTimer::timeout, this, [this, watch, ticks = 0, steady = 0]() mutable {
        if (!window_ || ++ticks >= 500) {
          watch->stop();
          return;
        }
        if (!Framed(window_)) return;
        if (Centred(window_)) {
          if (++steady >= 5) watch->stop();
          return;
        }
        steady = 0;
        CentreNow(window_);
      });
      watch->start();
    }
    return false;
  }

 private:
  QPointer<QWidget> window_;
};

}  // namespace

void CentreOnScreenAtFirstShow(QWidget* window) {
  if (window) window->installEventFilter(new TFirstShowCentre(window));
}

}  // namespace wv3
