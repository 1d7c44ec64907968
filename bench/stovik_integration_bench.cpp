// The model library's integration of state values: a chain of 100 states
// (each flowing into the next at rate 1) advanced over one interval by ten
// fourth-order Runge-Kutta steps through the library's integration state,
// next to a plain loop of the same method over the same equations.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "num_int_state.h"
#include "service_api/zpx_model_api.h"
#include "service_table.h"
#include "tri_diag_matrix.h"

namespace {

constexpr int kChainStates = 100;

std::vector<double> ChainMatrix() {
  std::vector<double> a(kChainStates * kChainStates, 0.0);
  for (int i = 0; i + 1 < kChainStates; ++i) {
    a[i * kChainStates + i] = -1;
    a[(i + 1) * kChainStates + i] = 1;
  }
  return a;
}

std::vector<double> ChainStart() {
  std::vector<double> p(kChainStates, 0.0);
  p[0] = 1;
  return p;
}

// The library binds the program's number reading and huge value; the rest
// of its table stays empty here.
void* BenchServiceLookup(const char* name, void*) {
  if (std::strcmp(name, "zpxAtoDA") == 0) return reinterpret_cast<void*>(&zpxAtoDA);
  if (std::strcmp(name, "zpxGetHugeDouble") == 0) return reinterpret_cast<void*>(&zpxGetHugeDouble);
  return nullptr;
}

void BM_StovikChainRungeKutta(benchmark::State& state) {
  stovik::BindServiceFunctions(BenchServiceLookup, nullptr);
  stovik::Svc.zpxGetHugeDouble(&stovik::HugeDouble);
  const std::vector<double> a = ChainMatrix();
  std::vector<double> p = ChainStart();
  stovik::TZPXSquareMatrix matrix(kChainStates, a.data());
  stovik::TNumIntState integration;
  integration.NumIntMethod = 1;
  integration.AdaptiveStep = false;
  integration.Normalize = false;
  integration.CalcTransient = false;
  integration.UpdateNumbers();  // MaxStep 0.1
  integration.EnsureIntegrator();
  integration.Prepare(kChainStates, p.data());
  double t = 0;
  for (auto _ : state) {
    bool failed = false;
    double* result = integration.Advance(t, t + 1, p.data(), matrix, &failed);
    std::memcpy(p.data(), result, sizeof(double) * kChainStates);
    t += 1;
    benchmark::DoNotOptimize(p.data());
  }
  stovik::ResetServiceTable();
}

// Baseline: the same ten steps written out directly.
void BM_StovikChainRungeKuttaPlainLoop(benchmark::State& state) {
  const std::vector<double> a = ChainMatrix();
  std::vector<double> p = ChainStart();
  std::vector<double> k1(kChainStates), k2(kChainStates), k3(kChainStates), k4(kChainStates),
      y(kChainStates);
  const int n = kChainStates;
  auto multiply = [&](double* out, const double* in) {
    for (int i = 0; i < n; ++i) {
      double sum = 0;
      for (int j = 0; j < n; ++j) sum += a[i * n + j] * in[j];
      out[i] = sum;
    }
  };
  const double h = 0.1;
  for (auto _ : state) {
    for (int step = 0; step < 10; ++step) {
      multiply(k1.data(), p.data());
      for (int i = 0; i < n; ++i) y[i] = p[i] + h / 2 * k1[i];
      multiply(k2.data(), y.data());
      for (int i = 0; i < n; ++i) y[i] = p[i] + h / 2 * k2[i];
      multiply(k3.data(), y.data());
      for (int i = 0; i < n; ++i) y[i] = p[i] + h * k3[i];
      multiply(k4.data(), y.data());
      for (int i = 0; i < n; ++i) p[i] += h / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]);
    }
    benchmark::DoNotOptimize(p.data());
  }
}

// The queueing chain's step: an M/M/m/N system with m = 10, N = 89
// (100 states, λ = 8, μ = 1) kept as its n × 3 tri-diagonal rows, advanced
// over one interval by ten RK4 steps through the integration state.
std::vector<double> QueueRows(double lambda, double mu, int m) {
  std::vector<double> rows(3 * kChainStates, 0.0);
  for (int i = 0; i < kChainStates; ++i) {
    const double served = (i < m ? i : m) * mu;
    const double next = (i + 1 < m ? i + 1 : m) * mu;
    rows[3 * i] = i > 0 ? lambda : 0;
    rows[3 * i + 1] = -served - (i + 1 < kChainStates ? lambda : 0);
    rows[3 * i + 2] = i + 1 < kChainStates ? next : 0;
  }
  return rows;
}

void BM_StovikQueueTriDiagRungeKutta(benchmark::State& state) {
  stovik::BindServiceFunctions(BenchServiceLookup, nullptr);
  stovik::Svc.zpxGetHugeDouble(&stovik::HugeDouble);
  const std::vector<double> rows = QueueRows(8, 1, 10);
  std::vector<double> p = ChainStart();
  stovik::TZPXTriDiagSquareMatrix matrix(kChainStates, rows.data());
  stovik::TNumIntState integration;
  integration.NumIntMethod = 1;
  integration.AdaptiveStep = false;
  integration.Normalize = false;
  integration.CalcTransient = false;
  integration.UpdateNumbers();  // MaxStep 0.1
  integration.EnsureIntegrator();
  integration.Prepare(kChainStates, p.data());
  double t = 0;
  for (auto _ : state) {
    bool failed = false;
    double* result = integration.Advance(t, t + 1, p.data(), matrix, &failed);
    std::memcpy(p.data(), result, sizeof(double) * kChainStates);
    t += 1;
    benchmark::DoNotOptimize(p.data());
  }
  stovik::ResetServiceTable();
}

// Baseline: the same ten steps over the tri-diagonal rows written out.
void BM_StovikQueueTriDiagPlainLoop(benchmark::State& state) {
  const std::vector<double> rows = QueueRows(8, 1, 10);
  std::vector<double> p = ChainStart();
  std::vector<double> k1(kChainStates), k2(kChainStates), k3(kChainStates), k4(kChainStates),
      y(kChainStates);
  const int n = kChainStates;
  auto multiply = [&](double* out, const double* in) {
    for (int i = 0; i < n; ++i) {
      double sum = rows[3 * i + 1] * in[i];
      if (i > 0) sum += rows[3 * i] * in[i - 1];
      if (i + 1 < n) sum += rows[3 * i + 2] * in[i + 1];
      out[i] = sum;
    }
  };
  const double h = 0.1;
  for (auto _ : state) {
    for (int step = 0; step < 10; ++step) {
      multiply(k1.data(), p.data());
      for (int i = 0; i < n; ++i) y[i] = p[i] + h / 2 * k1[i];
      multiply(k2.data(), y.data());
      for (int i = 0; i < n; ++i) y[i] = p[i] + h / 2 * k2[i];
      multiply(k3.data(), y.data());
      for (int i = 0; i < n; ++i) y[i] = p[i] + h * k3[i];
      multiply(k4.data(), y.data());
      for (int i = 0; i < n; ++i) p[i] += h / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]);
    }
    benchmark::DoNotOptimize(p.data());
  }
}

}  // namespace

BENCHMARK(BM_StovikQueueTriDiagRungeKutta);
BENCHMARK(BM_StovikQueueTriDiagPlainLoop);
BENCHMARK(BM_StovikChainRungeKutta);
BENCHMARK(BM_StovikChainRungeKuttaPlainLoop);
