#include "table_interval.h"

#include "number_texts.h"

namespace wv3 {

TTableInterval FindTableInterval(const double* table, int32_t rows, int32_t stride, double x,
                                 int32_t* lower, int32_t* upper) {
  *lower = *upper = 0;
  // Fewer than two rows have no interval (an empty table must not be read
  // before its start).
  if (!table || rows <= 1 || stride < 1) return TableIntervalNone;
  auto at = [&](int32_t row) { return table[static_cast<int64_t>(row) * stride]; };
  if (IsHugeDouble(at(0)) || IsHugeDouble(at(rows - 1))) return TableIntervalNone;
  if (x < at(0)) {
    *upper = 1;
    return TableIntervalBelow;
  }
  if (x > at(rows - 1)) {
    *lower = rows - 2;
    *upper = rows - 1;
    return TableIntervalAbove;
  }
  int32_t lo = 0, hi = rows - 1;
  while (hi - lo > 1) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (IsHugeDouble(at(mid))) return TableIntervalNone;
    if (x < at(mid))
      hi = mid;
    else
      lo = mid;
  }
  *lower = lo;
  *upper = hi;
  return TableIntervalInside;
}

}  // namespace wv3
