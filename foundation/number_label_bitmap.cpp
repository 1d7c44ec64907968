/*
 * Draws a number as white digits on a black RGB32 image sized from the font's own measurements,
 * with the font size and both image sides kept at 1 or more.
 */
#include "foundation/number_label_bitmap.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>

#include "foundation/message_services.h"

QImage NumberLabelBitmap(int32_t number, int32_t height) {
  const QString text = QString::number(number);
  QFont font;
  font.setPixelSize(std::max<int32_t>(height, 1));
  const QFontMetrics metrics(font);
  const int width = std::max(metrics.horizontalAdvance(text), 1);
  // The font's ascent plus descent, so the image can be taller than `height`, which sets only the
  // font's pixel size.
  const int textHeight = std::max(metrics.height(), 1);
  QImage image(width, textHeight, QImage::Format_RGB32);
  if (image.isNull()) {
    OutOfMemoryMsg(true);
    return image;
  }
  image.fill(Qt::black);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.setBrush(Qt::NoBrush);
  painter.drawText(QRect(0, 0, width, textHeight), Qt::AlignLeft | Qt::AlignTop, text);
  return image;
}
