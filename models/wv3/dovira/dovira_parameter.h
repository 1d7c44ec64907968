#pragma once
// One searched parameter of the DovIra maximiser: its bounds and steps as
// the user or the inputs give them, and the working state of a search over
// it (grid, chunks, pattern offsets, trial value). The list of parameters
// owns them and compares, copies and steps their offsets together.

#include <cstdint>
#include <memory>
#include <vector>

namespace wv3 {

struct TDovIraDataParameter {
  double min = 0, max = 100, startstep = 10, endtstep = 10;
  bool arg = false;  // a table argument

  // The grid and its chunks.
  std::vector<double> Values;
  int32_t ValueCount = 0, GridIndex = 0, ChunkLen = 0;
  std::vector<int32_t> ChunkFirst, ChunkLast;
  int32_t ChunkCount = 0, Chunk = 0, Stride = 1;
  // Argument values the refined maxima add to the grid (table recalculation).
  std::vector<double> ExtraValues;
  int32_t FirstNew = 0;
  double BestArg = 0;  // missing while no value was taken
  // Refinement pattern.
  int32_t Offset = 0, OffsetMin = 0, OffsetMax = 0;
  double Trial = 0;

  // The settings part: equal when min, max, steps and the flag are.
  bool SameSettings(const TDovIraDataParameter& other) const;
};

class TDovIraDataParameters {
 public:
  int32_t Count() const { return static_cast<int32_t>(Items_.size()); }
  TDovIraDataParameter& operator[](int32_t i) { return *Items_[static_cast<size_t>(i)]; }
  const TDovIraDataParameter& operator[](int32_t i) const { return *Items_[static_cast<size_t>(i)]; }
  void Clear() { Items_.clear(); }
  TDovIraDataParameter& Add();
  void Add(double min, double max, double startstep, double endstep, bool arg);
  void Remove(int32_t i) { Items_.erase(Items_.begin() + i); }
  // Copies the settings part of every parameter of `other`.
  void CopyFrom(const TDovIraDataParameters& other);
  bool operator==(const TDovIraDataParameters& other) const;

  // Every offset := `from`, its end := `to`.
  void ResetOffsets(int32_t from, int32_t to);
  // Advances the offsets, the first parameter fastest; true after the last
  // combination (every offset back at its start).
  bool AdvanceOffsets();
  // Whether every GridIndex plus its offset lies inside the current chunk;
  // `*allZero` tells whether all offsets are 0.
  bool OffsetsInsideChunk(bool* allZero) const;

 private:
  std::vector<std::unique_ptr<TDovIraDataParameter>> Items_;
};

// Number of grid points from min to max with step `step` (`missing` is the
// no-value double, and so is a NaN): -1 for a missing step, 1 for a degenerate
// range.
int32_t DovIraGridPointCount(double min, double max, double step, double missing);
// The grid values: min, min + step, ..., max (see the point count); one
// point 0 for a count below 1, one point min for a count of 1.
std::vector<double> DovIraBuildGrid(double min, double max, double step, double missing);
// Splits N points in chunks of at most L points that share their end
// points; false when L < 1.
bool DovIraSplitChunks(int32_t n, int32_t len, std::vector<int32_t>* first,
                       std::vector<int32_t>* last);

// The parameter list from a matrix input (rows = parameters; used only with
// more than two columns) and from the array inputs (count = the smallest of
// the first three); at most two argument flags are set.
TDovIraDataParameters DovIraParamsFromMatrix(int32_t rows, int32_t cols,
                                             const std::vector<double>& cells);
TDovIraDataParameters DovIraParamsFromArrays(const std::vector<double>& mins,
                                             const std::vector<double>& maxs,
                                             const std::vector<double>& steps,
                                             const std::vector<double>& endSteps,
                                             const std::vector<bool>& flags);

}  // namespace wv3
