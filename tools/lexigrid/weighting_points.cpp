/*
 * Estimates the values at a node as the average of the collected points, each weighted by one over
 * its squared distance. Collect copies the records that are not blank into one flat array,
 * arguments first and then values, and Restore walks that array without going back to the source.
 * Collect must therefore have returned true first, and be run again after the source changes. A
 * point whose arguments equal the node's gives its own non-empty values in place of the average.
 */
#include "tools/lexigrid/weighting_points.h"

#include <cmath>

#include "tools/lexigrid/multi_table_record.h"
#include "tools/lexigrid/multi_table_source.h"

namespace lexigrid {

bool TWeightingPoints::Collect(const TMultiTableSource& source) {
  argCount_ = source.ArgumentCount();
  valueCount_ = source.ValueCount();
  count_ = 0;
  cells_.clear();
  const size_t a = static_cast<size_t>(argCount_);
  const size_t v = static_cast<size_t>(valueCount_);
  int32_t taking = 0;
  // Counted beforehand so that the array is allocated once at its full size.
  for (int32_t k = 0; k < source.RecordCount(); ++k)
    if (!source.Records.Item(k)->Blank) ++taking;
  cells_.reserve(static_cast<size_t>(taking) * (a + v));
  for (int32_t k = 0; k < source.RecordCount(); ++k) {
    const TMultiTableRecord& record = *source.Records.Item(k);
    if (record.Blank) continue;
    // A record shorter than the column counts would be copied past its end. The points taken
    // before it stay in the array, so the result has to be checked.
    if (record.Args.size() < a || record.Values.size() < v) return false;
    cells_.insert(cells_.end(), record.Args.begin(), record.Args.begin() + static_cast<ptrdiff_t>(a));
    cells_.insert(cells_.end(), record.Values.begin(), record.Values.begin() + static_cast<ptrdiff_t>(v));
    ++count_;
  }
  return true;
}

namespace {

// One value column: the sums stay in registers.
template <int32_t kArgs>
bool RestoreOneValue(const double* point, int32_t count, int32_t a, const double* node, double empty,
                     double* values, uint8_t* open) {
  // A point takes its arguments plus one value: with 2 arguments, every third number starts a new
  // point.
  const size_t stride = static_cast<size_t>(a) + 1;
  double sum = 0.0;
  double weights = 0.0;
  bool isOpen = true;
  for (int32_t k = 0; k < count; ++k, point += stride) {
    bool equal = false;
    const double d2 = SquaredArgumentDistanceOf<kArgs>(point, node, a, equal);
    const double value = point[a];
    if (equal) [[unlikely]] {
      // An equal point with an empty value leaves the column open and adds no weight, so the other
      // points still decide it.
      if (value != empty) {
        sum = value;
        isOpen = false;
      }
      continue;
    }
    const double weight = 1.0 / d2;
    // A distance so small that its inverse overflows, such as a square of 1e-310, gives up the
    // whole node.
    if (!std::isfinite(weight)) return false;
    weights += weight;
    // The value is settled by an equal point, so the first point with other arguments ends the
    // loop; equal points directly following can still replace it.
    if (!isOpen) break;
    sum += value / d2;
  }
  open[0] = isOpen ? 1 : 0;
  // Points at 0 and 3 with values 10 and 40, node at 1: the squares are 1 and 4, so (10 + 10) /
  // 1.25 = 16. With no point to weigh, 0 / 0 is not finite and gives false.
  values[0] = isOpen ? sum / weights : sum;
  return !isOpen || (std::isfinite(values[0]) && std::isfinite(weights));
}

}  // namespace

bool TWeightingPoints::Restore(const double* node, double empty, double* values, uint8_t* open) const {
  const int32_t a = argCount_;
  const int32_t v = valueCount_;
  if (v == 1) {
    switch (a) {
      case 1: return RestoreOneValue<1>(cells_.data(), count_, a, node, empty, values, open);
      case 2: return RestoreOneValue<2>(cells_.data(), count_, a, node, empty, values, open);
      case 3: return RestoreOneValue<3>(cells_.data(), count_, a, node, empty, values, open);
      // Instance 0 serves the other argument counts, with the count taken from a at run time.
      default: return RestoreOneValue<0>(cells_.data(), count_, a, node, empty, values, open);
    }
  }
  for (int32_t i = 0; i < v; ++i) {
    values[i] = 0.0;
    open[i] = 1;
  }
  const size_t stride = static_cast<size_t>(a + v);
  const double* point = cells_.data();
  double weights = 0.0;
  int32_t openCount = v;
  for (int32_t k = 0; k < count_; ++k, point += stride) {
    bool equal = false;
    const double d2 = SquaredArgumentDistanceOf(point, node, a, equal);
    const double* pointValues = point + a;
    if (equal) [[unlikely]] {
      for (int32_t i = 0; i < v; ++i) {
        if (pointValues[i] == empty) continue;
        values[i] = pointValues[i];
        // Lowered only when the column was still open, so a second equal point does not count it
        // twice.
        if (open[i]) --openCount;
        open[i] = 0;
      }
      continue;
    }
    const double weight = 1.0 / d2;
    if (!std::isfinite(weight)) return false;
    weights += weight;
    if (openCount == 0) break;
    for (int32_t i = 0; i < v; ++i)
      if (open[i]) values[i] += pointValues[i] / d2;
  }
  for (int32_t i = 0; i < v; ++i) {
    // Columns settled by an equal point keep its value. If that point was empty in the second of
    // three columns, only the second is averaged here.
    if (!open[i]) continue;
    values[i] = values[i] / weights;
    if (!std::isfinite(values[i]) || !std::isfinite(weights)) return false;
  }
  return true;
}

}  // namespace lexigrid
