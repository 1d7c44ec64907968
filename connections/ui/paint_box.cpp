/*
 * Forwards each paint event to the callback given at construction; an empty callback paints
 * nothing.
 */
#include "connections/ui/paint_box.h"

#include <utility>

TFormPaintBox::TFormPaintBox(QWidget* owner, std::function<void()> paint)
    : QWidget(owner), paint_(std::move(paint)) {}

void TFormPaintBox::paintEvent(QPaintEvent*) {
  if (paint_) paint_();
}
