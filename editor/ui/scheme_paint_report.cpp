#include "editor/ui/scheme_paint_report.h"

#include <QByteArray>
#include <QWidget>

#include <cstdio>

#include "editor/scheme_view.h"

void ReportSchemePaint(const QWidget* viewport, const TSchemeView& view) {
  static const bool asked = !qgetenv("ZPX_PAINT_REPORT").isEmpty();
  if (!asked) return;
  QPoint origin = viewport->mapToGlobal(QPoint(0, 0));
  if (!view.LargeZoom) origin -= QPoint(view.ScrollX, view.ScrollY);
  std::printf("paint: %d %d\n", origin.x(), origin.y());
  std::fflush(stdout);
}
