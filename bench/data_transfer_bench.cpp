// One cycle's transfer over a chain of model blocks, each carrying one
// double output into the next block's double input and raising that
// block's Start flag, next to the baseline: a plain loop copying the same
// doubles with memcpy. The transfer runs once item by item through the
// blocks' arrays and once as the calculation runs it, through the flat
// pass; the pass also raises every block's "Ready" before it runs, as the
// model steps would, and clears it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "connections/data_transfer.h"
#include "execution/data_transfer_run.h"
#include "execution/data_transfer_run_pass.h"
#include "variables/plain_vars.h"
#include "variables/var_connector.h"

namespace {

// The value area of one block in the chain, as a model block lays it out:
// the signals Start and Ready, then the input and the output.
struct TTransferBenchArea {
  uint8_t Start = 0;
  uint8_t Ready = 0;
  double In = 0;
  double Out = 0;
};

struct TTransferBenchChain {
  explicit TTransferBenchChain(int64_t n)
      : Areas(static_cast<size_t>(n)), Arrays(static_cast<size_t>(n)) {
    Output.Target = &OutputVar;
    for (size_t i = 0; i + 1 < Areas.size(); ++i) {
      Areas[i].Out = static_cast<double>(i);
      Arrays[i].Allocate(1);
      TDataTransferBlock& item = Arrays[i].Item(0);
      item.Source.SourceType = 'D';
      item.Source.SourceAddress = &Areas[i].Out;
      item.Source.SourceConnector = &Output;
      item.Source.PlainSize = 8;
      TTransferCounters counters;
      for (bool fill : {false, true}) {
        if (fill) item.Allocate(counters);
        item.AddDirect(counters, fill, &Areas[i + 1].In);
        item.AddFlag(counters, fill, &Areas[i + 1].Start);
      }
    }
  }
  TDoubleVar OutputVar{"y"};
  TVarConnector Output;
  std::vector<TTransferBenchArea> Areas;
  std::vector<TDataTransferArray> Arrays;
};

void BM_ChainTransfer(benchmark::State& state) {
  TTransferBenchChain chain(state.range(0));
  for (auto _ : state) {
    for (TDataTransferArray& array : chain.Arrays) RunDataTransferArray(array);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ChainTransfer)->Arg(1000)->Arg(10000);

void BM_ChainTransferPass(benchmark::State& state) {
  TTransferBenchChain chain(state.range(0));
  TDataTransferPass pass;
  pass.Clear();
  for (size_t i = 0; i < chain.Arrays.size(); ++i)
    pass.AddArray(chain.Arrays[i], &chain.Areas[i].Ready);
  for (auto _ : state) {
    for (TTransferBenchArea& area : chain.Areas) area.Ready = 1;
    pass.Run();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ChainTransferPass)->Arg(1000)->Arg(10000);

// What the pass benchmark spends raising the "Ready" signals, alone.
void BM_ChainReadyRaise(benchmark::State& state) {
  TTransferBenchChain chain(state.range(0));
  for (auto _ : state) {
    for (TTransferBenchArea& area : chain.Areas) area.Ready = 1;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ChainReadyRaise)->Arg(1000)->Arg(10000);

void BM_ChainRawCopy(benchmark::State& state) {
  TTransferBenchChain chain(state.range(0));
  std::vector<TTransferBenchArea>& areas = chain.Areas;
  for (auto _ : state) {
    for (size_t i = 0; i + 1 < areas.size(); ++i)
      std::memcpy(&areas[i + 1].In, &areas[i].Out, sizeof(double));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ChainRawCopy)->Arg(1000)->Arg(10000);

}  // namespace
