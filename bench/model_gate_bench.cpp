// The price of the model-call gate: a call of an empty model through the
// gate (block-call stack push and pop, floating-point control words, hook
// check, fault guard frame), the same through the block's call protocol
// (which also refreshes the block-data record), and the baselines: a plain
// indirect call of the same empty function, and the bare switch of the SSE
// control word to the model's word and back. Last, the model pass of the
// calculation cycle over 1,000 model blocks with the empty model (per block
// step: the step's checks, the block-data record, the stack and the
// floating-point words kept once per pass) next to a loop of plain indirect
// calls over the same blocks.
#include <benchmark/benchmark.h>

#include "bench_application.h"
#include <memory>
#include <string>
#include <vector>

#include "execution/engine_model_gate.h"
#include "execution/model_block.h"
#include "execution/model_pass.h"
#include "execution/model_step_table.h"
#include "model_api/record_reach.h"
#include "model_api/zpx_block_records.h"
#include "scheme/block.h"

namespace {

int32_t EmptyBenchModel(int32_t, ZPX_BLOCKDATA*, void*) { return 0; }

// Read through a volatile slot so the compiler cannot inline the call.
ZpxModelFn volatile gEmptyBenchModelSlot = &EmptyBenchModel;

void BM_PlainIndirectCall(benchmark::State& state) {
  ZPX_BLOCKDATA data{};
  for (auto _ : state) {
    ZpxModelFn fn = gEmptyBenchModelSlot;
    benchmark::DoNotOptimize(fn(2, &data, nullptr));
  }
}
BENCHMARK(BM_PlainIndirectCall);

// What the gate cannot avoid: switching the SSE control word to the model's
// word and back (the unit's own cost on this processor).
void BM_SseControlWordSwitch(benchmark::State& state) {
  uint32_t caller;
  __asm__ volatile("stmxcsr %0" : "=m"(caller));
  const uint32_t model = 0x1900;
  for (auto _ : state) {
    __asm__ volatile("ldmxcsr %0" : : "m"(model));
    __asm__ volatile("ldmxcsr %0" : : "m"(caller));
  }
}
BENCHMARK(BM_SseControlWordSwitch);

void BM_GateCallOfEmptyModel(benchmark::State& state) {
  EnsureBenchApplication();
  InstallEngineModelGate();
  TBlock block(nullptr, "B");
  block.ModelFunc = reinterpret_cast<void*>(gEmptyBenchModelSlot);
  TModelCall call;
  call.Block = &block;
  call.Mode = 2;
  TModelCallGate* gate = ModelCallGate();
  int32_t answer = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(gate->Call(call, answer));
  }
  InstallModelCallGate(nullptr);
}
BENCHMARK(BM_GateCallOfEmptyModel);

void BM_BlockCallOfEmptyModel(benchmark::State& state) {
  EnsureBenchApplication();
  InstallEngineModelGate();
  TBlock block(nullptr, "B");
  block.ModelFunc = reinterpret_cast<void*>(gEmptyBenchModelSlot);
  int32_t answer = 0;
  for (auto _ : state) {
    block.CallModeWithData(2, nullptr, &answer, false);
    benchmark::DoNotOptimize(answer);
  }
  InstallModelCallGate(nullptr);
}
BENCHMARK(BM_BlockCallOfEmptyModel);

constexpr int kPassBenchBlocks = 1000;

struct TPassBenchBlocks {
  TPassBenchBlocks() {
    EnsureBenchApplication();
    InstallEngineModelGate();
    for (int i = 0; i < kPassBenchBlocks; ++i) {
      Owned.push_back(std::make_unique<TDllBlock>(nullptr, "B" + std::to_string(i)));
      TDllBlock* block = Owned.back().get();
      block->ModelFunc = reinterpret_cast<void*>(gEmptyBenchModelSlot);
      block->ModelState = 2;
      Blocks.push_back(block);
    }
  }
  ~TPassBenchBlocks() {
    for (TDllBlock* block : Blocks) block->ModelFunc = nullptr;
    InstallModelCallGate(nullptr);
  }
  std::vector<std::unique_ptr<TDllBlock>> Owned;
  std::vector<TDllBlock*> Blocks;
};

void BM_ModelPassOfEmptyModels(benchmark::State& state) {
  TPassBenchBlocks blocks;
  TModelStepTable steps;
  for (auto _ : state) {
    benchmark::DoNotOptimize(RunModelPass(blocks.Blocks.data(), steps.Current(blocks.Blocks), 0,
                                          kPassBenchBlocks,
                                          TModelPassKind::ModelStep));
  }
  state.SetItemsProcessed(state.iterations() * kPassBenchBlocks);
}
BENCHMARK(BM_ModelPassOfEmptyModels);

void BM_PlainCallsOverTheSameBlocks(benchmark::State& state) {
  TPassBenchBlocks blocks;
  for (auto _ : state) {
    for (TDllBlock* block : blocks.Blocks)
      benchmark::DoNotOptimize(
          reinterpret_cast<ZpxModelFn>(block->ModelFunc.Get())(2, &block->BlockData, nullptr));
  }
  state.SetItemsProcessed(state.iterations() * kPassBenchBlocks);
}
BENCHMARK(BM_PlainCallsOverTheSameBlocks);

}  // namespace
