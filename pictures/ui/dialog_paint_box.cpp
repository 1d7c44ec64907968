/*
 * Lends a painter to the owner's callback on each repaint; an empty callback draws nothing.
 */
#include "pictures/ui/dialog_paint_box.h"

#include <QPainter>

void TDialogPaintBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (paint_) paint_(painter);
}
