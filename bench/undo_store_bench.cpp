// One undo step of moving 1,000 selected blocks in subsystems of 10,000 and
// 100,000 blocks: the step's images (both directions) must cost the same
// bytes at both sizes, since they hold only what moved. The baseline writes
// the whole scheme in its binary file form, what an image of every object
// would come near; its bytes grow with the scheme.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_application.h"
#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/plain_connection.h"
#include "editor/undo_block_conn_coords.h"
#include "editor/undo_del_objects.h"
#include "foundation/local_mem_io.h"
#include "scheme/block.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme/macro_block.h"

namespace {

constexpr int32_t kUndoBenchMovedBlocks = 1000;

// Plain blocks on a grid; every tenth of the first 10,000 is selected.
std::unique_ptr<TMacroBlock> UndoBenchSubsystem(int64_t blocks) {
  auto sub = std::make_unique<TMacroBlock>(nullptr, "root", false);
  for (int64_t i = 0; i < blocks; ++i) {
    auto* block = new TBlock(sub.get(), "Block" + std::to_string(i + 1));
    block->X = static_cast<int32_t>(i % 1000) * 50;
    block->Y = static_cast<int32_t>(i / 1000) * 50;
    if (i % 10 == 0 && i / 10 < kUndoBenchMovedBlocks) block->SetSelected(1);
  }
  return sub;
}

// The scheme's binary file form, children and all.
int64_t UndoBenchBinarySize(TMacroBlock& sub) {
  TLocalMemIO out;
  out.CreateAdaptive(1 << 20, 1 << 20, 0);
  if (!WriteSchemeBin(&out, &sub, nullptr, false)) return -1;
  return out.GetPosition();
}

void BM_UndoStepOfMovingBlocks(benchmark::State& state) {
  EnsureBenchApplication();
  std::unique_ptr<TMacroBlock> sub = UndoBenchSubsystem(state.range(0));
  int64_t bytes = 0;
  for (auto _ : state) {
    TUndoChangeBlockConnCoords record(sub.get(), true);
    record.SaveBefore(sub.get());
    for (TBlock* b = sub->FirstChild; b; b = b->Next)
      if (b->Selected == 1) b->X += 1;
    record.SaveAfter(sub.get());
    bytes = record.ImageBytes();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["undo_bytes"] = static_cast<double>(bytes);
  state.counters["scheme_bytes"] = static_cast<double>(UndoBenchBinarySize(*sub));
  state.counters["moved_blocks"] = kUndoBenchMovedBlocks;
}
BENCHMARK(BM_UndoStepOfMovingBlocks)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_UndoBaselineWholeSubsystemImage(benchmark::State& state) {
  EnsureBenchApplication();
  std::unique_ptr<TMacroBlock> sub = UndoBenchSubsystem(state.range(0));
  int64_t bytes = 0;
  for (auto _ : state) {
    bytes = UndoBenchBinarySize(*sub);
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["scheme_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_UndoBaselineWholeSubsystemImage)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// Deleting 1,000 selected blocks of 10,000, each joined to the next by a
// connection: the step keeps the deleted blocks and the connections at
// them, not the rest of the scheme (compare scheme_bytes).
void BM_UndoStepOfDeletingBlocks(benchmark::State& state) {
  EnsureBenchApplication();
  std::unique_ptr<TMacroBlock> sub = UndoBenchSubsystem(state.range(0));
  for (TBlock* b = sub->FirstChild; b && b->Next; b = b->Next) {
    auto* c = new TPlainConnection(sub.get());
    c->AddPoint(std::make_unique<TConnBlockPoint>(b->X, b->Y, b->NameUtf8(), "y"));
    c->AddPoint(std::make_unique<TConnBlockPoint>(b->Next->X, b->Next->Y, b->Next->NameUtf8(), "u"));
    c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  }
  int64_t bytes = 0;
  for (auto _ : state) {
    TUndoDelObjects record(sub.get(), nullptr, nullptr);
    bytes = record.ImageBytes();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["undo_bytes"] = static_cast<double>(bytes);
  state.counters["scheme_bytes"] = static_cast<double>(UndoBenchBinarySize(*sub));
  state.counters["deleted_blocks"] = kUndoBenchMovedBlocks;
}
BENCHMARK(BM_UndoStepOfDeletingBlocks)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
