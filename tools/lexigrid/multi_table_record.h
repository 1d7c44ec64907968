#pragma once
// A record of the record source (one double per argument and per value
// column), the holder that owns the records in display order, and the
// comparisons generation makes on records.

#include <cstdint>
#include <memory>
#include <vector>

namespace lexigrid {

class TMultiTableRecord {
 public:
  TMultiTableRecord(int32_t argCount, int32_t valueCount, double fill);

  // At least A (V) cells while the source has A argument (V value)
  // columns; empty when the group has no column.
  std::vector<double> Args;
  std::vector<double> Values;
  bool Marked = false;  // arguments equal to another record's
  bool Blank = false;   // every cell empty (written by generation)
};

class TMultiTableRecordHolder {
 public:
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  TMultiTableRecord* Item(int32_t index) const {
    return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
  }
  TMultiTableRecord* Add(int32_t argCount, int32_t valueCount, double fill);
  void Delete(int32_t index);
  // Clamps both indexes into the records, reports the clamped `to` (-1
  // without records) and moves the record when the two differ.
  void Move(int32_t from, int32_t to, int32_t* newIndex);
  void Reserve(int32_t n);
  // Selection sort by the first argCount arguments (not stable).
  void SortByArguments(int32_t argCount);
  void Clear();

 private:
  std::vector<std::unique_ptr<TMultiTableRecord>> items_;
};

// -1, 0 or 1 over the first n arguments; a pair that is not equal and not
// smaller (NaN included) gives 1.
int32_t CompareArguments(const TMultiTableRecord& a, const TMultiTableRecord& b, int32_t n);
// Σ (point[i] - args[i])² over the first n arguments that differ (NaN
// differs from everything); `equal` tells whether none differs. kArgs > 0
// fixes the count at compile time for generation's inner loop.
template <int32_t kArgs = 0>
inline double SquaredArgumentDistanceOf(const double* args, const double* point, int32_t n, bool& equal) {
  const int32_t count = kArgs > 0 ? kArgs : n;
  double sum = 0.0;
  bool same = true;
  for (int32_t i = 0; i < count; ++i) {
    if (point[i] == args[i]) continue;
    same = false;
    const double d = point[i] - args[i];
    sum = sum + d * d;
  }
  equal = same;
  return sum;
}
// The same over the record's arguments; `equal` may be null.
double SquaredArgumentDistance(const TMultiTableRecord& record, const double* point, int32_t n, bool* equal);
int32_t CountEmptyArguments(const TMultiTableRecord& record, int32_t n, double empty);
int32_t CountEmptyValues(const TMultiTableRecord& record, int32_t n, double empty);
// Takes the element at `from` out and inserts it at `to`.
void MoveArrayElement(double* array, int32_t from, int32_t to);

}  // namespace lexigrid
