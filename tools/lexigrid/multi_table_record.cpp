/*
 * Keeps table records in an owning list and compares them by their arguments. The list holds
 * pointers, so sorting and moving shift pointers while the records stay at their addresses. The
 * free functions serve the sort and other callers with ordering, distance and counts of empty
 * cells.
 */
#include "tools/lexigrid/multi_table_record.h"

#include <algorithm>
#include <utility>

namespace lexigrid {

// Negative counts are taken as 0, since a negative number cast to size_t would ask for an enormous
// array.
TMultiTableRecord::TMultiTableRecord(int32_t argCount, int32_t valueCount, double fill)
    : Args(static_cast<size_t>(std::max(argCount, 0)), fill),
      Values(static_cast<size_t>(std::max(valueCount, 0)), fill) {}

TMultiTableRecord* TMultiTableRecordHolder::Add(int32_t argCount, int32_t valueCount, double fill) {
  items_.push_back(std::make_unique<TMultiTableRecord>(argCount, valueCount, fill));
  return items_.back().get();
}

void TMultiTableRecordHolder::Delete(int32_t index) {
  if (index < 0 || index >= Count()) return;
  items_.erase(items_.begin() + index);
}

void TMultiTableRecordHolder::Move(int32_t from, int32_t to, int32_t* newIndex) {
  if (items_.empty()) {
    if (newIndex) *newIndex = -1;
    return;
  }
  // Indexes are clamped instead of refused: with 5 records, a move from 7 to -2 takes record 4 to
  // 0 and reports 0.
  from = std::clamp(from, 0, Count() - 1);
  to = std::clamp(to, 0, Count() - 1);
  if (newIndex) *newIndex = to;
  if (from == to) return;
  auto item = std::move(items_[static_cast<size_t>(from)]);
  items_.erase(items_.begin() + from);
  items_.insert(items_.begin() + to, std::move(item));
}

void TMultiTableRecordHolder::Reserve(int32_t n) {
  if (n > 0) items_.reserve(static_cast<size_t>(n));
}

// A selection sort, which is not stable: records with arguments 2a, 2b, 1 end as 1, 2b, 2a,
// because the swap carries 2a behind its equal.
void TMultiTableRecordHolder::SortByArguments(int32_t argCount) {
  if (argCount <= 0) return;
  const size_t n = items_.size();
  for (size_t i = 0; i < n; ++i) {
    size_t smallest = i;
    for (size_t j = i + 1; j < n; ++j)
      if (CompareArguments(*items_[j], *items_[smallest], argCount) < 0) smallest = j;
    if (smallest != i) std::swap(items_[i], items_[smallest]);
  }
}

void TMultiTableRecordHolder::Clear() {
  items_.clear();
  items_.shrink_to_fit();
}

// The first differing argument decides, so (1, 5) comes after (1, 3). Sizes are not checked here:
// both records need at least n arguments.
int32_t CompareArguments(const TMultiTableRecord& a, const TMultiTableRecord& b, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    const double x = a.Args[static_cast<size_t>(i)];
    const double y = b.Args[static_cast<size_t>(i)];
    if (x == y) continue;
    return x < y ? -1 : 1;
  }
  return 0;
}

double SquaredArgumentDistance(const TMultiTableRecord& record, const double* point, int32_t n, bool* equal) {
  // Starts as true so that a comparison over no arguments reports equal with distance 0.
  bool same = true;
  const double sum = n > 0 ? SquaredArgumentDistanceOf(record.Args.data(), point, n, same) : 0.0;
  if (equal) *equal = same;
  return sum;
}

int32_t CountEmptyArguments(const TMultiTableRecord& record, int32_t n, double empty) {
  int32_t count = 0;
  // The marker is matched exactly, without a tolerance, and a NaN marker would match nothing.
  // Records shorter than n are counted only up to their own size.
  for (int32_t i = 0; i < n && i < static_cast<int32_t>(record.Args.size()); ++i)
    if (record.Args[static_cast<size_t>(i)] == empty) ++count;
  return count;
}

int32_t CountEmptyValues(const TMultiTableRecord& record, int32_t n, double empty) {
  int32_t count = 0;
  for (int32_t i = 0; i < n && i < static_cast<int32_t>(record.Values.size()); ++i)
    if (record.Values[static_cast<size_t>(i)] == empty) ++count;
  return count;
}

// Shifts the elements between the two places by one: in 10 20 30 40, moving 0 to 2 gives 20 30 10
// 40, and 3 to 1 gives 10 40 20 30. Both indexes must lie inside the array.
void MoveArrayElement(double* array, int32_t from, int32_t to) {
  const double moved = array[from];
  if (from < to) {
    for (int32_t i = from; i < to; ++i) array[i] = array[i + 1];
  } else {
    for (int32_t i = from; i > to; --i) array[i] = array[i - 1];
  }
  array[to] = moved;
}

}  // namespace lexigrid
