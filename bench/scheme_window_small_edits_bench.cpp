// Small edits of the chain through the main window, offscreen, each timed
// from the command until the scheme window's next finished paint, and each
// with its undo and its redo timed the same way: ten blocks pasted, one block dragged
// with the mouse, one parameter set in the block's dialog, one block
// deleted. The chain of 1,000, 10,000 and (registered apart, slower)
// 100,000 blocks: an edit should cost what it changes, so that at 100,000
// blocks it takes at most a few times what it takes at 1,000; the baseline
// is the same edit at 1,000 blocks in the same run. Wall time.

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <string>

#include "chain_scheme_file.h"
#include "edit_step_scheme.h"
#include "execution/dll_block_props.h"
#include "execution/ui/dll_block_prop_form.h"
#include "scheme/connection.h"

#ifdef ZPX_CHAIN_MODELS_DIR

namespace {

// Ten blocks of the chain copied and pasted into it, or the undo of that.
void PasteTen(benchmark::State& state, TTimedPart timed) {
  TEditStepScheme scheme(state);
  if (!scheme.Ready()) return;
  const int32_t n = int32_t(state.range(0));
  scheme.SelectFirst(10);
  scheme.Copy();
  TimeEditPart(
      state, scheme, timed, [] {}, [&] { scheme.Paste(); },
      [&] { return ExpectBlockCount(state, scheme.Root(), n + 10); },
      [&] { return ExpectBlockCount(state, scheme.Root(), n); });
  EditStepCounters(state, 10);
}

// The chain's second block (nothing selected) dragged 15 pixels down and
// let go, the step timed from the release; or the undo of that move.
void MoveOne(benchmark::State& state, TTimedPart timed) {
  TEditStepScheme scheme(state);
  if (!scheme.Ready()) return;
  const TBlock* moved = scheme.Root()->FirstChild->Next;
  int32_t before = 0;
  TimeEditPart(
      state, scheme, timed,
      [&] {
        scheme.Root()->DeselectAll();
        before = moved->Y;
        scheme.DragBlock(moved, 15);
      },
      [&] { scheme.Release(); },
      [&] {
        if (moved->Y == before + 15) return true;
        state.SkipWithError("the block did not move");
        return false;
      },
      [&] {
        if (moved->Y == before) return true;
        state.SkipWithError("the undo did not move the block back");
        return false;
      });
  EditStepCounters(state, 1);
}

// The chain's third block: in view at the window's top left (a window
// does not paint for a change out of view), a connection on either side.
TBlock* ThirdBlock(TMacroBlock* root) {
  TBlock* b = root->FirstChild;
  for (int32_t i = 0; b && i < 2; ++i) b = b->Next;
  return b;
}

// The gain `k` of the third block, selected alone, set to 2 in the block's
// dialog (the properties command) and confirmed with OK; or the undo of
// that.
void SetParameter(benchmark::State& state, TTimedPart timed) {
  TEditStepScheme scheme(state);
  if (!scheme.Ready()) return;
  TBlock* block = ThirdBlock(scheme.Root());
  const std::string before = block->GetVarValueTextByPath("k");
  bool answered = false;
  QTimer answer;
  answer.setInterval(0);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* form = dynamic_cast<TDllBlockPropForm*>(QApplication::activeModalWidget());
    if (!form || answered) return;
    answered = true;
    form->Props().Vars.ValueEdits.Set("k", "2");
    // The lasting way: the typed value becomes the default as well.
    form->Props().ValuesAsDefaultsClick();
    form->Button2->click();
  });
  answer.start();
  TimeEditPart(
      state, scheme, timed,
      [&] {
        scheme.Hover();
        scheme.Root()->DeselectAll();
        block->SetSelected(1);
        answered = false;
      },
      [&] {
        scheme.Window()->M_PropertiesClick();
        // On a screen the closed dialog uncovers the window, which paints.
        scheme.Window()->Widgets().ScrollBox1->viewport()->update();
      },
      [&] {
        // A redo loads the block's image again too.
        block = ThirdBlock(scheme.Root());
        if (answered && block && block->GetVarValueTextByPath("k") != before) return true;
        state.SkipWithError("the dialog did not set the parameter");
        return false;
      },
      [&] {
        // The undo loads the block's image again: the pointer may change.
        block = ThirdBlock(scheme.Root());
        if (block && block->GetVarValueTextByPath("k") == before) return true;
        state.SkipWithError("the undo did not bring the parameter back");
        return false;
      });
  EditStepCounters(state, 1);
}

// The third block alone selected and deleted (its two connections lose
// an end each); or the undo of that.
void DeleteOne(benchmark::State& state, TTimedPart timed) {
  TEditStepScheme scheme(state);
  if (!scheme.Ready()) return;
  const int32_t n = int32_t(state.range(0));
  TimeEditPart(
      state, scheme, timed,
      [&] {
        scheme.Root()->DeselectAll();
        ThirdBlock(scheme.Root())->SetSelected(1);
      },
      [&] { scheme.Delete(); }, [&] { return ExpectBlockCount(state, scheme.Root(), n - 1); },
      [&] { return ExpectBlockCount(state, scheme.Root(), n); });
  EditStepCounters(state, 1);
}

// The chain's connections counted (unmeasured checks).
int32_t ConnectionCount(TMacroBlock* root) {
  int32_t n = 0;
  for (TConnection* c = root->FirstConn; c; c = c->Next) ++n;
  return n;
}

// One connection drawn with the mouse from the output `Ready` of the
// chain's second block to the input `Start` of its third (the variables
// its menu offers): Ctrl and a click on the second block, `Ready` chosen in
// the variable menu, a click on the third block, `Start` chosen; or the
// undo of that.
void DrawConnection(benchmark::State& state, TTimedPart timed) {
  TEditStepScheme scheme(state);
  if (!scheme.Ready()) return;
  TSysWinForm* window = scheme.Window();
  TBlock* from = scheme.Root()->FirstChild->Next;
  TBlock* to = ThirdBlock(scheme.Root());
  const int32_t before = ConnectionCount(scheme.Root());
  const auto screen = [window](int32_t x, int32_t y) {
    return QPoint(x - window->View().ScrollX, y - window->View().ScrollY);
  };
  const auto choose = [window](const char* caption) {
    for (QAction* item : window->Widgets().VarPopupMenu->actions())
      if (item->text() == QLatin1String(caption)) {
        window->Widgets().VarPopupMenu->hide();
        item->trigger();
        return true;
      }
    return false;
  };
  bool chosen = false;
  TimeEditPart(
      state, scheme, timed, [&] { scheme.Root()->DeselectAll(); },
      [&] {
        // Where no connection ends, as a drag grabs a chain block.
        scheme.Click(screen(from->X + kChainGrabX, from->Y + kChainGrabY), Qt::ControlModifier);
        chosen = choose("Ready");
        scheme.Click(screen(to->X + kChainGrabX, to->Y + kChainGrabY), Qt::NoModifier);
        chosen = chosen && choose("Start");
      },
      [&] {
        if (chosen && ConnectionCount(scheme.Root()) == before + 1) return true;
        state.SkipWithError("the drawing did not make one connection");
        return false;
      },
      [&] {
        if (ConnectionCount(scheme.Root()) == before) return true;
        state.SkipWithError("the undo did not take the connection away");
        return false;
      });
  EditStepCounters(state, 1);
}

void BM_SchemeWindowDrawConnection(benchmark::State& state) { DrawConnection(state, TTimedPart::Step); }
void BM_SchemeWindowUndoDrawConnection(benchmark::State& state) { DrawConnection(state, TTimedPart::Undo); }
void BM_SchemeWindowUndoPasteFewBlocks(benchmark::State& state) { PasteTen(state, TTimedPart::Undo); }
void BM_SchemeWindowMoveOneBlock(benchmark::State& state) { MoveOne(state, TTimedPart::Step); }
void BM_SchemeWindowUndoMoveOneBlock(benchmark::State& state) { MoveOne(state, TTimedPart::Undo); }
void BM_SchemeWindowSetParameter(benchmark::State& state) { SetParameter(state, TTimedPart::Step); }
void BM_SchemeWindowUndoSetParameter(benchmark::State& state) { SetParameter(state, TTimedPart::Undo); }
void BM_SchemeWindowDeleteOneBlock(benchmark::State& state) { DeleteOne(state, TTimedPart::Step); }
void BM_SchemeWindowUndoDeleteOneBlock(benchmark::State& state) { DeleteOne(state, TTimedPart::Undo); }
// The redo of each edit, once undone.
void BM_SchemeWindowRedoPasteFewBlocks(benchmark::State& state) { PasteTen(state, TTimedPart::Redo); }
void BM_SchemeWindowRedoMoveOneBlock(benchmark::State& state) { MoveOne(state, TTimedPart::Redo); }
void BM_SchemeWindowRedoSetParameter(benchmark::State& state) { SetParameter(state, TTimedPart::Redo); }
void BM_SchemeWindowRedoDrawConnection(benchmark::State& state) { DrawConnection(state, TTimedPart::Redo); }
void BM_SchemeWindowRedoDeleteOneBlock(benchmark::State& state) { DeleteOne(state, TTimedPart::Redo); }

}  // namespace

ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowUndoPasteFewBlocks);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowMoveOneBlock);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowUndoMoveOneBlock);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowSetParameter);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowUndoSetParameter);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowDrawConnection);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowUndoDrawConnection);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowDeleteOneBlock);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowUndoDeleteOneBlock);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowRedoPasteFewBlocks);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowRedoMoveOneBlock);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowRedoSetParameter);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowRedoDrawConnection);
ZPX_CHAIN_SIZES_BENCH(BM_SchemeWindowRedoDeleteOneBlock);

#endif
