/*
 * Paints each grid cell completely by itself, without the base class, so selection and focus get
 * no highlight here. Everything paint draws comes from the item's data roles: background and frame
 * first, then the check image, the icon and the text lines. The rectangle helpers share one line
 * geometry, which keeps images and text level with each other in cells several lines high.
 */
#include "variables/ui/var_grid_cell_delegate.h"

#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QStringList>

#include "variables/ui/var_grid_images.h"
#include "variables/var_edit.h"

TVarGridCellDelegate::TVarGridCellDelegate(const TVarEdit* edit, int32_t lineHeight,
                                           int32_t gridLineWidth, QObject* parent)
    : QStyledItemDelegate(parent),
      edit_(edit),
      lineHeight_(lineHeight),
      gridLineWidth_(gridLineWidth) {}

QRect TVarGridCellDelegate::LineRect(const QRect& cell, int32_t line) const {
  return QRect(cell.left(), cell.top() + line * (lineHeight_ + gridLineWidth_), cell.width(),
               lineHeight_);
}

QRect TVarGridCellDelegate::CenteredImageRect(const QRect& cell) const {
  const QRect first = LineRect(cell, 0);
  // Only the first line counts for the height: a 16 pixel image in a 24 pixel line sits 4 pixels
  // down, however tall the cell is.
  return QRect(first.left() + (first.width() - VarGridImageSize) / 2,
               first.top() + (first.height() - VarGridImageSize) / 2, VarGridImageSize,
               VarGridImageSize);
}

QRect TVarGridCellDelegate::LeadingImageRect(const QRect& cell, int32_t left) const {
  const QRect first = LineRect(cell, 0);
  return QRect(first.left() + left, first.top() + (first.height() - VarGridImageSize) / 2,
               VarGridImageSize, VarGridImageSize);
}

QRect TVarGridCellDelegate::TextArea(const QRect& cell, const QModelIndex& index) const {
  const int32_t inset = 4 + gridLineWidth_;
  QRect area = cell.adjusted(inset, 0, -inset, 0);
  // The role decides here, not the icon, so a cell that carries the offset keeps the gap even with
  // no image to draw.
  const QVariant left = index.data(VarGridImageLeftRole);
  const auto align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
  // A missing alignment reads as 0 and counts as left. With an offset of 2, a 16 pixel image
  // covers pixels 2 to 17 and the text starts at 23; the extra 1 is there because QRect::right()
  // is the last pixel inside.
  const bool leftAligned = !(align & (Qt::AlignRight | Qt::AlignHCenter));
  if (left.isValid() && leftAligned)
    area.setLeft(LeadingImageRect(cell, left.toInt()).right() + 1 + 5);
  return area;
}

void TVarGridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  const QRect cell = option.rect;
  const QPalette& pal = option.palette;
  // Without an editor only the header row is fixed.
  const bool fixed = index.row() == 0 || (edit_ && index.column() < edit_->FixedColumns());
  // The view uses one painter for many cells, so the pen and font set below must be undone by the
  // restore at the end.
  painter->save();
  painter->fillRect(cell, fixed ? pal.color(QPalette::Button) : pal.color(QPalette::Base));
  if (fixed) {  // raised frame: light on the left and top, shadow and black below
    painter->setPen(pal.color(QPalette::Light));
    painter->drawLine(cell.topLeft(), cell.topRight());
    painter->drawLine(cell.topLeft(), cell.bottomLeft());
    // The dark shadow runs one pixel inside the right and bottom edges, leaving the outermost
    // pixels to the black lines.
    painter->setPen(pal.color(QPalette::Dark));
    painter->drawLine(cell.bottomLeft() + QPoint(1, -1), cell.bottomRight() + QPoint(-1, -1));
    painter->drawLine(cell.topRight() + QPoint(-1, 1), cell.bottomRight() + QPoint(-1, -1));
    painter->setPen(Qt::black);
    painter->drawLine(cell.bottomLeft(), cell.bottomRight());
    painter->drawLine(cell.topRight(), cell.bottomRight());
  }

  const QVariant check = index.data(Qt::CheckStateRole);
  // Cells without a check state carry no valid value and get no box, which differs from an
  // unchecked one.
  if (check.isValid()) {
    const bool enabled = index.flags() & Qt::ItemIsEnabled;
    // A disabled item shows the fixed image whatever its check state is.
    const TVarGridImage image = !enabled ? TVarGridImage::Fixed
                                : check.toInt() == Qt::Checked ? TVarGridImage::Checked
                                                               : TVarGridImage::Unchecked;
    painter->drawPixmap(CenteredImageRect(cell), VarGridImage(image));
  }

  const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
  if (!icon.isNull()) {
    const QVariant left = index.data(VarGridImageLeftRole);
    const QRect place =
        left.isValid() ? LeadingImageRect(cell, left.toInt()) : CenteredImageRect(cell);
    painter->drawPixmap(place, icon.pixmap(VarGridImageSize, VarGridImageSize));
  }

  const QString text = index.data(Qt::DisplayRole).toString();
  if (!text.isEmpty()) {
    auto align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
    const Qt::Alignment horizontal =
        align & Qt::AlignRight ? Qt::AlignRight
        : align & Qt::AlignHCenter ? Qt::AlignHCenter
                                   : Qt::AlignLeft;
    const QRect area = TextArea(cell, index);
    painter->setPen(pal.color(QPalette::Text));
    painter->setFont(option.font);
    // Empty parts are kept by the split, so a blank line still takes its place and later texts
    // stay on their own lines.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int32_t line = 0; line < lines.size(); ++line) {
      QRect lineRect = LineRect(area, line);
      if (horizontal == Qt::AlignHCenter) {  // centred in the whole cell
        lineRect.setLeft(cell.left());
        lineRect.setRight(cell.right());
      }
      painter->drawText(lineRect, static_cast<int>(horizontal | Qt::AlignVCenter), lines[line]);
    }
  }
  painter->restore();
}
