/*
 * Measures each text after the base class has filled it in, and switches to left alignment when it
 * exceeds the cell width less 4.
 */
#include "tools/lexigrid/ui/table_cell_delegate.h"

namespace lexigrid {

void TTableCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  const int room = option->rect.width() - 4;
  if (option->fontMetrics.horizontalAdvance(option->text) > room)
    option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace lexigrid
