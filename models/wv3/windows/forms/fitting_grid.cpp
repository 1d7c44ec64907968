/*
 * Lays out and paints a read-only table whose texts are pulled from an owner callback.
 * RefreshTexts stores each text and its alignment in the cell's item; the delegate reads both back
 * while painting and calls OnTooNarrow when the column leaves too little room. FitColumns measures
 * the stored texts, so it needs a refresh first, which SetShape does while also keeping the
 * selected row.
 */
#include "windows/forms/fitting_grid.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace wv3 {

namespace {

constexpr int kRowHeight = 18;

class TFittingDelegate : public QStyledItemDelegate {
 public:
  explicit TFittingDelegate(TFittingGrid* grid) : QStyledItemDelegate(grid), Grid(grid) {}

  // The style draws the item from a copy of the option with its text emptied; the text is then
  // drawn by hand, because its alignment depends on whether it fits.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    QStyle* style = Grid->style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, Grid);
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty()) return;
    const QFontMetrics metrics(option.font);
    const int w = metrics.horizontalAdvance(text);
    // FitColumns leaves a full "0" beside the text, two pixels more than this margin, so a column
    // it has just fitted does not report itself again: text 40 and "0" 7 give a width of 47, while
    // the report starts below 45.
    const int margin = metrics.horizontalAdvance(QLatin1Char('0')) - 2;
    if (Grid->columnWidth(index.column()) < w + margin && Grid->OnTooNarrow) Grid->OnTooNarrow();
    int alignment = index.data(Qt::UserRole).toInt();
    const QRect r = option.rect;
    if (w >= r.width() - 4) alignment = -1;
    // QRect::right() is the last pixel inside, hence the + 1. In a cell from 0 to 49 a text 20
    // wide starts at 2 (left), 28 (right) or 15 (centred).
    const int x = alignment < 0 ? r.left() + 2
                  : alignment > 0 ? r.right() + 1 - w - 2
                                  : (r.left() + r.right() + 1 - w) / 2;
    painter->save();
    painter->setClipRect(r);
    painter->setPen(option.state & QStyle::State_Selected
                        ? option.palette.color(QPalette::HighlightedText)
                        : option.palette.color(QPalette::Text));
    painter->drawText(QRect(x, r.top(), w + 1, r.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
    painter->restore();
  }

 private:
  TFittingGrid* Grid;
};

}  // namespace

TFittingGrid::TFittingGrid(QWidget* parent) : QTableWidget(parent) {
  setItemDelegate(new TFittingDelegate(this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(kRowHeight);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setStretchLastSection(false);
  horizontalHeader()->setHighlightSections(false);
}

void TFittingGrid::SetTitles(const QStringList& titles) {
  Titles = titles;
  for (int c = 0; c < columnCount(); ++c)
    setHorizontalHeaderItem(c, new QTableWidgetItem(c < Titles.size() ? Titles[c] : QString()));
}

void TFittingGrid::SetShape(int columns, int rows) {
  // Read before the counts change, as removing rows can drop the selection. A row that no longer
  // exists is not selected again.
  const int selected = SelectedRow();
  setColumnCount(std::max(columns, 0));
  setRowCount(std::max(rows, 0));
  // Setting the kept titles again gives newly added columns their header items.
  SetTitles(Titles);
  RefreshTexts();
  if (selected >= 0 && selected < rowCount()) SelectRow(selected);
}

void TFittingGrid::RefreshTexts() {
  for (int r = 0; r < rowCount(); ++r) {
    for (int c = 0; c < columnCount(); ++c) {
      // Stays left when there is no callback or it sets no alignment.
      int alignment = -1;
      const QString text = CellText ? CellText(c, r, &alignment) : QString();
      QTableWidgetItem* cell = item(r, c);
      if (!cell) {
        cell = new QTableWidgetItem;
        setItem(r, c, cell);
      }
      cell->setText(text);
      cell->setData(Qt::UserRole, alignment);
    }
  }
  viewport()->update();
}

void TFittingGrid::FitColumns() {
  const QFontMetrics metrics(font());
  const int zero = metrics.horizontalAdvance(QLatin1Char('0'));
  const QFontMetrics titleMetrics(horizontalHeader()->font());
  for (int c = 0; c < columnCount(); ++c) {
    int wanted = zero;
    if (c < Titles.size()) wanted = std::max(wanted, titleMetrics.horizontalAdvance(Titles[c]) + zero);
    for (int r = 0; r < rowCount(); ++r)
      if (const QTableWidgetItem* cell = item(r, c))
        wanted = std::max(wanted, metrics.horizontalAdvance(cell->text()) + zero);
    if (columnWidth(c) < wanted) setColumnWidth(c, wanted);
  }
}

int TFittingGrid::SelectedRow() const {
  const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void TFittingGrid::SelectRow(int row) {
  if (row < 0 || row >= rowCount()) {
    clearSelection();
    return;
  }
  setCurrentCell(row, 0);
  selectRow(row);
}

}  // namespace wv3
