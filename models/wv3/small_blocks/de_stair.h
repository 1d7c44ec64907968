#pragma once
// Step removal: of every run of table rows whose value column changes by
// less than a tolerance from one row to the next, only the first row stays.

#include <cstdint>
#include <optional>
#include <vector>

namespace wv3 {

// The rows of the `rows` x `cols` table `x` (row after row) that stay, with
// `arg` the argument column, `value` the value column, `tolerance` the
// check tolerance and `missing` the no-value double; nullopt when the
// output is a plain copy of the input (pass-through, empty table, a column
// outside it, an argument column that decreases or misses a value, a
// missing value, nothing to remove).
std::optional<std::vector<int32_t>> DeStairRows(const double* x, int32_t rows, int32_t cols,
                                                int32_t arg, int32_t value, double tolerance,
                                                bool passThrough, double missing);

}  // namespace wv3
