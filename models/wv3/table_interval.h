#pragma once
// The interval of a table's first column that holds a value.

#include <cstdint>

namespace wv3 {

enum TTableInterval : int32_t {
  TableIntervalNone = 0,   // no usable table: lower = upper = 0
  TableIntervalBelow = 1,  // below the first value: rows 0 and 1
  TableIntervalAbove = 2,  // above the last value: the last two rows
  TableIntervalInside = 3  // table[lower] <= x < table[upper], or x the last value
};

// `table` holds `rows` rows of `stride` doubles, row after row; column 0
// rises. A table of fewer than two rows, or one whose first or last value
// (or a value the search meets) is the no-value double, gives None.
TTableInterval FindTableInterval(const double* table, int32_t rows, int32_t stride, double x,
                                 int32_t* lower, int32_t* upper);

}  // namespace wv3
