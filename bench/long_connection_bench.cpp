// One connection of many points (a polyline of n free points and n - 1
// lines) in a scheme of its own: the text load next to the binary load of
// the same scheme, 10^5 and 10^6 points. The text reader looks every line's
// two point ids up, so its time per point shows whether that look-up stays
// flat as the connection grows; the binary form names points by index.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "bench_application.h"
#include "connections/conn_line.h"
#include "connections/conn_point.h"
#include "connections/plain_connection.h"
#include "foundation/block_creation.h"
#include "foundation/local_mem_io.h"
#include "scheme/bitmap_pool.h"
#include "scheme/macro_block.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "tests/common/test_block_creation.h"
#include "variables/builtin_var_kinds.h"

namespace {

class TLongConnBenchCreation : public TLinkingBlockCreation {
 public:
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    return kind == bkSubsystem ? new TMacroBlock(nullptr, name, loading) : nullptr;
  }
};

struct TLongConnBytes {
  std::string Text;
  std::string Binary;
};

const TLongConnBytes& LongConnBytes(int32_t points) {
  static std::map<int32_t, TLongConnBytes> made;
  auto it = made.find(points);
  if (it != made.end()) return it->second;
  EnsureBenchApplication();
  RegisterBuiltInVarKinds();
  static TLongConnBenchCreation creation;
  InstallBlockCreationServices(&creation);
  InstallConnectionKinds();
  TMacroBlock root(nullptr, "root", false);
  root.NoticesEnabled = false;
  auto* c = new TPlainConnection(&root);
  c->Points.reserve(size_t(points));
  for (int32_t i = 0; i < points; ++i)
    c->Points.push_back(std::make_unique<TConnInternalPoint>(i % 4000, i / 4000));
  for (int32_t i = 0; i + 1 < points; ++i)
    c->AddSegment(std::make_unique<TConnLine>(i, i + 1), false);
  TLongConnBytes bytes;
  TLocalMemIO text;
  text.CreateAdaptive(1 << 20, 0, 0);
  SaveSchemeText(true, &root, 0, nullptr, QString(), &text, false, false);
  bytes.Text.assign(text.Buffer(), size_t(text.GetPosition()));
  TLocalMemIO binary;
  binary.CreateAdaptive(1 << 20, 0, 0);
  WriteSchemeBin(&binary, &root, nullptr, false);
  bytes.Binary.assign(binary.Buffer(), size_t(binary.GetPosition()));
  return made.emplace(points, std::move(bytes)).first->second;
}

void BM_LongConnectionLoad(benchmark::State& state, bool binary) {
  const TLongConnBytes& all = LongConnBytes(int32_t(state.range(0)));
  std::string copy = binary ? all.Binary : all.Text;
  for (auto _ : state) {
    TLocalMemIO in;
    in.Attach(copy.data(), int32_t(copy.size()));
    TFileLoadParameters params;
    params.ShowMessages = false;
    params.WholeScheme = true;
    std::unique_ptr<TBlock> root(LoadSchemeStream(nullptr, &in, params));
    auto* loaded = static_cast<TMacroBlock*>(root.get());
    if (!loaded || params.Failed || !loaded->FirstConn ||
        loaded->FirstConn->PointCount() != state.range(0))
      state.SkipWithError("load failed");
    state.PauseTiming();
    root.reset();
    state.ResumeTiming();
  }
  state.counters["per_point"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK_CAPTURE(BM_LongConnectionLoad, text, false)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);
BENCHMARK_CAPTURE(BM_LongConnectionLoad, binary, true)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);
