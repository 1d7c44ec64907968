#pragma once
// The numbering of a state graph's positions and its intensity matrix:
// positions keep a fixed number where the user put it, automatic ones take
// the lowest free numbers, and every arc moves probability from its source
// state to its target state.

#include <cstdint>

namespace stovik {

// Load contexts in which blocks arrive by pasting, insertion or
// duplication: 5, 7, 9, 11, 13 and 15.
bool IsPasteContext(int32_t context);

// The highest number a fixed position may hold.
constexpr int32_t kMaxFixedPosition = 1000;

struct TGraphNumberItem {
  bool Automatic = true;
  int32_t Number = -1;  // -1: none
  bool Changed = false;  // the number must be sent to the block
  double Value = 0;
};

// Repairs invalid and duplicate numbers and gives the automatic positions
// free numbers, in list order; the largest number given, -1 for none.
int32_t NumberGraphNodes(TGraphNumberItem* nodes, int32_t count);

struct TGraphArc {
  int32_t From, To;
  double Intensity;
};

// The n × n intensity matrix (row-major) of the arcs: A[from][from] loses
// and A[to][from] gains each arc's intensity, so that dp/dt = A·p and
// every column sums to 0. Arcs with an end outside the states are left out.
void FillIntensityMatrix(int32_t n, const TGraphArc* arcs, int32_t arcCount, double* a);

}  // namespace stovik
