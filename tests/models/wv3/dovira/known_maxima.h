#pragma once
// Criterion functions with known maxima and the boxes a search starts
// from, shared by the search tests and the benchmark.

#include <cmath>
#include <vector>

#include "dovira/dovira_parameter.h"

namespace wv3test {

struct TKnownMaximum {
  const char* Name;
  double (*F)(const std::vector<double>&);
  std::vector<double> Arg;
  double Value;
};

inline double ConcaveQuadratic(const std::vector<double>& p) {
  const double a = p[0] - 2.3, b = p[1] + 1.7, c = p[2] - 0.45;
  return 5 - a * a - 2 * b * b - 0.5 * c * c - 0.5 * a * b;
}

// Rosenbrock's banana valley turned upside down: a narrow curved ridge.
inline double CurvedRidge(const std::vector<double>& p) {
  const double a = p[1] - p[0] * p[0], b = 1 - p[0];
  return -(100 * a * a + b * b);
}

// Two hills: the higher at (1, 1), a lower one at (-1.5, -1).
inline double TwoHills(const std::vector<double>& p) {
  const double h1 = (p[0] - 1) * (p[0] - 1) + (p[1] - 1) * (p[1] - 1);
  const double h2 = (p[0] + 1.5) * (p[0] + 1.5) + (p[1] + 1) * (p[1] + 1);
  return 2 * std::exp(-h1 / 0.5) + 1.5 * std::exp(-h2 / 0.5);
}

inline const std::vector<TKnownMaximum>& KnownMaxima() {
  static const std::vector<TKnownMaximum> list = {
      {"concave quadratic", &ConcaveQuadratic, {2.3, -1.7, 0.45}, 5},
      {"curved ridge", &CurvedRidge, {1, 1}, 0},
      {"two hills", &TwoHills, {1, 1}, 2},
  };
  return list;
}

// Boxes (min, max, start step) per parameter to start from: the grid
// lies differently around the maximum in each.
struct TStartBox {
  double Min, Max, Step;
};
inline std::vector<std::vector<TStartBox>> StartBoxes(size_t dims) {
  std::vector<std::vector<TStartBox>> boxes;
  const TStartBox shapes[] = {{-4, 4, 1}, {-3.3, 4.1, 0.7}, {-2.05, 3.95, 1.5}, {-5, 5, 0.45}};
  for (const TStartBox& s : shapes) boxes.emplace_back(dims, s);
  return boxes;
}

inline wv3::TDovIraDataParameters BoxParams(const std::vector<TStartBox>& box, double endStep) {
  wv3::TDovIraDataParameters list;
  for (const TStartBox& b : box) list.Add(b.Min, b.Max, b.Step, endStep, false);
  return list;
}

}  // namespace wv3test
