// The main window's services to the block library.

#include "library/library_host.h"

#include "foundation/installed_slot.h"

#include <QPainter>

namespace {

TLibraryHost& DefaultLibraryHost() {
  static TLibraryHost host;
  return host;
}

TInstalledSlot<TLibraryHost*> gLibraryHost;

}  // namespace

TLibraryHost::~TLibraryHost() = default;

QImage TLibraryHost::HiddenMark() {
  // A grey cross in the top-left quarter, on transparent ground.
  QImage mark(16, 16, QImage::Format_ARGB32);
  mark.fill(Qt::transparent);
  QPainter painter(&mark);
  painter.setPen(QPen(QColor(128, 128, 128), 2));
  painter.drawLine(1, 1, 7, 7);
  painter.drawLine(7, 1, 1, 7);
  return mark;
}

QImage TLibraryHost::LibIcon(int32_t index, int32_t size) {
  // Simple shapes that tell the kinds apart: a folder tab, a box, a box in
  // a box, two boxes.
  QImage icon(size, size, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  const int m = size / 8;
  const QRect box(m, m * 2, size - 2 * m - 1, size - 4 * m - 1);
  switch (index) {
    case 0:
      painter.fillRect(box, QColor(230, 190, 80));
      painter.fillRect(QRect(m, m, size / 3, m), QColor(230, 190, 80));
      break;
    case 2:
      painter.fillRect(box, QColor(90, 140, 220));
      painter.fillRect(box.adjusted(m, m, -m, -m), QColor(200, 220, 250));
      break;
    case 3:
      painter.fillRect(box.adjusted(0, 0, -2 * m, -2 * m), QColor(90, 140, 220));
      painter.fillRect(box.adjusted(2 * m, 2 * m, 0, 0), QColor(60, 110, 190));
      break;
    default:
      painter.fillRect(box, QColor(90, 140, 220));
      break;
  }
  return icon;
}

TLibraryHost& LibraryHost() { return gLibraryHost ? *gLibraryHost.Current() : DefaultLibraryHost(); }

TLibraryHost* InstallLibraryHost(TLibraryHost* host) { return gLibraryHost.Install(host); }

QString SchemeExtensionWithDot() { return u'.' + LibraryHost().SchemeExtension(); }
QString BlockExtensionWithDot() { return u'.' + LibraryHost().BlockExtension(); }
