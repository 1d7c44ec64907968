#pragma once
// The records that take part in inverse-square-distance weighting, packed
// into one array in record order (each record's arguments, then its values),
// so that restoring a node walks contiguous memory instead of a record
// object and its two vectors per record. Generation collects them once and
// restores every missing node from them.

#include <cstdint>
#include <vector>

namespace lexigrid {

class TMultiTableSource;

class TWeightingPoints {
 public:
  // The source's records that are not marked blank; false when a record has
  // fewer cells than the source has columns.
  bool Collect(const TMultiTableSource& source);

  // Σ(y/d²) / Σ(1/d²) over the points at `node` (ArgumentCount
  // coordinates) into `values` (ValueCount of them), a point exactly at the
  // node giving its values that are not `empty` directly. `open` is a work
  // array of ValueCount flags. False on a division by zero, an overflow or
  // an invalid operation.
  bool Restore(const double* node, double empty, double* values, uint8_t* open) const;

  int32_t ArgumentCount() const { return argCount_; }
  int32_t ValueCount() const { return valueCount_; }
  int32_t Count() const { return count_; }

 private:
  int32_t argCount_ = 0;
  int32_t valueCount_ = 0;
  int32_t count_ = 0;
  std::vector<double> cells_;
};

}  // namespace lexigrid
