#pragma once
// The heap a scheme holds per block, for the benchmarks that check it
// stays within its bound: the heap in use (mallinfo2), the blocks mapped
// apart included (from 32 MB on, such as a table of a million entries),
// with the small-object pool counted by the pieces in use rather than by
// its chunks (freed pieces stay with the pool and serve the next objects).

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/small_object_pool_bytes.h"

// At most this many bytes of heap per block, in the engine and in a
// scheme window.
constexpr double kMaxHeapBytesPerBlock = 1900;

inline int64_t HeapBytesInUse() {
  const TSmallObjectBytes pool = SmallObjectBytes();
  const struct mallinfo2 heap = mallinfo2();
  return int64_t(heap.uordblks) + int64_t(heap.hblkhd) - pool.Chunks + pool.Pieces;
}

// Sets the bytes_per_block counter and marks the case as failed above the
// bound.
inline void ReportHeapPerBlock(benchmark::State& state, int64_t bytes, int64_t blocks) {
  const double perBlock = double(bytes) / double(blocks);
  state.counters["bytes_per_block"] = perBlock;
  if (perBlock > kMaxHeapBytesPerBlock)
    state.SkipWithError(("heap per block " + std::to_string(int64_t(perBlock)) +
                         " bytes, above " + std::to_string(int64_t(kMaxHeapBytesPerBlock)))
                            .c_str());
}

// 10,000 and 100,000 blocks, and a million with ZPX_BENCH_MILLION_BLOCKS set.
inline void MemoryPerBlockSizes(benchmark::internal::Benchmark* bench) {
  bench->Arg(10000)->Arg(100000);
  if (std::getenv("ZPX_BENCH_MILLION_BLOCKS")) bench->Arg(1000000);
}
