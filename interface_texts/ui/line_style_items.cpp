/*
 * Paints one entry of a line style list: the background, then either a sample line in the entry's
 * style or a word in its place. LineStyleToPenStyle turns the stored code into a number that
 * selects between them.
 */
#include "interface_texts/ui/line_style_items.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPen>

#include "foundation/line_style_codes.h"
#include "interface_texts/general_words.h"

void DrawLineStyleItem(QPainter& canvas, int32_t code, const QRect& rect, bool selected,
                       bool disabled) {
  const QPalette palette = QGuiApplication::palette();
  const int32_t style = LineStyleToPenStyle(code);
  canvas.save();
  canvas.fillRect(rect, palette.color(selected ? QPalette::Highlight : QPalette::Base));
  QColor ink = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
  if (disabled) ink = palette.color(QPalette::Disabled, QPalette::Text);
  if (style == 5) {
    const QString word = GeneralWord(gwEmptyListsWord);
    const QFontMetrics metrics(canvas.font());
    canvas.setPen(ink);
    canvas.setBrush(Qt::NoBrush);
    // A word 40 pixels wide in a rectangle of 100 starts 30 pixels in. drawText takes the baseline
    // here, hence the added ascent.
    const int x = rect.left() + (rect.width() - metrics.horizontalAdvance(word)) / 2;
    canvas.drawText(QPoint(x, rect.top() + metrics.ascent()), word);
  } else {
    // Indexed directly by `style`, so the conversion must yield 0 to 4 here; 5 was handled above.
    static const Qt::PenStyle penStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                             Qt::DashDotLine, Qt::DashDotDotLine};
    QPen pen(ink, 0, penStyles[style]);  // cosmetic: one pixel at any scale
    canvas.setPen(pen);
    // The rectangle's right and bottom edges lie outside it.
    const int y = (rect.top() + rect.top() + rect.height()) / 2;
    // With top 10 and height 20, y is 20. The line ends on the last pixel inside.
    canvas.drawLine(rect.left(), y, rect.left() + rect.width() - 1, y);
  }
  canvas.restore();
}
