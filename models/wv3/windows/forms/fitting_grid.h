#pragma once
// The owner-drawn grid of the library's lists: one row per item under a
// row of column titles, whole-row selection, columns the user may widen.
// Cell texts come from the owner; a text wider than its cell is drawn
// left-aligned and clipped, and tells the owner that the column is too
// narrow. Columns are fitted to their texts but never narrowed.

#include <QStringList>
#include <QTableWidget>
#include <functional>

namespace wv3 {

class TFittingGrid : public QTableWidget {
 public:
  // The text of data row `row` (0-based) in `column`, with its alignment
  // (-1 left, 0 centred, 1 right).
  using TCellText = std::function<QString(int column, int row, int* alignment)>;

  explicit TFittingGrid(QWidget* parent);

  void SetCellText(TCellText cellText) { CellText = std::move(cellText); }
  // Column titles (centred); a column past them has none.
  void SetTitles(const QStringList& titles);
  // `columns` columns and `rows` data rows, the texts asked again.
  void SetShape(int columns, int rows);
  void RefreshTexts();
  // Widens every column to its title and texts plus the width of "0".
  void FitColumns();
  // The selected data row, -1 for none.
  int SelectedRow() const;
  void SelectRow(int row);

  // Called while painting a cell whose text does not fit its column.
  std::function<void()> OnTooNarrow;

 private:
  TCellText CellText;
  QStringList Titles;
};

}  // namespace wv3
