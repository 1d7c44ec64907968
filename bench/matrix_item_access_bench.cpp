// A model reaching a matrix element through the service functions: with the
// check (the matrix cell's variable is looked up in the calling block, then
// in the block found last, then among all live blocks) and without it, next
// to the element address computed directly, in schemes of
// 10, 100 and 1,000 blocks with ten 4 x 4 matrices each.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_application.h"
#include "execution/block_call_stack.h"
#include "execution/fp_state.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "service_api/zpx_model_api.h"
#include "variables/array_var.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var_factory.h"

namespace {

struct TMatrixBenchScheme {
  explicit TMatrixBenchScheme(int64_t blocks) {
    RegisterBuiltInVarKinds();
    for (int64_t b = 0; b < blocks; ++b) {
      Last = new TBlock(&Root, "B" + std::to_string(b));
      for (int m = 0; m < 10; ++m)
        Last->AddVar(new TArrayVar("m" + std::to_string(m), 4, 4,
                                   NewVarOfType('D', "", nullptr, false)));
    }
    Cell = Last->VarValues() + Last->VarStruct->FieldOffset(9);
  }
  bool AppReady = (EnsureBenchApplication(), true);  // before the first block
  TMacroBlock Root{nullptr, "", false};
  TBlock* Last = nullptr;
  void* Cell = nullptr;
};

void BM_MatrixItemChecked(benchmark::State& state) {
  TMatrixBenchScheme scheme(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(zpxGetVarMatrItemAddr(scheme.Cell, 3, 2, 1, nullptr));
}

// The same with the matrix's block as the calling block (a model reaching
// its own data).
void BM_MatrixItemCheckedByCaller(benchmark::State& state) {
  TMatrixBenchScheme scheme(state.range(0));
  TFPState fp;
  BFStack().Push(scheme.Last, nullptr, fp);
  for (auto _ : state) benchmark::DoNotOptimize(zpxGetVarMatrItemAddr(scheme.Cell, 3, 2, 1, nullptr));
  BFStack().Pop(fp);
}

void BM_MatrixItemUnchecked(benchmark::State& state) {
  TMatrixBenchScheme scheme(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(zpxGetVarMatrItemAddr(scheme.Cell, 3, 2, 0, nullptr));
}

// Baseline: the address from the matrix block alone.
void BM_MatrixItemDirect(benchmark::State& state) {
  TMatrixBenchScheme scheme(state.range(0));
  for (auto _ : state) {
    unsigned char* block = MatrixBlockOf(scheme.Cell);
    int32_t columns = 0;
    MatrixDims(scheme.Cell, nullptr, &columns);
    benchmark::DoNotOptimize(block + 8 + 8 * (2 + 3 * columns));
  }
}

}  // namespace

BENCHMARK(BM_MatrixItemChecked)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_MatrixItemCheckedByCaller)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_MatrixItemUnchecked)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_MatrixItemDirect)->Arg(10)->Arg(100)->Arg(1000);
