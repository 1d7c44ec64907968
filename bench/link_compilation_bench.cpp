// Compiling the links of a scheme: every connection binds its ends to their
// blocks and variables, registers them with the blocks, checks errors and
// builds its transfer item. Two shapes, each at two sizes in the same run:
// a chain of model blocks (block i's output feeds block i+1's input, one
// two-ended connection each) and a star (one output feeding every other
// block through one connection). The counter per_end (time per end) shows whether the
// work per connection end stays flat as the scheme grows. The baseline
// walks the same ends and stores one pointer per end, the least any
// compilation does.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_application.h"
#include "connections/conn_end_points.h"
#include "connections/data_transfer.h"
#include "connections/plain_connection.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

TVar* LinkBenchVar(char letter, const char* name, uint8_t dir) {
  TVar* var = NewVarOfType(letter, "", nullptr, false);
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  return var;
}

void LinkBenchEnd(TPlainConnection* c, const std::string& block, const char* var, bool input) {
  auto point = std::make_unique<TConnBlockPoint>(0, 0, block, var);
  if (input) point->Flags |= cpfInput;
  c->Points.push_back(std::move(point));
}

struct TLinkBenchScheme {
  bool GuiReady = (EnsureBenchApplication(), true);  // before any block
  TMacroBlock Root{nullptr, "root", false};
  std::vector<TPlainConnection*> Connections;
  std::vector<TDataTransferBlock> Items;
  int64_t Ends = 0;

  explicit TLinkBenchScheme(int32_t blocks, bool star) {
    RegisterBuiltInVarKinds();
    for (int32_t i = 0; i < blocks; ++i) {
      auto* block = new TBlock(&Root, "B" + std::to_string(i));
      block->AddVar(LinkBenchVar('D', "y", 'o'));
      block->AddVar(LinkBenchVar('D', "u", 'i'));
    }
    if (star) {
      auto* c = new TPlainConnection(&Root);
      LinkBenchEnd(c, "B0", "y", false);
      for (int32_t i = 1; i < blocks; ++i) LinkBenchEnd(c, "B" + std::to_string(i), "u", true);
      Connections.push_back(c);
    } else {
      for (int32_t i = 0; i + 1 < blocks; ++i) {
        auto* c = new TPlainConnection(&Root);
        LinkBenchEnd(c, "B" + std::to_string(i), "y", false);
        LinkBenchEnd(c, "B" + std::to_string(i + 1), "u", true);
        Connections.push_back(c);
      }
    }
    Items = std::vector<TDataTransferBlock>(Connections.size());
    for (TPlainConnection* c : Connections) Ends += c->PointCount();
  }

  void CompileAll() {
    for (TBlock* child = Root.FirstChild; child; child = child->Next) child->ClearConnList();
    for (size_t i = 0; i < Connections.size(); ++i) {
      Connections[i]->CompileLinks(true);
      Connections[i]->BuildTransfer(Items[i]);
    }
  }
};

void SetLinkBenchCounters(benchmark::State& state, int64_t ends) {
  state.counters["ends"] = static_cast<double>(ends);
  // Seconds per end (shown with an SI prefix: 40n is 40 ns).
  state.counters["per_end"] = benchmark::Counter(
      static_cast<double>(ends),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LinkCompile(benchmark::State& state, bool star) {
  TLinkBenchScheme scheme(static_cast<int32_t>(state.range(0)), star);
  for (auto _ : state) {
    scheme.CompileAll();
    benchmark::ClobberMemory();
  }
  SetLinkBenchCounters(state, scheme.Ends);
}

void BM_LinkCompileBaseline(benchmark::State& state, bool star) {
  TLinkBenchScheme scheme(static_cast<int32_t>(state.range(0)), star);
  std::vector<void*> slots(static_cast<size_t>(scheme.Ends));
  for (auto _ : state) {
    size_t n = 0;
    for (TPlainConnection* c : scheme.Connections)
      for (auto& point : c->Points) slots[n++] = point.get();
    benchmark::DoNotOptimize(slots.data());
    benchmark::ClobberMemory();
  }
  SetLinkBenchCounters(state, scheme.Ends);
}

BENCHMARK_CAPTURE(BM_LinkCompile, chain, false)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LinkCompileBaseline, chain, false)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LinkCompile, star, true)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LinkCompileBaseline, star, true)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
