// Editing steps over the whole chain (or a few of its blocks) through the
// main window, offscreen, each timed from the command until the scheme
// window's next finished paint (a copy and a close until they return):
// select all and copy, closing the scheme, a paste of the copied
// selection, its undo,
// select all and delete, its undo, deleting half the blocks and its
// undo, dragging the selection with the mouse
// and its undo; the redo of each step that has an undo here. The chain of 1,000, 10,000 and (registered apart, slower)
// 100,000 blocks (the commands over the whole chain at 40,000 too); the baseline is BM_SchemeOpenFromMainWindow of the same
// run, opening the same file. Every step should cost what changed, at most
// a pass over the scheme, never a pass per block. Wall time.

#include "chain_scheme_file.h"
#include "edit_step_scheme.h"
#include "scheme/connection.h"

#ifdef ZPX_CHAIN_MODELS_DIR

namespace {

// A paste of the copied blocks (`copied` of them) into the chain of N.
void PasteCopied(benchmark::State& state, int32_t copied, TTimedPart timed) {
  TEditStepScheme scheme(state);
  if (!scheme.Ready()) return;
  const int32_t n = int32_t(state.range(0));
  if (copied == n)
    scheme.SelectAll();
  else
    scheme.SelectFirst(copied);
  scheme.Copy();
  TimeEditPart(
      state, scheme, timed, [] {}, [&] { scheme.Paste(); },
      [&] { return ExpectBlockCount(state, scheme.Root(), n + copied); },
      [&] { return ExpectBlockCount(state, scheme.Root(), n); });
  EditStepCounters(state, copied);
}

// Select all and delete.
void DeleteAll(benchmark::State& state, TTimedPart timed) {
  TEditStepScheme scheme(state);
  if (!scheme.Ready()) return;
  const int32_t n = int32_t(state.range(0));
  TimeEditPart(
      state, scheme, timed, [] {},
      [&] {
        scheme.SelectAll();
        scheme.Delete();
      },
      [&] { return ExpectBlockCount(state, scheme.Root(), 0); },
      [&] { return ExpectBlockCount(state, scheme.Root(), n); });
  EditStepCounters(state, n);
}

// The first half of the chain's blocks selected (not their connections)
// and deleted: the connections of the other half lose their ends there.
void DeleteHalf(benchmark::State& state, TTimedPart timed) {
  TEditStepScheme scheme(state);
  if (!scheme.Ready()) return;
  const int32_t n = int32_t(state.range(0));
  TimeEditPart(
      state, scheme, timed, [&] { scheme.SelectFirst(n / 2); }, [&] { scheme.Delete(); },
      [&] { return ExpectBlockCount(state, scheme.Root(), n - n / 2); },
      [&] { return ExpectBlockCount(state, scheme.Root(), n); });
  EditStepCounters(state, n / 2);
}

// The whole chain selected and dragged by its second block 15 pixels down,
// the step timed from the release.
void MoveSelection(benchmark::State& state, TTimedPart timed) {
  TEditStepScheme scheme(state);
  if (!scheme.Ready()) return;
  const int32_t n = int32_t(state.range(0));
  const TBlock* moved = scheme.Root()->FirstChild->Next;
  scheme.SelectAll();
  int32_t before = 0;
  TimeEditPart(
      state, scheme, timed,
      [&] {
        before = moved->Y;
        scheme.DragBlock(moved, 15);
      },
      [&] { scheme.Release(); },
      [&] {
        if (moved->Y == before + 15) return true;
        state.SkipWithError("the selection did not move");
        return false;
      },
      [&] {
        if (moved->Y == before) return true;
        state.SkipWithError("the undo did not move the selection back");
        return false;
      });
  EditStepCounters(state, n);
}

// Select all and copy, timed until the copy returns and the events it
// left are handled (a copy does not paint).
void BM_SchemeWindowCopyAll(benchmark::State& state) {
  TEditStepScheme scheme(state);
  if (!scheme.Ready()) return;
  scheme.SelectAll();
  for (auto _ : state) {
    scheme.Copy();
    QApplication::processEvents();
  }
  EditStepCounters(state, int32_t(state.range(0)));
}

// The chain's scheme closed through the main window (a new empty scheme
// in its place), timed until the close returns and its events are
// handled; opened again untimed.
void BM_SchemeWindowClose(benchmark::State& state) {
  TEditStepScheme scheme(state);
  if (!scheme.Ready()) return;
  const QString& path = ChainSchemeFile(int32_t(state.range(0)), false);
  TSchemePaintCounter paints;
  for (auto _ : state) {
    scheme.Form().FileCommands().NewScheme(false, 0);
    QApplication::processEvents();
    state.PauseTiming();
    paints.Paints = 0;
    if (scheme.Form().State().SchemeRoot && scheme.Form().State().SchemeRoot->BlockCount() != 0) {
      state.SkipWithError("the scheme stayed open");
      break;
    }
    if (!scheme.Form().FileCommands().OpenSchemeFile(path) || !paints.WaitForPaint()) {
      state.SkipWithError("the scheme did not open again");
      break;
    }
    state.ResumeTiming();
  }
  EditStepCounters(state, int32_t(state.range(0)));
}

// A paste of the whole chain copied (N more blocks); undone untimed.
void BM_SchemeWindowPasteChain(benchmark::State& state) {
  PasteCopied(state, int32_t(state.range(0)), TTimedPart::Step);
}

// The undo of that paste.
void BM_SchemeWindowUndoPasteChain(benchmark::State& state) {
  PasteCopied(state, int32_t(state.range(0)), TTimedPart::Undo);
}

// The redo of that paste, once undone.
void BM_SchemeWindowRedoPasteChain(benchmark::State& state) {
  PasteCopied(state, int32_t(state.range(0)), TTimedPart::Redo);
}

// Ten blocks of the chain copied and pasted into it: the cost should stay
// near that of the same paste into a small scheme.
void BM_SchemeWindowPasteFewBlocks(benchmark::State& state) { PasteCopied(state, 10, TTimedPart::Step); }

// Select all and delete; undone untimed.
void BM_SchemeWindowDeleteAll(benchmark::State& state) { DeleteAll(state, TTimedPart::Step); }

// The undo of that deletion.
void BM_SchemeWindowUndoDeleteAll(benchmark::State& state) { DeleteAll(state, TTimedPart::Undo); }

// Deleting half the blocks; undone untimed.
void BM_SchemeWindowDeleteHalf(benchmark::State& state) { DeleteHalf(state, TTimedPart::Step); }

// The undo of that deletion.
void BM_SchemeWindowUndoDeleteHalf(benchmark::State& state) { DeleteHalf(state, TTimedPart::Undo); }

// Moving the whole selection; undone untimed.
void BM_SchemeWindowMoveSelection(benchmark::State& state) { MoveSelection(state, TTimedPart::Step); }

// The undo of that move.
void BM_SchemeWindowUndoMoveSelection(benchmark::State& state) { MoveSelection(state, TTimedPart::Undo); }

// The redo of each of the steps above, once undone.
void BM_SchemeWindowRedoDeleteAll(benchmark::State& state) { DeleteAll(state, TTimedPart::Redo); }
void BM_SchemeWindowRedoDeleteHalf(benchmark::State& state) { DeleteHalf(state, TTimedPart::Redo); }
void BM_SchemeWindowRedoMoveSelection(benchmark::State& state) { MoveSelection(state, TTimedPart::Redo); }

}  // namespace

ZPX_CHAIN_WHOLE_SCHEME_BENCH(BM_SchemeWindowCopyAll);
ZPX_CHAIN_WHOLE_SCHEME_BENCH(BM_SchemeWindowClose);
ZPX_CHAIN_WHOLE_SCHEME_BENCH(BM_SchemeWindowPasteChain);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowUndoPasteChain);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowRedoPasteChain);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowPasteFewBlocks);
ZPX_CHAIN_WHOLE_SCHEME_BENCH(BM_SchemeWindowDeleteAll);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowUndoDeleteAll);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowDeleteHalf);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowUndoDeleteHalf);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowMoveSelection);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowUndoMoveSelection);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowRedoDeleteAll);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowRedoDeleteHalf);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowRedoMoveSelection);

#endif
