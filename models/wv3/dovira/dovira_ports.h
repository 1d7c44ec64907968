#pragma once
// The DovIra block's variables as the search reads and writes them: plain
// numbers and matrices that the block copies from and to its variables
// around every step. A matrix notes whether the search changed it, so that
// only changed ones go back to the block.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wv3 {

// The most cells the search takes (256 MB of doubles): its grids, value
// table and output tables together at the start, and any one table as it
// grows later. More is refused as memory the search cannot have.
constexpr size_t kMaxDovIraCells = size_t(1) << 25;

struct TDovIraMatrix {
  int32_t Rows = 0, Cols = 0;
  std::vector<double> Cells;  // row by row
  bool Changed = false;

  double& At(int32_t r, int32_t c) { return Cells[static_cast<size_t>(r) * Cols + c]; }
  double At(int32_t r, int32_t c) const { return Cells[static_cast<size_t>(r) * Cols + c]; }
  bool Has(int32_t r, int32_t c) const { return r >= 0 && c >= 0 && r < Rows && c < Cols; }
  // New size; every cell := fill. Throws std::bad_alloc above the limit.
  void Assign(int32_t rows, int32_t cols, double fill);
  // New size keeping every cell at its row and column; added cells := fill.
  void Grow(int32_t rows, int32_t cols, double fill);
};

struct TDovIraPorts {
  // _Start, Ready, ParamReady, Go and the other signals and flags.
  bool Start_ = false, Ready = false, ParamReady = false, Go = false;
  bool CritReady = false, CritChg = false;
  bool MaxReady = false, SurfaceReady = false, Finished = false, Complete = false, Error = false;
  double Crit = 0;
  int32_t Stage = 0, SubStage = 0, Arg1Index = -1, Arg2Index = -1;
  double Debug = 0, Progress = 0, Time = 0;
  TDovIraMatrix P, Max, MaxSoFar, Arg1Max, Arg2Max, Surface;
  std::vector<TDovIraMatrix> ArgArg;
  bool ArgArgChanged = false;
};

}  // namespace wv3
