/*
 * Keeps a button's colour in a dynamic property and draws the icon that shows it. PickButtonColor
 * ties the steps together: it reads the stored colour, lets the dialog change a copy, and only on
 * success stores it and repaints. SetButtonColor alone leaves the icon as it was.
 */
#include "color_button.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPixmap>

#include "service_table.h"

namespace wv3 {

namespace {
// A rectangle given by its corners, the right and bottom edges left out.
void DrawCornerRect(QPainter& painter, int x1, int y1, int x2, int y2) {
  // With a one-pixel pen drawRect covers one pixel more than its width and height, hence the extra
  // 1 taken off.
  painter.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}
}  // namespace

QColor ColorFromColorRef(uint32_t color) {
  // Red is the lowest byte: 0x000080FF gives red 255, green 128, blue 0.
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

uint32_t ButtonColor(const QAbstractButton* button) {
  return button ? button->property("Tag").toUInt() : 0;
}

void SetButtonColor(QAbstractButton* button, uint32_t color) {
  if (button) button->setProperty("Tag", color);
}

void PaintColorGlyph(QAbstractButton* button, int a, int h) {
  if (!button || a < 1 || h < 1) return;
  const QPalette& palette = button->palette();
  QPixmap glyph(2 * (a + 1), h + 1);
  glyph.fill(palette.color(QPalette::Button));
  {
    // The block ends the painter before the pixmap is handed to the icon.
    QPainter painter(&glyph);
    painter.setPen(palette.color(QPalette::ButtonText));
    painter.setBrush(ColorFromColorRef(ButtonColor(button)));
    DrawCornerRect(painter, 1, 0, a, h);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(palette.color(QPalette::Light));
    DrawCornerRect(painter, a + 3, 1, 2 * a + 2, h + 1);
    painter.setPen(palette.color(QPalette::Dark));
    DrawCornerRect(painter, a + 2, 0, 2 * a + 2, h);
  }
  button->setIcon(QIcon(glyph));
  button->setIconSize(glyph.size());
}

bool PickButtonColor(QAbstractButton* button) {
  if (!button) return false;
  uint32_t color = ButtonColor(button);
  if (!Svc.zpxCallColorDialog(&color)) return false;
  SetButtonColor(button, color);
  PaintColorGlyph(button, 30, 12);
  return true;
}

}  // namespace wv3
