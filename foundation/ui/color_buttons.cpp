/*
 * Draws a two-cell swatch picture, cuts it into a button's normal and disabled icons, and runs the
 * colour dialog that changes it. A colour enters as a COLORREF, is resolved to a QColor for the
 * dialog and comes back as a COLORREF. The installed services, one set for the whole program, can
 * replace the way the dialog is run and carry custom colours in and out.
 */
#include "foundation/ui/color_buttons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include <algorithm>

#include "foundation/installed_slot.h"
#include "foundation/system_colors.h"
#include "foundation/ui/form_helpers.h"

namespace {

TInstalledSlot<TColorDialogServices> colorDialogServices;

// Red 0x12, green 0x34 and blue 0x56 give 0x563412; alpha is dropped.
uint32_t ColorRefOfColor(const QColor& c) {
  return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16;
}

// A rectangle whose right and bottom coordinates lie outside it, as the
// glyph's coordinates are given: the outline covers left..right-1 and
// top..bottom-1.
void DrawExcludingRect(QPainter& painter, int left, int top, int right, int bottom) {
  if (right - left < 1 || bottom - top < 1) return;
  // A one-pixel outline covers one pixel more than the QRect's width and height, hence the extra 1
  // taken off: left 1 and right 30 give width 28 and pixels 1 to 29.
  painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

}  // namespace

QImage ColorButtonGlyph(int32_t w, int32_t h, uint32_t color) {
  w = std::max<int32_t>(w, 1);
  h = std::max<int32_t>(h, 1);
  const QPalette palette = QApplication::palette();
  // Both cells are w + 1 wide: w 30 and h 12 give a 62 x 13 image with cells of 31.
  QImage glyph(2 * w + 2, h + 1, QImage::Format_RGB32);
  glyph.fill(palette.color(QPalette::Button));
  QPainter painter(&glyph);
  painter.setPen(QPen(palette.color(QPalette::ButtonText), 0));
  // A system colour shows as the palette draws it, as the pictures do.
  painter.setBrush(ResolveColorRef(color));
  DrawExcludingRect(painter, 1, 0, w, h);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(palette.color(QPalette::Light), 0));
  DrawExcludingRect(painter, w + 3, 1, 2 * w + 2, h + 1);
  painter.setPen(QPen(palette.color(QPalette::Dark), 0));
  // The dark frame lies one pixel up and left of the light one and is drawn last, so it wins where
  // they cross.
  DrawExcludingRect(painter, w + 2, 0, 2 * w + 1, h);
  return glyph;
}

void SetColorButtonGlyph(QAbstractButton* button, int32_t w, int32_t h, uint32_t color) {
  if (button == nullptr) return;
  const QImage glyph = ColorButtonGlyph(w, h, color);
  const int cell = glyph.width() / 2;
  QIcon icon;
  icon.addPixmap(QPixmap::fromImage(glyph.copy(0, 0, cell, glyph.height())), QIcon::Normal);
  icon.addPixmap(QPixmap::fromImage(glyph.copy(cell, 0, cell, glyph.height())), QIcon::Disabled);
  button->setIcon(icon);
  button->setIconSize(QSize(cell, glyph.height()));
}

TColorDialogServices InstallColorDialogServices(const TColorDialogServices& services) {
  return colorDialogServices.Install(services);
}

bool ExecColorDialogForButton(QColorDialog* dialog, QAbstractButton* button, uint32_t& color) {
  if (dialog == nullptr) return false;
  // A copy keeps one set of services for the whole run, even if others are installed while the
  // dialog is open.
  const TColorDialogServices services = colorDialogServices;
  if (services.FillCustomColors) services.FillCustomColors(dialog);
  dialog->setCurrentColor(ResolveColorRef(color));
  PlaceOnScreenWhenShown(dialog);
  bool confirmed = false;
  try {
    confirmed = services.Execute ? services.Execute(dialog) : dialog->exec() == QDialog::Accepted;
  } catch (...) {
    confirmed = false;
  }
  if (!confirmed) return false;
  // This precedes the comparison, so edited custom colours are kept even when the chosen colour is
  // the same.
  if (services.TakeCustomColors) services.TakeCustomColors(dialog);
  const uint32_t chosen = ColorRefOfColor(dialog->currentColor());
  if (chosen == color) return false;
  color = chosen;
  SetColorButtonGlyph(button, 30, 12, color);
  return true;
}
