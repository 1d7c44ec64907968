#pragma once
// Row editing of the library's string grids. The first `fixedRows` rows of
// the table are titles that never move (the grids keep one).

class QTableWidget;

namespace wv3 {

// Swaps the current row's cells with the row above (only from the second
// movable row on) or below (only when there is one); that row becomes the
// current one.
void GridMoveRowUp(QTableWidget* grid, int fixedRows = 1);
void GridMoveRowDown(QTableWidget* grid, int fixedRows = 1);
// Removes the current row when it is not a title row; the row that takes
// its place becomes current.
void GridDeleteRow(QTableWidget* grid, int fixedRows = 1);

}  // namespace wv3
