// One block of a chain dragged with the mouse in its scheme window and let
// go (offscreen, through the main window as the program runs): the time
// from the button's release until the window's next finished paint, the
// move itself, its undo record, the modified mark and the repaint. The
// chain of 10,000 blocks beside one of 1,000 in the same run: the time
// should follow what changed, not how large the scheme is. Wall time.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>

#include "bench_application.h"
#include "chain_scheme_file.h"
#include "editing_options.h"
#include "scheme_paint_counter.h"
#include "editor/ui/sys_win_form.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "shell/ui/main_form.h"

#ifdef ZPX_CHAIN_MODELS_DIR

namespace {

void SchemeMoveMouse(QWidget* box, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
  QMouseEvent event(type, at, box->mapToGlobal(at),
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                    Qt::NoModifier);
  QApplication::sendEvent(box, &event);
}

// Arg: the number of blocks in the chain. Each iteration drags the second
// block by 15 pixels, down and up in turn.
void BM_SchemeWindowMoveBlock(benchmark::State& state) {
  const QString& path = ChainSchemeFile(int32_t(state.range(0)), false);
  if (path.isEmpty()) {
    state.SkipWithError("no scheme file");
    return;
  }
  const TEditingOptions options;
  {
    TMainForm form;
    ChainSchemeSetUp();
    HoldChainLibrary(true);
    TSchemePaintCounter paints;
    TSysWinForm* window = nullptr;
    if (form.FileCommands().OpenSchemeFile(path) && paints.WaitForPaint() &&
        form.State().SchemeRoot)
      window = form.State().SchemeRoot->Window;
    if (!window) {
      state.SkipWithError("the scheme window did not open");
    } else {
      QWidget* box = window->Widgets().ScrollBox1->viewport();
      const TBlock* moved = form.State().SchemeRoot->FirstChild->Next;
      for (auto _ : state) {
        state.PauseTiming();
        const int32_t before = moved->Y;
        // Inside the block, in client pixels of the window at 100 %; back
        // to its row when it left it.
        const QPoint grab(moved->X + kChainGrabX - window->View().ScrollX,
                          moved->Y + kChainGrabY - window->View().ScrollY);
        const int32_t step = moved->Y > ChainBlockY(1) ? -15 : 15;
        SchemeMoveMouse(box, QEvent::MouseButtonPress, grab, Qt::LeftButton);
        for (int32_t i = 1; i <= 5; ++i)
          SchemeMoveMouse(box, QEvent::MouseMove, grab + QPoint(0, step * i / 5), Qt::LeftButton);
        // The preview's paints are not part of the release.
        QApplication::processEvents();
        paints.Paints = 0;
        state.ResumeTiming();
        SchemeMoveMouse(box, QEvent::MouseButtonRelease, grab + QPoint(0, step), Qt::NoButton);
        if (!paints.WaitForPaint()) {
          state.SkipWithError("the scheme window did not paint");
          break;
        }
        state.PauseTiming();
        if (moved->Y == before) {
          state.SkipWithError("the block did not move");
          break;
        }
        state.ResumeTiming();
      }
    }
    form.FileCommands().NewScheme(false, 0);
  }
}

}  // namespace

BENCHMARK(BM_SchemeWindowMoveBlock)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

#endif
