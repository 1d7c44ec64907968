// Dragging selected blocks in a scheme window over a subsystem of 10,000
// blocks: one mouse-move step (erasing the previous inverted preview and
// drawing the next) with 1,000 blocks selected, next to the same step with
// 100 selected, by the plain method and by the point method (Alt held at
// the press). The preview draws only what the visible area shows, so the
// step should stay far below a frame (16 ms) either way.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>
#include <memory>
#include <string>

#include "bench_application.h"
#include "editor/ui/sys_win_form.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"

namespace {

constexpr int32_t kEditBenchBlocks = 10000;
constexpr int32_t kEditBenchPitch = 60;

TMacroBlock* SchemeEditBenchField() {
  static std::unique_ptr<TMacroBlock> root;
  if (root) return root.get();
  EnsureBenchApplication();
  root = std::make_unique<TMacroBlock>(nullptr, "root", false);
  root->NoticesEnabled = false;
  const int32_t columns = static_cast<int32_t>(std::ceil(std::sqrt(double(kEditBenchBlocks))));
  root->FieldWidth = columns * kEditBenchPitch + 100;
  root->FieldHeight = columns * kEditBenchPitch + 100;
  root->FieldColor = 0xFFFFFF;
  root->GridX = root->GridY = 10;
  root->Zoom = 1.0;
  root->EditorFlags = efBlockNames;
  for (int32_t i = 0; i < kEditBenchBlocks; ++i) {
    auto* b = new TBlock(root.get(), "B" + std::to_string(i));
    b->X = 20 + (i % columns) * kEditBenchPitch;
    b->Y = 20 + (i / columns) * kEditBenchPitch;
    b->PlaceNameLabel();
  }
  return root.get();
}

void BM_SchemeEditDragStep(benchmark::State& state) {
  TMacroBlock* root = SchemeEditBenchField();
  const int32_t selected = int32_t(state.range(0));
  const bool pointMethod = state.range(1) != 0;
  root->DeselectAll();
  int32_t n = 0;
  for (TBlock* b = root->FirstChild; b && n < selected; b = b->Next, ++n) b->SetSelected(1);
  bool ok = false;
  auto form = std::make_unique<TSysWinForm>(nullptr, ok, root);
  form->resize(1600, 1000);
  form->show();
  QApplication::processEvents();
  form->Refresh(true);
  TBlock* first = root->FirstChild;
  const int32_t x0 = first->X + 10, y0 = first->Y + 10;
  // The press on a selected block starts the move (mouse mode 3); Alt
  // (shift bit 2) inverts the default plain method.
  form->MouseDownCore(0, pointMethod ? 2 : 0, x0, y0);
  int32_t step = 0;
  for (auto _ : state) {
    ++step;
    form->PaintBox1MouseMove(8, x0 + 20 + (step & 1) * 10, y0 + 20);
  }
  form->PaintBox1MouseUp(0, 0, x0, y0);  // back at the press point: nothing moves
  state.counters["selected"] = double(selected);
  state.counters["point_method"] = pointMethod ? 1.0 : 0.0;
  form.reset();
  root->DeselectAll();
}
BENCHMARK(BM_SchemeEditDragStep)
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
