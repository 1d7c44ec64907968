#pragma once
// Owner drawing of the variable list grid's cells. The grid's items carry
// the texts (one line per row line), the alignment, the check state of the
// flag cells and the images; this delegate places them: texts inset from
// the cell edges and centred in their own line, check images centred in the
// first line, the lock at the left of the offset, the direction icon before
// its text, header images centred.

#include <QRect>
#include <QStyledItemDelegate>

#include <cstdint>

class TVarEdit;

// Item data role: the left offset of a leading image (the item's icon)
// inside its cell. Without it the icon is centred in the first line.
inline constexpr int VarGridImageLeftRole = Qt::UserRole + 1;

class TVarGridCellDelegate : public QStyledItemDelegate {
 public:
  TVarGridCellDelegate(const TVarEdit* edit, int32_t lineHeight, int32_t gridLineWidth,
                       QObject* parent);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

  // Line `line` of a cell: its top is the cell top plus `line` lines.
  QRect LineRect(const QRect& cell, int32_t line) const;
  // A 16 by 16 image centred in the first line.
  QRect CenteredImageRect(const QRect& cell) const;
  // A 16 by 16 image `left` pixels inside the cell, centred in the first line.
  QRect LeadingImageRect(const QRect& cell, int32_t left) const;
  // Where the texts of a cell go: inset by 4 plus the grid line width, or,
  // after a leading image, 5 pixels right of it.
  QRect TextArea(const QRect& cell, const QModelIndex& index) const;

 private:
  const TVarEdit* edit_;
  int32_t lineHeight_;
  int32_t gridLineWidth_;
};
