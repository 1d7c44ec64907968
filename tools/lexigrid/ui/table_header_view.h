#pragma once
// The grid's column headers: the column's index within its group at the
// left edge and its name at the right edge of each header cell.

#include <QHeaderView>

namespace lexigrid {

// Header data roles of the grid model: the two parts of a column header.
constexpr int kHeaderIndexRole = Qt::UserRole;
constexpr int kHeaderNameRole = Qt::UserRole + 1;

class TTableHeaderView : public QHeaderView {
 public:
  explicit TTableHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

}  // namespace lexigrid
