/*
 * Paints the grid's two headers in two layers: the style draws the section without text, then the
 * model's text is drawn over it by hand. The texts come from headerData at each paint, so nothing
 * is stored here. Text is drawn between save and restore with the clip set to the section, which
 * keeps the pen, font and clip from leaking into the next section.
 */
#include "tools/lexigrid/ui/table_header_view.h"

#include <QPainter>
#include <QStyleOptionHeader>

#include <algorithm>

namespace lexigrid {

void TTableHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  if (!rect.isValid()) return;
  QStyleOptionHeader option;
  initStyleOption(&option);
  option.rect = rect;
  option.section = logicalIndex;
  option.text.clear();
  style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
  const QAbstractItemModel* source = model();
  if (!source) return;
  const QString index = source->headerData(logicalIndex, Qt::Horizontal, kHeaderIndexRole).toString();
  const QString name = source->headerData(logicalIndex, Qt::Horizontal, kHeaderNameRole).toString();
  // Half a digit's width plus one pixel: a digit 7 pixels wide gives 7 / 2 + 1 = 4 on both sides.
  const int margin = fontMetrics().horizontalAdvance(u'0') / 2 + 1;
  const QRect inner = rect.adjusted(margin, 0, -margin, 0);
  painter->save();
  painter->setClipRect(rect);
  painter->setPen(palette().color(QPalette::ButtonText));
  painter->drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, index);
  // A name wider than the section runs leftwards over the index, and the clip stops it at the
  // section's edge.
  painter->drawText(inner, Qt::AlignRight | Qt::AlignVCenter, name);
  painter->restore();
}

QSize TRecordMarkHeaderView::sizeHint() const {
  // The base class's height is kept and its width replaced: a mark 12 pixels wide gives 19, one of
  // 20 gives 22.
  QSize size = QHeaderView::sizeHint();
  // The widest mark the model gives is ">>".
  size.setWidth(std::max(kFixedColumnWidth, fontMetrics().horizontalAdvance(QStringLiteral(">>")) + 2));
  return size;
}

void TRecordMarkHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  if (!rect.isValid()) return;
  QStyleOptionHeader option;
  initStyleOption(&option);
  option.rect = rect;
  option.section = logicalIndex;
  option.text.clear();
  style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
  const QAbstractItemModel* source = model();
  if (!source) return;
  const QString mark = source->headerData(logicalIndex, Qt::Vertical, Qt::DisplayRole).toString();
  if (mark.isEmpty()) return;
  const QFontMetrics metrics = fontMetrics();
  // A mark 11 pixels wide in a section of 19 starts 4 pixels from the left; a mark wider than the
  // section gives a negative offset and is clipped on both sides.
  const int x = rect.left() + (rect.width() - metrics.horizontalAdvance(mark)) / 2;
  const int y = rect.top() + (rect.height() - metrics.height()) / 2;
  painter->save();
  painter->setClipRect(rect);
  painter->setFont(font());
  painter->setPen(palette().color(QPalette::ButtonText));
  // This drawText takes the baseline, not the top, hence the added ascent.
  painter->drawText(x, y + metrics.ascent(), mark);
  painter->restore();
}

}  // namespace lexigrid
