/*
 * Measures text and draws it through a QPainter; both DrawTextInRect overloads share one placement
 * calculation, which measures first and then draws clipped. A null painter or canvas draws
 * nothing.
 */
#include "foundation/text_canvas.h"

#include <QFontMetrics>
#include <QPainter>

QSize TPainterTextCanvas::TextExtent(const QString& text) {
  if (painter_ == nullptr) return {};
  const QFontMetrics metrics = painter_->fontMetrics();
  return QSize(metrics.horizontalAdvance(text), metrics.height());
}

void TPainterTextCanvas::TextOut(int x, int y, const QString& text) {
  if (painter_ == nullptr) return;
  // drawText takes the baseline, so adding the ascent makes y the top edge.
  painter_->drawText(x, y + painter_->fontMetrics().ascent(), text);
}

void TPainterTextCanvas::TextRect(const QRect& clip, int x, int y, const QString& text) {
  if (painter_ == nullptr) return;
  painter_->save();
  // Intersecting keeps any clip already set on the painter in force; restore() brings it back
  // afterwards.
  painter_->setClipRect(clip, Qt::IntersectClip);
  TextOut(x, y, text);
  painter_->restore();
}

void DrawTextInRect(TTextCanvas* canvas, const QRect& rect, int alignment, const QString& text) {
  if (canvas == nullptr) return;
  const QSize extent = canvas->TextExtent(text);
  // Edges as the original kept them: right and bottom lie outside.
  const int left = rect.x(), top = rect.y();
  const int right = left + rect.width(), bottom = top + rect.height();
  const int y = (top + bottom - extent.height()) / 2;
  int x;
  if (alignment == 1) {
    x = right - extent.width() - 5;
  } else if (alignment != 0) {
    x = left + 5;
  } else {
    x = left + (right - left - extent.width()) / 2;
    // A text wider than the rectangle keeps its beginning visible: left 10, width 100 and extent
    // 130 give -5, raised to 10.
    if (x < left) x = left;
  }
  canvas->TextRect(rect, x, y, text);
}

void DrawTextInRect(QPainter* canvas, const QRect& rect, int alignment, const QString& text) {
  if (canvas == nullptr) return;
  TPainterTextCanvas textCanvas(canvas);
  DrawTextInRect(&textCanvas, rect, alignment, text);
}
