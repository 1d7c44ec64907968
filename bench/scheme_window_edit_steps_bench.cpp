// Editing steps over the whole chain (or a few of its blocks) through the
// main window, offscreen, each timed from the command until the scheme
// window's next finished paint: a paste of the copied selection, its undo,
// select all and delete, its undo, dragging the selection with the mouse
// and its undo. The chain of 1,000, 10,000 and (registered apart, slower)
// 100,000 blocks; the baseline is BM_SchemeOpenFromMainWindow of the same
// run, opening the same file. Every step should cost what changed, at most
// a pass over the scheme, never a pass per block. Wall time.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QString>

#include <functional>

#include "bench_application.h"
#include "chain_scheme_file.h"
#include "editing_options.h"
#include "scheme_paint_counter.h"
#include "editor/sys_undo_holder.h"
#include "editor/ui/sys_win_form.h"
#include "interface_texts/message_boxes.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "shell/ui/main_form.h"

#ifdef ZPX_CHAIN_MODELS_DIR

namespace {

// Boxes a step may show (a workspace enlarged for the pasted objects) are
// answered at once; they are no part of the step.
int AnswerEditStepBox(const QString&, const QString&, int) { return 1; }

// The chain open in the main window's scheme window, the window active.
class TEditStepScheme {
 public:
  explicit TEditStepScheme(benchmark::State& state) : state_(state) {
    const QString& path = ChainSchemeFile(int32_t(state.range(0)), false);
    if (path.isEmpty()) {
      state.SkipWithError("no scheme file");
      return;
    }
    ChainSchemeSetUp();
    HoldChainLibrary(true);
    form_ = std::make_unique<TMainForm>();
    SetMessageBoxPresenter(&AnswerEditStepBox);
    if (form_->OpenSchemeFile(path) && paints_.WaitForPaint() && form_->SchemeRoot)
      window_ = form_->SchemeRoot->Window;
    if (!window_ || !SysUndoHolder().Enabled()) {
      state.SkipWithError("the scheme window did not open for editing");
      window_ = nullptr;
      return;
    }
    window_->activateWindow();
    QApplication::processEvents();
  }
  ~TEditStepScheme() {
    if (form_) form_->NewScheme(false, 0);
    QApplication::processEvents();
    form_.reset();
    SetMessageBoxPresenter(nullptr);
  }
  TEditStepScheme(const TEditStepScheme&) = delete;
  TEditStepScheme& operator=(const TEditStepScheme&) = delete;

  bool Ready() const { return window_ != nullptr; }
  TMacroBlock* Root() const { return form_->SchemeRoot; }
  TSysWinForm* Window() const { return window_; }
  TMainForm& Form() { return *form_; }

  // Runs the step and waits for the window's paint; false (the case
  // skipped) when none came.
  bool UntilPainted(const std::function<void()>& step) {
    paints_.Paints = 0;
    step();
    if (paints_.WaitForPaint()) return true;
    state_.SkipWithError("the scheme window did not paint");
    return false;
  }

  void SelectAll() { window_->M_SelectAll1Click(); }
  void Copy() { window_->M_Copy1Click(); }
  // Every paste lands one grid step from the copy, as the first one does
  // (the repeats of a paste in place go a step further each).
  void Paste() {
    window_->PasteRepeatCount = 0;
    window_->M_Paste1Click();
  }
  void Delete() { window_->M_DelClick(); }
  void Undo() { form_->M_Undo1Click(); }

  // The first `count` blocks alone selected (no connection).
  void SelectFirst(int32_t count) {
    Root()->DeselectAll();
    int32_t n = 0;
    for (TBlock* b = Root()->FirstChild; b && n < count; b = b->Next, ++n) b->Selected = 1;
  }

  // A press inside the block and a few moves by `dy` pixels down, the
  // window at 100 %; Release lets go there.
  void DragBlock(const TBlock* block, int32_t dy) {
    QWidget* box = window_->ScrollBox1->viewport();
    const QPoint grab(block->X + 10 - window_->View().ScrollX,
                      block->Y + 10 - window_->View().ScrollY);
    Mouse(box, QEvent::MouseButtonPress, grab, Qt::LeftButton);
    for (int32_t i = 1; i <= 5; ++i)
      Mouse(box, QEvent::MouseMove, grab + QPoint(0, dy * i / 5), Qt::LeftButton);
    QApplication::processEvents();
    release_ = [box, at = grab + QPoint(0, dy)] {
      Mouse(box, QEvent::MouseButtonRelease, at, Qt::NoButton);
    };
  }
  void Release() { release_(); }

 private:
  static void Mouse(QWidget* box, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent event(type, at, box->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(box, &event);
  }

  benchmark::State& state_;
  // The application before the paint counter.
  const bool application_ = (EnsureBenchApplication(), true);
  const TEditingOptions options_;
  TSchemePaintCounter paints_;
  std::unique_ptr<TMainForm> form_;
  TSysWinForm* window_ = nullptr;
  std::function<void()> release_;
};

void EditStepCounters(benchmark::State& state, int32_t changed) {
  state.counters["blocks"] = double(state.range(0));
  state.counters["changed_blocks"] = double(changed);
}

bool ExpectBlockCount(benchmark::State& state, TMacroBlock* root, int32_t count) {
  if (root->BlockCount() == count) return true;
  state.SkipWithError("the step did not give the expected blocks");
  return false;
}

// One editing step and its undo an iteration, each until the window's
// next finished paint; only the step is timed, or only the undo with
// `timeUndo`. `prepare` runs untimed before the step, `afterStep` and
// `afterUndo` check what each left (false ends the run).
template <class Prepare, class AfterStep, class AfterUndo>
void TimeStepOrItsUndo(benchmark::State& state, TEditStepScheme& scheme, bool timeUndo,
                       Prepare prepare, const std::function<void()>& step, AfterStep afterStep,
                       AfterUndo afterUndo) {
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    if (!timeUndo) state.ResumeTiming();
    const bool stepped = scheme.UntilPainted(step);
    if (!timeUndo) state.PauseTiming();
    if (!stepped || !afterStep()) break;
    if (timeUndo) state.ResumeTiming();
    const bool undone = scheme.UntilPainted([&] { scheme.Undo(); });
    if (timeUndo) state.PauseTiming();
    if (!undone || !afterUndo()) break;
    state.ResumeTiming();
  }
}

// A paste of the copied blocks (`copied` of them) into the chain of N.
void PasteCopied(benchmark::State& state, int32_t copied, bool timeUndo) {
  TEditStepScheme scheme(state);
  if (!scheme.Ready()) return;
  const int32_t n = int32_t(state.range(0));
  if (copied == n)
    scheme.SelectAll();
  else
    scheme.SelectFirst(copied);
  scheme.Copy();
  TimeStepOrItsUndo(
      state, scheme, timeUndo, [] {}, [&] { scheme.Paste(); },
      [&] { return ExpectBlockCount(state, scheme.Root(), n + copied); },
      [&] { return ExpectBlockCount(state, scheme.Root(), n); });
  EditStepCounters(state, copied);
}

// Select all and delete.
void DeleteAll(benchmark::State& state, bool timeUndo) {
  TEditStepScheme scheme(state);
  if (!scheme.Ready()) return;
  const int32_t n = int32_t(state.range(0));
  TimeStepOrItsUndo(
      state, scheme, timeUndo, [] {},
      [&] {
        scheme.SelectAll();
        scheme.Delete();
      },
      [&] { return ExpectBlockCount(state, scheme.Root(), 0); },
      [&] { return ExpectBlockCount(state, scheme.Root(), n); });
  EditStepCounters(state, n);
}

// The whole chain selected and dragged by its second block 15 pixels down,
// the step timed from the release.
void MoveSelection(benchmark::State& state, bool timeUndo) {
  TEditStepScheme scheme(state);
  if (!scheme.Ready()) return;
  const int32_t n = int32_t(state.range(0));
  const TBlock* moved = scheme.Root()->FirstChild->Next;
  scheme.SelectAll();
  int32_t before = 0;
  TimeStepOrItsUndo(
      state, scheme, timeUndo,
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

// A paste of the whole chain copied (N more blocks); undone untimed.
void BM_SchemeWindowPasteChain(benchmark::State& state) {
  PasteCopied(state, int32_t(state.range(0)), false);
}

// The undo of that paste.
void BM_SchemeWindowUndoPasteChain(benchmark::State& state) {
  PasteCopied(state, int32_t(state.range(0)), true);
}

// Ten blocks of the chain copied and pasted into it: the cost should stay
// near that of the same paste into a small scheme.
void BM_SchemeWindowPasteFewBlocks(benchmark::State& state) { PasteCopied(state, 10, false); }

// Select all and delete; undone untimed.
void BM_SchemeWindowDeleteAll(benchmark::State& state) { DeleteAll(state, false); }

// The undo of that deletion.
void BM_SchemeWindowUndoDeleteAll(benchmark::State& state) { DeleteAll(state, true); }

// Moving the whole selection; undone untimed.
void BM_SchemeWindowMoveSelection(benchmark::State& state) { MoveSelection(state, false); }

// The undo of that move.
void BM_SchemeWindowUndoMoveSelection(benchmark::State& state) { MoveSelection(state, true); }

}  // namespace

#define ZPX_EDIT_STEP_BENCH(name)                                                         \
  BENCHMARK(name)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime(); \
  BENCHMARK(name)->Name(#name "Large")->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime()

ZPX_EDIT_STEP_BENCH(BM_SchemeWindowPasteChain);
ZPX_EDIT_STEP_BENCH(BM_SchemeWindowUndoPasteChain);
ZPX_EDIT_STEP_BENCH(BM_SchemeWindowPasteFewBlocks);
ZPX_EDIT_STEP_BENCH(BM_SchemeWindowDeleteAll);
ZPX_EDIT_STEP_BENCH(BM_SchemeWindowUndoDeleteAll);
ZPX_EDIT_STEP_BENCH(BM_SchemeWindowMoveSelection);
ZPX_EDIT_STEP_BENCH(BM_SchemeWindowUndoMoveSelection);

#endif
