#include "editor/ui/scheme_paint_report.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "editor/scheme_view.h"

namespace {

// One request to the X server that it answers (the keyboard focus): once
// the answer is in, the server has handled everything the program sent
// before it, the painted picture among them. Qt's own X library is already
// loaded with Qt; its two functions are looked up there, so that the
// program needs no X headers of its own. Nothing without X11.
void WaitForXServer() {
#if QT_CONFIG(xcb)
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return;
  struct TCookie {
    unsigned int Sequence;
  };
  using TAsk = TCookie (*)(xcb_connection_t*);
  using TAnswer = void* (*)(xcb_connection_t*, TCookie, void**);
  static const auto ask = reinterpret_cast<TAsk>(dlsym(RTLD_DEFAULT, "xcb_get_input_focus"));
  static const auto answer =
      reinterpret_cast<TAnswer>(dlsym(RTLD_DEFAULT, "xcb_get_input_focus_reply"));
  if (!ask || !answer) return;
  std::free(answer(connection, ask(connection), nullptr));
#endif
}

}  // namespace

void ReportSchemePaint(const QWidget* viewport, const TSchemeView& view) {
  static const bool asked = !qgetenv("ZPX_PAINT_REPORT").isEmpty();
  if (!asked) return;
  QPoint origin = viewport->mapToGlobal(QPoint(0, 0));
  if (!view.LargeZoom) origin -= QPoint(view.ScrollX, view.ScrollY);
  // The paint event ends before Qt sends the window's picture to the
  // display: the line waits for the next turn of the event loop, by which
  // the picture has gone, and for the X server to have drawn it.
  QTimer::singleShot(0, viewport, [origin] {
    WaitForXServer();
    std::printf("paint: %d %d\n", origin.x(), origin.y());
    std::fflush(stdout);
  });
}
