// One block of a chain dragged with the mouse in its scheme window and let
// go (offscreen, through the main window as the program runs): the time
// from the button's release until the window's next finished paint, the
// move itself, its undo record, the modified mark and the repaint. The
// chain of 10,000 blocks beside one of 1,000 in the same run: the time
// should follow what changed, not how large the scheme is. Wall time.

#include <benchmark/benchmark.h>

#include "chain_scheme_file.h"
#include "edit_step_scheme.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"

#ifdef ZPX_CHAIN_MODELS_DIR

namespace {

// Arg: the number of blocks in the chain. Each iteration drags the second
// block by 15 pixels, down and up in turn.
void BM_SchemeWindowMoveBlock(benchmark::State& state) {
  TEditStepScheme scheme(state);
  if (!scheme.Ready()) return;
  const TBlock* moved = scheme.Root()->FirstChild->Next;
  for (auto _ : state) {
    state.PauseTiming();
    const int32_t before = moved->Y;
    // Back to its row when it left it; the preview's paints are no part
    // of the release.
    scheme.DragBlock(moved, moved->Y > ChainBlockY(1) ? -15 : 15);
    state.ResumeTiming();
    if (!scheme.UntilPainted([&] { scheme.Release(); })) break;
    state.PauseTiming();
    if (moved->Y == before) {
      state.SkipWithError("the block did not move");
      break;
    }
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_SchemeWindowMoveBlock)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

#endif
