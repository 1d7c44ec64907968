/*
 * Resizes the search's matrices, refusing a size above the cell limit before any memory is taken,
 * and marks them as changed.
 */
#include "dovira/dovira_ports.h"

#include <algorithm>
#include <new>

namespace wv3 {

void TDovIraMatrix::Assign(int32_t rows, int32_t cols, double fill) {
  if (static_cast<size_t>(std::max(rows, 0)) * std::max(cols, 0) > kMaxDovIraCells)
    throw std::bad_alloc();
  Rows = std::max(rows, 0);
  Cols = std::max(cols, 0);
  Cells.assign(static_cast<size_t>(Rows) * Cols, fill);
  Changed = true;
}

void TDovIraMatrix::Grow(int32_t rows, int32_t cols, double fill) {
  if (static_cast<size_t>(std::max(rows, 0)) * std::max(cols, 0) > kMaxDovIraCells)
    throw std::bad_alloc();
  // Cells lie row by row, so a new width moves them: going from 2 to 3 columns, cell (1,0) shifts
  // from position 2 to 3.
  std::vector<double> cells(static_cast<size_t>(rows) * cols, fill);
  for (int32_t r = 0; r < std::min(rows, Rows); ++r)
    for (int32_t c = 0; c < std::min(cols, Cols); ++c)
      cells[static_cast<size_t>(r) * cols + c] = At(r, c);
  Cells.swap(cells);
  Rows = rows;
  Cols = cols;
  Changed = true;
}

}  // namespace wv3
