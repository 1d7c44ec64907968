/*
 * Edits rows of a table by copying cell texts between rows, never moving the item objects, so
 * whatever else an item carries stays at its position. The public functions read the current row,
 * shift or swap texts through the helpers, then add or drop a row at the bottom.
 */
#include "foundation/ui/grid_rows.h"

#include <QTableWidget>

namespace {

QString GridCellText(QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text() : QString();
}

void SetGridCellText(QTableWidget* grid, int row, int column, const QString& text) {
  // A missing item already reads as empty, so an empty text creates none.
  if (QTableWidgetItem* item = grid->item(row, column))
    item->setText(text);
  else if (!text.isEmpty())
    grid->setItem(row, column, new QTableWidgetItem(text));
}

void CopyGridRow(QTableWidget* grid, int from, int to) {
  for (int c = 0; c < grid->columnCount(); ++c)
    SetGridCellText(grid, to, c, GridCellText(grid, from, c));
}

void ClearGridRow(QTableWidget* grid, int row) {
  for (int c = 0; c < grid->columnCount(); ++c) SetGridCellText(grid, row, c, QString());
}

void SwapGridRows(QTableWidget* grid, int a, int b) {
  for (int c = 0; c < grid->columnCount(); ++c) {
    // Held because the next line overwrites row a.
    const QString first = GridCellText(grid, a, c);
    SetGridCellText(grid, a, c, GridCellText(grid, b, c));
    SetGridCellText(grid, b, c, first);
  }
}

void SelectGridRow(QTableWidget* grid, int row) {
  // Keeps the current column, or takes column 0 when there is none.
  grid->setCurrentCell(row, grid->currentColumn() < 0 ? 0 : grid->currentColumn());
}

}  // namespace

void GridInsertRow(QTableWidget* grid) {
  if (!grid) return;
  const int current = grid->currentRow();
  const int oldLast = grid->rowCount() - 1;
  grid->setRowCount(oldLast + 2);
  if (current < 0) {
    ClearGridRow(grid, oldLast + 1);
    return;
  }
  // Runs bottom up so no row is overwritten before it is copied: with rows 0 to 3 and current 1, 3
  // goes to 4, 2 to 3, 1 to 2.
  for (int row = oldLast; row >= current; --row) CopyGridRow(grid, row, row + 1);
  ClearGridRow(grid, current);
  SelectGridRow(grid, current);
}

void GridDeleteRow(QTableWidget* grid) {
  if (!grid) return;
  const int current = grid->currentRow();
  if (current < 0) return;
  const int last = grid->rowCount() - 1;
  // Runs top down for the same reason; for the last row it copies nothing.
  for (int row = current; row < last; ++row) CopyGridRow(grid, row + 1, row);
  grid->setRowCount(last);
}

void GridMoveRowUp(QTableWidget* grid) {
  if (!grid) return;
  const int current = grid->currentRow();
  if (current <= 0) return;
  SwapGridRows(grid, current, current - 1);
  SelectGridRow(grid, current - 1);
}

void GridMoveRowDown(QTableWidget* grid) {
  if (!grid) return;
  const int current = grid->currentRow();
  if (current < 0 || current >= grid->rowCount() - 1) return;
  SwapGridRows(grid, current, current + 1);
  SelectGridRow(grid, current + 1);
}
