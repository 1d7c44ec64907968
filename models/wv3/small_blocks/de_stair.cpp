#include "small_blocks/de_stair.h"

#include <cmath>

namespace wv3 {

namespace {

// The comparisons are the quiet ones: a NaN in the table or as the tolerance
// compares false without raising the invalid-operation exception, which the
// program's model call turns into a fatal error.
bool Below(double a, double b) { return std::isless(a, b); }

}  // namespace

std::optional<std::vector<int32_t>> DeStairRows(const double* x, int32_t rows, int32_t cols,
                                                int32_t arg, int32_t value, double tolerance,
                                                bool passThrough, double missing) {
  if (passThrough || rows <= 0 || !x || arg < 0 || arg >= cols || value < 0 || value >= cols)
    return std::nullopt;
  auto at = [x, cols](int32_t r, int32_t c) { return x[static_cast<size_t>(r) * cols + c]; };
  if (at(0, arg) == missing) return std::nullopt;
  for (int32_t r = 1; r < rows; ++r)
    if (at(r, arg) == missing || Below(at(r, arg), at(r - 1, arg))) return std::nullopt;
  if (at(0, value) == missing) return std::nullopt;
  int32_t removed = 0;
  for (int32_t r = 1; r < rows; ++r) {
    if (at(r, value) == missing) {
      removed = 0;
      break;
    }
    if (Below(std::fabs(at(r, value) - at(r - 1, value)), tolerance)) ++removed;
  }
  if (removed == 0) return std::nullopt;
  std::vector<int32_t> kept;
  kept.reserve(static_cast<size_t>(rows - removed));
  double previous = missing;
  for (int32_t r = 0; r < rows; ++r) {
    const double v = at(r, value);
    if (!(previous != missing && Below(std::fabs(v - previous), tolerance))) {
      if (static_cast<int32_t>(kept.size()) >= rows - removed) return std::nullopt;
      kept.push_back(r);
    }
    previous = v;
  }
  return kept;
}

}  // namespace wv3
