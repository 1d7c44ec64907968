#pragma once
// Record sources of the tests: columns x0, x1 … and y0, y1 …, then one
// record per row of cells (arguments first, then values).

#include <QString>

#include <limits>
#include <vector>

#include "tools/lexigrid/multi_table_source.h"

namespace lexigrid {

inline constexpr double kEmptyCell = std::numeric_limits<double>::infinity();

using TRecords = std::vector<std::vector<double>>;

inline void FillSource(TMultiTableSource& source, int32_t a, int32_t v, const TRecords& records,
                       int32_t decimals = 1) {
  for (int32_t i = 0; i < a; ++i) source.AddArgumentColumn(QString("x%1").arg(i), decimals);
  for (int32_t i = 0; i < v; ++i) source.AddValueColumn(QString("y%1").arg(i), decimals);
  for (const std::vector<double>& cells : records) {
    const int32_t r = source.RecordCount();
    source.AddRecord();
    for (size_t c = 0; c < cells.size(); ++c) source.SetCell(r, static_cast<int32_t>(c), cells[c]);
  }
}

// The cells of a record in combined column order.
inline std::vector<double> RecordCells(const TMultiTableSource& source, int32_t r) {
  std::vector<double> cells;
  for (int32_t c = 0; c < source.ArgumentCount() + source.ValueCount(); ++c) cells.push_back(source.GetCell(r, c));
  return cells;
}

}  // namespace lexigrid
