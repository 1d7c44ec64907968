// The DovIra maximiser's deep search (grid, refinement to the end steps)
// against a plain coordinate search over the same functions with known
// maxima, in the same run: criterion evaluations and time until the end
// step, and how far the result lies from the known maximum.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "dovira_scheme.h"
#include "known_maxima.h"

namespace {

using wv3test::KnownMaxima;
using wv3test::StartBoxes;
using wv3test::TKnownMaximum;

constexpr double kEndStep = 1e-3;

double Distance(const std::vector<double>& a, const std::vector<double>& b) {
  double d = 0;
  for (size_t i = 0; i < a.size(); ++i) d = std::max(d, std::fabs(a[i] - b[i]));
  return d;
}

void Report(benchmark::State& state, double evaluations, double argError, double valueError,
            double runs) {
  state.counters["evaluations"] = evaluations / runs;
  state.counters["arg_error"] = argError;
  state.counters["value_error"] = valueError;
}

// DovIra: every start box of the function in turn.
void BM_DovIra_DeepSearch(benchmark::State& state) {
  const TKnownMaximum& m = KnownMaxima()[static_cast<size_t>(state.range(0))];
  const auto boxes = StartBoxes(m.Arg.size());
  double evaluations = 0, argError = 0, valueError = 0, runs = 0;
  for (auto _ : state) {
    for (const auto& box : boxes) {
      wv3test::TDovIraScheme s;
      s.Settings.DeepSearch = s.Settings.EndStepsOn = true;
      s.Settings.RecalcFunc = false;
      s.Criterion = m.F;
      s.Run(wv3test::BoxParams(box, kEndStep));
      evaluations += static_cast<double>(s.Sent.size());
      runs += 1;
      const int32_t n = static_cast<int32_t>(m.Arg.size());
      std::vector<double> found(m.Arg.size());
      for (int32_t i = 0; i < n; ++i) found[i] = s.Ports.Max.At(0, i);
      argError = std::max(argError, Distance(found, m.Arg));
      valueError = std::max(valueError, std::fabs(s.Ports.Max.At(0, n) - m.Value));
    }
  }
  Report(state, evaluations, argError, valueError, runs);
  state.SetLabel(m.Name);
}

// The baseline: from the box's centre, a step along each coordinate in
// turn while it improves; the step halves when no coordinate improves,
// down to the end step.
void BM_DovIra_CoordinateSearchBaseline(benchmark::State& state) {
  const TKnownMaximum& m = KnownMaxima()[static_cast<size_t>(state.range(0))];
  const auto boxes = StartBoxes(m.Arg.size());
  double evaluations = 0, argError = 0, valueError = 0, runs = 0;
  for (auto _ : state) {
    for (const auto& box : boxes) {
      std::vector<double> x, step;
      for (const auto& b : box) {
        x.push_back(0.5 * (b.Min + b.Max));
        step.push_back(b.Step);
      }
      double fx = m.F(x);
      int64_t count = 1;
      for (;;) {
        bool moved = false;
        for (size_t i = 0; i < x.size(); ++i) {
          for (double sign : {1.0, -1.0}) {
            std::vector<double> y = x;
            y[i] += sign * step[i];
            if (y[i] < box[i].Min || y[i] > box[i].Max) continue;
            const double fy = m.F(y);
            ++count;
            if (fy > fx) {
              x = y;
              fx = fy;
              moved = true;
              break;
            }
          }
        }
        if (moved) continue;
        bool fine = true;
        for (double& s : step) {
          if (s > kEndStep) fine = false;
          s *= 0.5;
        }
        if (fine) break;
      }
      evaluations += static_cast<double>(count);
      runs += 1;
      argError = std::max(argError, Distance(x, m.Arg));
      valueError = std::max(valueError, std::fabs(fx - m.Value));
    }
  }
  Report(state, evaluations, argError, valueError, runs);
  state.SetLabel(m.Name);
}

BENCHMARK(BM_DovIra_DeepSearch)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DovIra_CoordinateSearchBaseline)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
