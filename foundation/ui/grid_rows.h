#pragma once
// Row editing of the string grids that option dialogs use for their lists:
// insert, delete and move the current row. A grid is a QTableWidget whose
// horizontal header is the fixed heading row; no current row (-1) stands for
// the heading being selected. Only the cells' texts move. Main thread only.

class QTableWidget;

// A row is added at the bottom. With a current row, the rows from it on
// move one down and the current row, which stays current, is emptied;
// otherwise the new last row is empty.
void GridInsertRow(QTableWidget* grid);
// The current row is removed, the rows below it moving up; nothing without
// a current row.
void GridDeleteRow(QTableWidget* grid);
// The current row changes places with the one above (below) it, which
// becomes current; nothing for the first (last) row or without a current row.
void GridMoveRowUp(QTableWidget* grid);
void GridMoveRowDown(QTableWidget* grid);
