/*
 * Draws each of the five line-style codes into a white pixmap of its own and appends it as an icon
 * item, so in a combo that starts empty the item index equals the code.
 */
#include "connections/ui/line_type_combo.h"

#include <QComboBox>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

#include "interface_texts/ui/line_style_items.h"

void FillLineTypeCombo(QComboBox* combo, bool numbered) {
  constexpr int kSampleWidth = 60;
  constexpr int kSampleHeight = 12;
  for (int i = 0; i < 5; ++i) {
    QPixmap sample(kSampleWidth, kSampleHeight);
    sample.fill(Qt::white);
    QPainter p(&sample);
    DrawLineStyleItem(p, i, QRect(0, 0, kSampleWidth, kSampleHeight), false, false);
    combo->addItem(QIcon(sample), numbered ? QString::number(i + 1) : QString());
  }
  // Without this the combo would squeeze the wide samples into its default icon size.
  combo->setIconSize(QSize(kSampleWidth, kSampleHeight));
}
