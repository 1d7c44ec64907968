/*
 * Collects the distinct numbers of a column within a tolerance and keeps columns in an ordered,
 * owning list. In a column the vector's size is the room available and DistinctCount the part in
 * use, so loops must stop at DistinctCount. The holder stores pointers, so a column keeps its
 * address while others are added, moved or deleted.
 */
#include "tools/lexigrid/multi_table_column.h"

#include <cmath>
#include <utility>

namespace lexigrid {

void TMultiTableColumn::ClearDistinctValues() {
  DistinctValues.clear();
  DistinctValues.shrink_to_fit();
  DistinctCount = 0;
}

void TMultiTableColumn::ReserveDistinctValues(int32_t n) {
  if (n > DistinctCapacity()) DistinctValues.resize(static_cast<size_t>(n));
}

int32_t TMultiTableColumn::FindDistinctValue(double tolerance, double value) const {
  for (int32_t i = 0; i < DistinctCount; ++i)
    if (std::fabs(value - DistinctValues[static_cast<size_t>(i)]) <= tolerance) return i;
  return -1;
}

void TMultiTableColumn::AddDistinctValue(double tolerance, double value) {
  // The result depends on arrival order: with tolerance 0.5, the values 1.0, 1.4, 1.6 list 1.0 and
  // 1.6, but 1.4 coming first absorbs the other two.
  if (FindDistinctValue(tolerance, value) >= 0) return;
  // Room grows by 100 at a time, so the 101st value raises it from 100 to 200.
  if (DistinctCount == DistinctCapacity()) ReserveDistinctValues(DistinctCapacity() + 100);
  DistinctValues[static_cast<size_t>(DistinctCount++)] = value;
}

void TMultiTableColumn::SortDistinctValues() {
  double* v = DistinctValues.data();
  for (int32_t i = 0; i < DistinctCount; ++i) {
    int32_t smallest = i;
    for (int32_t j = i + 1; j < DistinctCount; ++j)
      if (v[j] < v[smallest]) smallest = j;
    if (smallest != i) std::swap(v[i], v[smallest]);
  }
}

TMultiTableColumn* TMultiTableColumnHolder::Add() {
  items_.push_back(std::make_unique<TMultiTableColumn>());
  return items_.back().get();
}

void TMultiTableColumnHolder::Delete(int32_t index) {
  if (index < 0 || index >= Count()) return;
  items_.erase(items_.begin() + index);
}

bool TMultiTableColumnHolder::Move(int32_t from, int32_t to) {
  if (from == to || from < 0 || to < 0 || from >= Count() || to >= Count()) return false;
  auto item = std::move(items_[static_cast<size_t>(from)]);
  items_.erase(items_.begin() + from);
  // The target is the final index: moving 0 to 2 in A B C D gives B C A D.
  items_.insert(items_.begin() + to, std::move(item));
  return true;
}

void TMultiTableColumnHolder::Reserve(int32_t n) {
  if (n > 0) items_.reserve(static_cast<size_t>(n));
}

void TMultiTableColumnHolder::Clear() {
  items_.clear();
  items_.shrink_to_fit();
}

// Two decimals give 0.005, none give 0.5.
double HalfUnitOfDecimals(int32_t decimals) { return std::pow(10.0, -decimals) * 0.5; }

}  // namespace lexigrid
