#pragma once
// A chain of model blocks written as a scheme file for the benchmarks that
// open or edit a large scheme: a counter and unit gains of the chain test
// library, each fed by the one before, 100 to a row, 60 units apart.

#include <benchmark/benchmark.h>

#include <QString>

#include <cstdint>
#include <cstdlib>

class TVar;

// The chain's library folder known to the program, the application and the
// program's hosts made.
void ChainSchemeSetUp();

// The chain's file of `blocks` blocks, as text or binary, written once per
// run (removed when the run ends); empty when it cannot be written or does
// not read back cleanly.
const QString& ChainSchemeFile(int32_t blocks, bool binary);

// Holds the chain library, so that every load finds it loaded, or lets it
// go again (a load then loads it, and the close of its scheme unloads it).
void HoldChainLibrary(bool held);

// Where block `index` of the chain lies (scheme units of its top-left
// corner).
int32_t ChainBlockX(int32_t index);
int32_t ChainBlockY(int32_t index);
// Where a drag grabs a chain block, from its top-left corner: inside its
// 30 by 30 frame, below the middle height where its connections end, so
// that the press lands on the block and not on a connection's end.
constexpr int32_t kChainGrabX = 15;
constexpr int32_t kChainGrabY = 24;

// A double variable of a chain block: its name, direction letter and, when
// given, its default text.
TVar* ChainBenchDouble(const char* name, uint8_t dir, const char* defaultText = nullptr);

// The sizes of the "Large" cases: 100,000 blocks, and a million with
// ZPX_BENCH_MILLION_BLOCKS set.
inline void ChainLargeSizes(benchmark::internal::Benchmark* bench) {
  bench->Arg(100000);
  if (std::getenv("ZPX_BENCH_MILLION_BLOCKS")) bench->Arg(1000000);
}

// Registers a benchmark over the chain at 1,000 and 10,000 blocks, and
// once (slower, as "<name>Large") at 100,000 (and a million, see
// ChainLargeSizes); wall time in milliseconds.
#define ZPX_CHAIN_SIZES_BENCH(name)                                                       \
  BENCHMARK(name)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime(); \
  BENCHMARK(name)->Name(#name "Large")->Apply(ChainLargeSizes)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime()

// The same for a command over the whole chain, whose growth is read from
// 40,000 to 100,000 blocks too: the "Large" cases at both sizes.
#define ZPX_CHAIN_WHOLE_SCHEME_BENCH(name)                                                \
  BENCHMARK(name)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime(); \
  BENCHMARK(name)                                                                         \
      ->Name(#name "Large")                                                               \
      ->Arg(40000)                                                                        \
      ->Arg(100000)                                                                       \
      ->Iterations(1)                                                                     \
      ->Unit(benchmark::kMillisecond)                                                     \
      ->UseRealTime()
