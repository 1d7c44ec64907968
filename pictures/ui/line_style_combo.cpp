/*
 * Fills a combo box with numbered line styles, drawing a sample picture for each.
 */
#include "pictures/ui/line_style_combo.h"

#include <QComboBox>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include "interface_texts/ui/line_style_items.h"

void FillLineStyleCombo(QComboBox* combo, int count) {
  const QSize sample(60, 14);
  combo->clear();
  combo->setIconSize(sample);
  for (int code = 0; code < count; ++code) {
    QPixmap picture(sample);
    picture.fill(Qt::white);
    {
      // The inner block ends the painter before the pixmap is used for the icon.
      QPainter painter(&picture);
      DrawLineStyleItem(painter, code, QRect(QPoint(0, 0), sample), false, false);
    }
    // Captions count from 1 while the index is the style code, so code 0 reads "1".
    combo->addItem(QIcon(picture), QString::number(code + 1));
  }
}
