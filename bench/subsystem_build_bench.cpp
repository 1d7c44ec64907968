// Building and destroying a subsystem of plain blocks with two variables
// each (a double and an int): 10,000 and 100,000 blocks in the same run, so
// that the time per block shows whether the work grows linearly. The
// bytes-per-block counter is the heap the built subsystem holds (mallinfo2)
// divided by the block count. The baseline allocates and frees the same
// number of bare objects of the block's size with a 12-byte value area.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_application.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "variables/struct_var.h"
#include "variables/var_factory.h"

namespace {

// Freed heap stays with the process, so that every round (and both sizes)
// reuse pages instead of faulting fresh ones in from the system: the
// figures then show the work of the model, not the system's page handling.
void KeepFreedHeap() {
  static const bool done = [] {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    return true;
  }();
  (void)done;
}

TStructVar* TwoVariables() {
  auto* vars = new TStructVar();
  TVar* x = NewVarOfType('D', "", nullptr, false);
  x->Name.SetUtf8("x");
  TVar* n = NewVarOfType('I', "", nullptr, false);
  n->Name.SetUtf8("n");
  vars->AppendField(x);
  vars->AppendField(n);
  return vars;
}

std::vector<std::string> BlockNames(int64_t count) {
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) names.push_back("Block" + std::to_string(i + 1));
  return names;
}

std::unique_ptr<TMacroBlock> BuildSubsystem(const std::vector<std::string>& names) {
  auto root = std::make_unique<TMacroBlock>(nullptr, "root", false);
  for (const std::string& name : names) {
    auto* block = new TBlock(root.get(), name);
    block->ReplaceVarStruct(TwoVariables());
  }
  return root;
}

void BM_SubsystemBuildAndDestroy(benchmark::State& state) {
  EnsureBenchApplication();
  KeepFreedHeap();
  const int64_t count = state.range(0);
  const std::vector<std::string> names = BlockNames(count);
  // The heap a built subsystem holds, measured once outside the timing.
  {
    const size_t before = mallinfo2().uordblks;
    auto root = BuildSubsystem(names);
    const size_t after = mallinfo2().uordblks;
    state.counters["bytes_per_block"] =
        static_cast<double>(after - before) / static_cast<double>(count);
  }
  for (auto _ : state) {
    auto root = BuildSubsystem(names);
    benchmark::DoNotOptimize(root->LastChild);
    root.reset();
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_block"] = benchmark::Counter(
      static_cast<double>(state.iterations() * count),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SubsystemBuildAndDestroy)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Baseline: the bare allocations of as many objects of the block's size,
// linked in a list, each with a value area, then freed.
void BM_BareBlockAllocationBaseline(benchmark::State& state) {
  struct TBare {
    alignas(8) unsigned char body[sizeof(TBlock)];
    TBare* next;
    unsigned char* values;
  };
  KeepFreedHeap();
  const int64_t count = state.range(0);
  for (auto _ : state) {
    TBare* head = nullptr;
    for (int64_t i = 0; i < count; ++i) {
      auto* bare = new TBare;
      bare->values = new unsigned char[12]();
      bare->next = head;
      head = bare;
    }
    benchmark::DoNotOptimize(head);
    while (head) {
      TBare* next = head->next;
      delete[] head->values;
      delete head;
      head = next;
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BareBlockAllocationBaseline)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
