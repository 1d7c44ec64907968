// The channel table of a server port as a peer fills it: N new names, each
// looked up first (a request's name is looked for before it is added), then
// every name found again. The time per name stays the same from ten
// thousand names to sixty thousand: the table's cost grows linearly, e.g.
//   zpx_bench --benchmark_filter=NetChannelTable
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "network/net_channel_list.h"

namespace {

void BM_NetChannelTableFill(benchmark::State& state) {
  const auto count = int32_t(state.range(0));
  std::vector<std::string> names;
  names.reserve(size_t(count));
  for (int32_t i = 0; i < count; ++i) names.push_back("_Channel" + std::to_string(i));
  for (auto _ : state) {
    TNetChannelList list;
    bool added = false;
    for (const std::string& name : names) {
      benchmark::DoNotOptimize(list.IndexOf(name));
      list.Add(name, &added);
    }
    int64_t sum = 0;
    for (const std::string& name : names) sum += list.IndexOf(name);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["ns_per_name"] = benchmark::Counter(
      double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NetChannelTableFill)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);

}  // namespace
