/*
 * Keeps the parameter list of a search and does the arithmetic that lays a grid over a range. A
 * matrix or a set of arrays becomes a list of settings, the point count sizes the grid, and the
 * grid is cut into chunks by index. The offsets of the listed parameters step together as one
 * counter and are tested against each parameter's current chunk.
 */
#include "dovira/dovira_parameter.h"

#include <algorithm>
#include <cmath>

namespace wv3 {

bool TDovIraDataParameter::SameSettings(const TDovIraDataParameter& o) const {
  return min == o.min && max == o.max && startstep == o.startstep && endtstep == o.endtstep &&
         arg == o.arg;
}

TDovIraDataParameter& TDovIraDataParameters::Add() {
  // Each parameter is allocated on its own, so the returned reference stays valid when later
  // additions make the vector move its pointers.
  Items_.push_back(std::make_unique<TDovIraDataParameter>());
  return *Items_.back();
}

void TDovIraDataParameters::Add(double min, double max, double startstep, double endstep,
                                bool arg) {
  TDovIraDataParameter& p = Add();
  p.min = min;
  p.max = max;
  p.startstep = startstep;
  p.endtstep = endstep;
  p.arg = arg;
}

void TDovIraDataParameters::CopyFrom(const TDovIraDataParameters& other) {
  // Without this, copying a list onto itself would clear the source before it is read.
  if (&other == this) return;
  Clear();
  for (int32_t i = 0; i < other.Count(); ++i)
    Add(other[i].min, other[i].max, other[i].startstep, other[i].endtstep, other[i].arg);
}

bool TDovIraDataParameters::operator==(const TDovIraDataParameters& other) const {
  if (Count() != other.Count()) return false;
  for (int32_t i = 0; i < Count(); ++i)
    if (!(*this)[i].SameSettings(other[i])) return false;
  return true;
}

void TDovIraDataParameters::ResetOffsets(int32_t from, int32_t to) {
  for (auto& p : Items_) {
    p->Offset = p->OffsetMin = from;
    p->OffsetMax = to;
  }
}

// Works like an odometer. With two parameters over -1..1 the offsets run (-1,-1), (0,-1), (1,-1),
// (-1,0) and so on to (1,1); the ninth call wraps both back to -1 and returns true.
bool TDovIraDataParameters::AdvanceOffsets() {
  for (auto& p : Items_) {
    if (++p->Offset <= p->OffsetMax) return false;
    p->Offset = p->OffsetMin;
  }
  return true;
}

bool TDovIraDataParameters::OffsetsInsideChunk(bool* allZero) const {
  bool zero = true;
  bool inside = true;
  for (const auto& p : Items_) {
    if (p->Offset != 0) zero = false;
    const int32_t index = p->GridIndex + p->Offset;
    // A chunk number out of range must not index the bounds. The loop goes on, so that allZero
    // still covers the remaining parameters.
    if (p->Chunk < 0 || p->Chunk >= p->ChunkCount) {
      inside = false;
      continue;
    }
    if (index < p->ChunkFirst[static_cast<size_t>(p->Chunk)] ||
        index > p->ChunkLast[static_cast<size_t>(p->Chunk)])
      inside = false;
  }
  if (allZero) *allZero = zero;
  return inside;
}

int32_t DovIraGridPointCount(double min, double max, double step, double missing) {
  // A bound or step that is no number counts as one of no value: it is
  // tested before the ordered comparisons, which a NaN would make raise the
  // invalid-operation exception, a fault in a model's call.
  if (step == missing || std::isnan(step)) return -1;
  if (min == missing || max == missing || std::isnan(min) || std::isnan(max) || step <= 0 ||
      max <= min)
    return 1;
  if (max < min + step) return 2;
  const double k = std::trunc((max - min) / step);
  if (!(k > 0 && k <= 0x7FFFFFFE)) return -1;
  int32_t count = static_cast<int32_t>(k) + 1;
  // From 0 to 100 by 30, k is 3 and 10 is left over, more than a tenth of the step, so 100 becomes
  // a fifth point. By 33 only 1 is left over and the count stays 4.
  if (max - (min + k * step) > 0.1 * step) ++count;
  return count;
}

std::vector<double> DovIraBuildGrid(double min, double max, double step, double missing) {
  const int32_t count = DovIraGridPointCount(min, max, step, missing);
  if (count < 1) return {0.0};
  if (count == 1) return {min};
  std::vector<double> values(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) values[static_cast<size_t>(i)] = min + i * step;
  values.front() = min;
  // The last point takes up any small remainder: 0 to 100 by 33 gives 0, 33, 66, 100.
  values.back() = max;
  return values;
}

bool DovIraSplitChunks(int32_t n, int32_t len, std::vector<int32_t>* first,
                       std::vector<int32_t>* last) {
  first->clear();
  last->clear();
  if (len < 1 || n < 1) return false;
  int32_t start = 0;
  for (;;) {
    const int32_t end = std::min(start + len - 1, n - 1);
    first->push_back(start);
    last->push_back(end);
    // A chunk of one point cannot move on.
    if (end >= n - 1 || end == start) break;
    // The next chunk starts on the end point of this one: 10 points at length 4 give 0-3, 3-6 and
    // 6-9.
    start = end;
  }
  return true;
}

TDovIraDataParameters DovIraParamsFromMatrix(int32_t rows, int32_t cols,
                                             const std::vector<double>& cells) {
  TDovIraDataParameters list;
  if (cols <= 2 || rows < 1 || cells.size() < static_cast<size_t>(rows) * cols) return list;
  int32_t flags = 0;
  for (int32_t r = 0; r < rows; ++r) {
    const double* row = cells.data() + static_cast<size_t>(r) * cols;
    bool arg = false;
    // The first two flagged rows become arguments; a flag in a later row is dropped and its
    // parameter is still added.
    if (cols > 4 && row[4] >= 0.5 && flags < 2) {
      arg = true;
      ++flags;
    }
    list.Add(row[0], row[1], row[2], cols >= 4 ? row[3] : row[2], arg);
  }
  return list;
}

TDovIraDataParameters DovIraParamsFromArrays(const std::vector<double>& mins,
                                             const std::vector<double>& maxs,
                                             const std::vector<double>& steps,
                                             const std::vector<double>& endSteps,
                                             const std::vector<bool>& flags) {
  TDovIraDataParameters list;
  const size_t count = std::min({mins.size(), maxs.size(), steps.size()});
  int32_t set = 0;
  for (size_t i = 0; i < count; ++i) {
    bool arg = false;
    if (i < flags.size() && flags[i] && set < 2) {
      arg = true;
      ++set;
    }
    list.Add(mins[i], maxs[i], steps[i], i < endSteps.size() ? endSteps[i] : steps[i], arg);
  }
  return list;
}

}  // namespace wv3
