#pragma once
// The chain open in the main window's scheme window for the benchmarks that
// time an editing step or a command through the windows, each until the
// scheme window's next finished paint where it paints.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QString>

#include <functional>
#include <memory>

#include "bench_application.h"
#include "chain_scheme_file.h"
#include "editing_options.h"
#include "scheme_paint_counter.h"
#include "timed_profile.h"
#include "editor/sys_undo_holder.h"
#include "editor/ui/sys_win_form.h"
#include "interface_texts/message_boxes.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "shell/ui/main_form.h"
#include "tests/common/sys_win_form_peer.h"

// Boxes a step may show (a workspace enlarged for the pasted objects) are
// answered at once; they are no part of the step.
inline int AnswerEditStepBox(const QString&, const QString&, int) { return 1; }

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
    if (form_->FileCommands().OpenSchemeFile(path) && paints_.WaitForPaint() &&
        form_->State().SchemeRoot)
      window_ = form_->State().SchemeRoot->Window;
    if (!window_ || !SysUndoHolder().Enabled()) {
      state.SkipWithError("the scheme window did not open for editing");
      window_ = nullptr;
      return;
    }
    window_->activateWindow();
    QApplication::processEvents();
  }
  ~TEditStepScheme() {
    if (form_) form_->FileCommands().NewScheme(false, 0);
    QApplication::processEvents();
    form_.reset();
    SetMessageBoxPresenter(nullptr);
  }
  TEditStepScheme(const TEditStepScheme&) = delete;
  TEditStepScheme& operator=(const TEditStepScheme&) = delete;

  bool Ready() const { return window_ != nullptr; }
  TMacroBlock* Root() const { return form_->State().SchemeRoot; }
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
    window_->DropTool().PasteRepeats().Count = 0;
    window_->M_Paste1Click();
  }
  void Delete() { window_->M_DelClick(); }
  void Undo() { form_->M_Undo1Click(); }
  void Redo() { form_->M_Redo1Click(); }

  // The first `count` blocks alone selected (no connection).
  void SelectFirst(int32_t count) {
    Root()->DeselectAll();
    int32_t n = 0;
    for (TBlock* b = Root()->FirstChild; b && n < count; b = b->Next, ++n) b->SetSelected(1);
  }

  // A press inside the block and a few moves by `dy` pixels down, the
  // window at 100 %; Release lets go there.
  void DragBlock(const TBlock* block, int32_t dy) {
    QWidget* box = window_->Widgets().ScrollBox1->viewport();
    const QPoint grab(block->X + kChainGrabX - window_->View().ScrollX,
                      block->Y + kChainGrabY - window_->View().ScrollY);
    Mouse(box, QEvent::MouseButtonPress, grab, Qt::LeftButton);
    for (int32_t i = 1; i <= 5; ++i)
      Mouse(box, QEvent::MouseMove, grab + QPoint(0, dy * i / 5), Qt::LeftButton);
    QApplication::processEvents();
    release_ = [box, at = grab + QPoint(0, dy)] {
      Mouse(box, QEvent::MouseButtonRelease, at, Qt::NoButton);
    };
  }
  void Release() { release_(); }
  // A left click (press and release) at `at`, window pixels.
  void Click(QPoint at, Qt::KeyboardModifiers modifiers) {
    QWidget* box = window_->Widgets().ScrollBox1->viewport();
    Mouse(box, QEvent::MouseButtonPress, at, Qt::LeftButton, modifiers);
    Mouse(box, QEvent::MouseButtonRelease, at, Qt::NoButton, modifiers);
  }
  // The mouse moved over the window's corner, no button held: a passing
  // mode the last command left (after a dialog) ends, as the user's next
  // move ends it.
  void Hover() {
    Mouse(window_->Widgets().ScrollBox1->viewport(), QEvent::MouseMove, QPoint(2, 2), Qt::NoButton);
  }

 private:
  static void Mouse(QWidget* box, QEvent::Type type, QPoint at, Qt::MouseButtons held,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, at, box->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      modifiers);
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

inline void EditStepCounters(benchmark::State& state, int32_t changed) {
  state.counters["blocks"] = double(state.range(0));
  state.counters["changed_blocks"] = double(changed);
}

inline bool ExpectBlockCount(benchmark::State& state, TMacroBlock* root, int32_t count) {
  if (root->BlockCount() == count) return true;
  state.SkipWithError("the step did not give the expected blocks");
  return false;
}

// Which part of an editing step an iteration times.
enum class TTimedPart { Step, Undo, Redo };

// One editing step and its undo an iteration, each until the window's
// next finished paint; timed is the step, its undo, or the redo of the
// undone step (undone again untimed). `prepare` runs untimed before the
// step, `afterStep` and `afterUndo` check what each left (false ends the
// run); `afterStep` checks what a redo left too.
template <class Prepare, class AfterStep, class AfterUndo>
void TimeEditPart(benchmark::State& state, TEditStepScheme& scheme, TTimedPart timed,
                  Prepare prepare, const std::function<void()>& step, AfterStep afterStep,
                  AfterUndo afterUndo) {
  const auto undo = [&] { scheme.Undo(); };
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    if (timed == TTimedPart::Step) state.ResumeTiming();
    if (timed == TTimedPart::Step) ProfileTimed(true);
    const bool stepped = scheme.UntilPainted(step);
    if (timed == TTimedPart::Step) ProfileTimed(false);
    // A skipped case stops at once: its timer may no longer be paused.
    if (!stepped) break;
    if (timed == TTimedPart::Step) state.PauseTiming();
    if (!afterStep()) break;
    if (timed == TTimedPart::Undo) state.ResumeTiming();
    if (timed == TTimedPart::Undo) ProfileTimed(true);
    const bool undone = scheme.UntilPainted(undo);
    if (timed == TTimedPart::Undo) ProfileTimed(false);
    if (!undone) break;
    if (timed == TTimedPart::Undo) state.PauseTiming();
    if (!afterUndo()) break;
    if (timed == TTimedPart::Redo) {
      state.ResumeTiming();
      ProfileTimed(true);
      const bool painted = scheme.UntilPainted([&] { scheme.Redo(); });
      ProfileTimed(false);
      if (!painted) break;
      state.PauseTiming();
      if (!afterStep() || !scheme.UntilPainted(undo) || !afterUndo()) break;
    }
    state.ResumeTiming();
  }
}

