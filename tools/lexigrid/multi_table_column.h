#pragma once
// A column of the record source (an argument or a value column) and the
// holder that owns the columns of one group in display order.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lexigrid {

class TMultiTableColumn {
 public:
  std::string Name;  // UTF-8, may be empty
  int32_t Decimals = 1;
  int32_t Width = -1;  // <= 0: the grid's default width
  // Work data of generation, never stored.
  double Tolerance = 0.0;
  std::vector<double> DistinctValues;  // size() is the capacity
  int32_t DistinctCount = 0;

  // Destroying a column releases its distinct values.
  ~TMultiTableColumn() { ClearDistinctValues(); }

  int32_t DistinctCapacity() const { return static_cast<int32_t>(DistinctValues.size()); }
  // Releases the storage: capacity 0, count 0.
  void ClearDistinctValues();
  // Grows the storage to n, keeping the values in use.
  void ReserveDistinctValues(int32_t n);
  // The first listed value within the tolerance of `value`, or -1.
  int32_t FindDistinctValue(double tolerance, double value) const;
  // Lists the value unless one within the tolerance is listed already.
  void AddDistinctValue(double tolerance, double value);
  void SortDistinctValues();
};

class TMultiTableColumnHolder {
 public:
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  TMultiTableColumn* Item(int32_t index) const {
    return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
  }
  TMultiTableColumn* Add();
  void Delete(int32_t index);
  // False (nothing done) when from = to or either index is out of range.
  bool Move(int32_t from, int32_t to);
  void Reserve(int32_t n);
  void Clear();

 private:
  std::vector<std::unique_ptr<TMultiTableColumn>> items_;
};

// 10^-decimals × 0.5: half a unit of the last decimal.
double HalfUnitOfDecimals(int32_t decimals);

}  // namespace lexigrid
