/*
 * Moves and deletes rows of a table widget, working from its current row and keeping the title
 * rows in place. Without a current cell the row is -1 and nothing happens.
 */
#include "grid_rows.h"

#include <QTableWidget>
#include <algorithm>

namespace wv3 {

namespace {
void SwapGridRows(QTableWidget* grid, int a, int b) {
  for (int column = 0; column < grid->columnCount(); ++column) {
    // takeItem releases the item from the table without deleting it; an empty cell gives null and
    // leaves the opposite cell empty.
    QTableWidgetItem* first = grid->takeItem(a, column);
    QTableWidgetItem* second = grid->takeItem(b, column);
    if (second) grid->setItem(a, column, second);
    if (first) grid->setItem(b, column, first);
  }
  grid->setCurrentCell(b, grid->currentColumn() < 0 ? 0 : grid->currentColumn());
}
}  // namespace

void GridMoveRowUp(QTableWidget* grid, int fixedRows) {
  if (!grid) return;
  const int row = grid->currentRow();
  if (row >= fixedRows + 1) SwapGridRows(grid, row, row - 1);
}

void GridMoveRowDown(QTableWidget* grid, int fixedRows) {
  if (!grid) return;
  const int row = grid->currentRow();
  if (row >= fixedRows && row + 1 < grid->rowCount()) SwapGridRows(grid, row, row + 1);
}

void GridDeleteRow(QTableWidget* grid, int fixedRows) {
  if (!grid) return;
  const int row = grid->currentRow();
  if (row < fixedRows || row < 0) return;
  // Read before the removal, which can change the current cell. Deleting row 4 of 5 then selects
  // row min(4, 3) = 3.
  const int column = grid->currentColumn();
  grid->removeRow(row);
  // The same place stays current: the row that moved up into it.
  if (grid->rowCount() > 0) grid->setCurrentCell(std::min(row, grid->rowCount() - 1), column);
}

}  // namespace wv3
