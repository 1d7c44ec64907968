#pragma once
// Rearranging matrix values (models ask for these through the service
// interface): sorting by one row or column, shifting and moving rows and
// columns in place, and the whole-matrix operations that transpose, insert,
// delete, extract, shift and move rows and columns, in place or into another
// matrix variable's cell.
//
// Rows and columns that move inside one value move as raw bytes: what their
// cells own moves with them, so element calls are made only to release
// dropped cells and to initialise vacated ones.

#include <cstdint>

class TArrayVar;

// Operation codes of MatrixOp; a and b are row arguments, c and d column
// arguments, rows and columns those of the source.
enum : int32_t {
  MatrixOpTranspose = 0,          // columns x rows, element (j, i) = source (i, j)
  MatrixOpInsertRowRange = 1,     // b - a + 1 rows before row a
  MatrixOpInsertRows = 2,         // b rows before row a
  MatrixOpInsertColumnRange = 3,  // d - c + 1 columns before column c
  MatrixOpInsertColumns = 4,      // d columns before column c
  MatrixOpDeleteRowRange = 5,     // b - a + 1 rows from row a
  MatrixOpDeleteRows = 6,         // b rows from row a
  MatrixOpDeleteColumnRange = 7,  // d - c + 1 columns from column c
  MatrixOpDeleteColumns = 8,      // d columns from column c
  MatrixOpExtractRange = 9,       // rows a .. b and columns c .. d
  MatrixOpExtract = 10,           // b rows from a, d columns from c (negative: to the last)
  MatrixOpShiftRows = 1000,       // rows shift so that row a lands at row b
  MatrixOpShiftColumns = 1001,    // columns shift so that column c lands at column d
  MatrixOpMove = 1002,            // row a moves to b, then column c to d
};

// Selection sort of the value in `cell`: by a row (the columns are reordered
// so that the elements of row `index` are in order) or by a column (the rows
// are reordered by column `index`), ascending or descending, compared with
// the element's OrderValues; ties keep their order. A one-index array is
// sorted as one row. No block, no element or an index outside the matrix:
// nothing happens.
void SortMatrix(TArrayVar* var, void* cell, int32_t index, bool byRow, bool ascending);

// Shifts the rows from index `from` on so that row `from` lands at `to`,
// keeping the size (negative indices count as 0). Rows that fall off are
// released; vacated rows get the element's InitValue. True.
bool ShiftRows(TArrayVar* var, void* cell, int32_t from, int32_t to);
// The same for matrices of plain elements, without release calls; false when
// the element is missing or not plain.
bool ShiftRowsPlain(TArrayVar* var, void* cell, int32_t from, int32_t to);
// The same as ShiftRows for columns, within every row. True.
bool ShiftColumns(TArrayVar* var, void* cell, int32_t from, int32_t to);
// Takes row a out, closes up the rows between and puts it in at index b.
// a = b: true; otherwise both must be rows of the matrix and the matrix must
// have columns, else false without change.
bool MoveRow(TArrayVar* var, void* cell, int32_t a, int32_t b);
// The same with columns, within every row.
bool MoveColumn(TArrayVar* var, void* cell, int32_t a, int32_t b);

// A whole-matrix operation by code (see the enum). Without destination cell,
// or with the source cell as destination, the operation works in place on
// the source; otherwise the result replaces the destination's value
// (`dstVar` describes the destination and may have another element kind:
// element values are carried with the destination element's CopyValueFrom).
// The result is built apart and takes the place of the old value only on
// success, so a failed operation changes nothing, and a destination that
// holds the source (or lies inside it) never destroys its own input.
// False for an unknown code, a missing element, a negative insert count,
// invalid move arguments, or a result too large for a matrix.
bool MatrixOp(TArrayVar* srcVar, TArrayVar* dstVar, void* dstCell, void* srcCell, int32_t op,
              int32_t a, int32_t b, int32_t c, int32_t d);
