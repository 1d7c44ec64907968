#pragma once
// The grid's headers. Column headers: the column's index within its group
// at the left edge and its name at the right edge of each header cell.
// The fixed column: the mark of a marked record, drawn whole and centred.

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

// The fixed column of record marks. It is as wide as a record row is high
// (19 pixels), or wider where the font's mark does not fit in that. The
// mark is drawn by itself, centred, without the style's text margins.
class TRecordMarkHeaderView : public QHeaderView {
 public:
  explicit TRecordMarkHeaderView(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}
  static constexpr int kFixedColumnWidth = 19;

  QSize sizeHint() const override;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

}  // namespace lexigrid
