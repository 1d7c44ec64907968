/*
 * Draws the cursors in code and keeps them in one table keyed by number. Both lookups go through a
 * loader that fills the table on first use, and an explicit load overwrites the same entries.
 */
#include "foundation/ui/custom_cursors.h"

#include <QPainter>
#include <QPixmap>

#include <map>

namespace {

std::map<int32_t, QCursor>& CustomCursorTable() {
  static std::map<int32_t, QCursor> table;
  return table;
}

// A 32 x 32 cursor picture: black strokes with a white edge on transparency.
template <class TDraw>
QPixmap CursorPicture(TDraw draw) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // The same strokes are drawn twice, 4 wide in white and then 2 wide in black, which leaves about
  // 1 pixel of white on each side; the black must come last.
  painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
  draw(painter);
  painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
  draw(painter);
  return pixmap;
}

}  // namespace

void LoadCustomCursors() {
  auto& table = CustomCursorTable();
  // The eyedropper picks at its tip (bottom left).
  table[kEyedropperCursor] = QCursor(CursorPicture([](QPainter& p) {
                                       // This stroke starts at (2, 29), the hot spot given below,
                                       // so the two must change together.
                                       p.drawLine(2, 29, 20, 11);
                                       p.drawLine(17, 8, 23, 14);
                                       p.drawEllipse(QPoint(24, 7), 4, 4);
                                     }),
                                     2, 29);
  table[kCrossCursor] = QCursor(CursorPicture([](QPainter& p) {
                                  p.drawLine(15, 2, 15, 28);
                                  p.drawLine(2, 15, 28, 15);
                                }),
                                15, 15);
  table[kMagnifierCursor] = QCursor(CursorPicture([](QPainter& p) {
                                      // The hot spot is the centre of this circle, (12, 12), not
                                      // the handle.
                                      p.drawEllipse(QPoint(12, 12), 8, 8);
                                      p.drawLine(18, 18, 28, 28);
                                    }),
                                    12, 12);
}

namespace {

// The cursors are drawn when a window first asks for one, not at the start.
const std::map<int32_t, QCursor>& LoadedCustomCursors() {
  // An empty table means nothing was loaded yet, so later calls skip the drawing.
  if (CustomCursorTable().empty()) LoadCustomCursors();
  return CustomCursorTable();
}

}  // namespace

QCursor CustomCursor(int32_t number) {
  const auto& table = LoadedCustomCursors();
  const auto it = table.find(number);
  return it == table.end() ? QCursor(Qt::ArrowCursor) : it->second;
}

bool HasCustomCursor(int32_t number) { return LoadedCustomCursors().count(number) != 0; }
