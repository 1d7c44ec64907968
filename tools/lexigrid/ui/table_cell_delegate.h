#pragma once
// Draws the grid's cells: numbers right-aligned, but a text wider than its
// cell from the cell's left edge, so that its leading digits stay visible.

#include <QStyledItemDelegate>

namespace lexigrid {

class TTableCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace lexigrid
