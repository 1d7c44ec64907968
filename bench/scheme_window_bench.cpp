// Painting a scheme window into an offscreen picture of 1600 x 1000: the
// view at 100 % over a subsystem of 10,000 blocks and 10,000 connections
// next to the same view over 100,000 of each (the view holds the same
// objects, so the time should not grow with the subsystem), the whole
// 10,000-block subsystem zoomed to fit, and a scroll by 100 pixels that
// moves the picture and draws only the uncovered strip.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "bench_application.h"
#include "connections/conn_line.h"
#include "connections/conn_point.h"
#include "connections/plain_connection.h"
#include "editor/scheme_view.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"

namespace {

constexpr int32_t kViewWidth = 1600;
constexpr int32_t kViewHeight = 1000;
constexpr int32_t kBlockPitch = 60;  // scheme units between block origins

// A square field of blocks, each joined to its right neighbour (the last
// of a row to the block below), names shown, grid on.
TMacroBlock* SchemeWindowBenchField(int32_t blocks) {
  static std::map<int32_t, std::unique_ptr<TMacroBlock>> made;
  auto it = made.find(blocks);
  if (it != made.end()) return it->second.get();
  EnsureBenchApplication();
  auto root = std::make_unique<TMacroBlock>(nullptr, "root", false);
  root->NoticesEnabled = false;
  const int32_t columns = static_cast<int32_t>(std::ceil(std::sqrt(double(blocks))));
  const int32_t rows = (blocks + columns - 1) / columns;
  root->FieldWidth = columns * kBlockPitch + 100;
  root->FieldHeight = rows * kBlockPitch + 100;
  root->FieldColor = 0xFFFFFF;
  root->GridX = root->GridY = 10;
  root->EditorFlags = efBlockNames | efGrid;
  for (int32_t i = 0; i < blocks; ++i) {
    auto* b = new TBlock(root.get(), "B" + std::to_string(i));
    b->X = 20 + (i % columns) * kBlockPitch;
    b->Y = 20 + (i / columns) * kBlockPitch;
    b->PlaceNameLabel();
  }
  for (int32_t i = 0; i < blocks; ++i) {
    const int32_t x = 20 + (i % columns) * kBlockPitch, y = 20 + (i / columns) * kBlockPitch;
    const bool rowEnd = i % columns == columns - 1;
    auto* c = new TPlainConnection(root.get());
    c->Points.push_back(std::make_unique<TConnInternalPoint>(x + 30, y + 15));
    if (rowEnd) {
      c->Points.push_back(std::make_unique<TConnInternalPoint>(x + 45, y + 15));
      c->Points.push_back(std::make_unique<TConnInternalPoint>(x + 45, y + kBlockPitch + 15));
    } else {
      c->Points.push_back(std::make_unique<TConnInternalPoint>(x + kBlockPitch, y + 15));
    }
    for (int32_t p = 0; p + 1 < c->PointCount(); ++p)
      c->AddSegment(std::make_unique<TConnLine>(p, p + 1), false);
  }
  return made.emplace(blocks, std::move(root)).first->second.get();
}

void PrepareSchemeWindowBenchView(TSchemeView& view, TMacroBlock* root, double zoom) {
  root->Zoom = zoom;
  view.System = root;
  view.SetClientSize(kViewWidth, kViewHeight);
  view.ScrollX = 0;
  view.ScrollY = 0;
  view.PaintDirect();  // builds the index once
}

// The centre of the field at 100 %.
void BM_SchemeWindowView100(benchmark::State& state) {
  TMacroBlock* root = SchemeWindowBenchField(int32_t(state.range(0)));
  TSchemeView view;
  PrepareSchemeWindowBenchView(view, root, 1.0);
  view.ScrollX = root->FieldWidth / 2 - kViewWidth / 2;
  view.ScrollY = root->FieldHeight / 2 - kViewHeight / 2;
  for (auto _ : state) {
    view.PaintDirect();
    benchmark::DoNotOptimize(view.Screen.constBits());
  }
}

void BM_SchemeWindowZoomToFit(benchmark::State& state) {
  TMacroBlock* root = SchemeWindowBenchField(int32_t(state.range(0)));
  TSchemeView view;
  const double zoom = std::min(double(kViewWidth) / root->FieldWidth,
                               double(kViewHeight) / root->FieldHeight);
  PrepareSchemeWindowBenchView(view, root, zoom);
  for (auto _ : state) {
    view.PaintDirect();
    benchmark::DoNotOptimize(view.Screen.constBits());
  }
  root->Zoom = 1.0;
}

// Each iteration scrolls 100 pixels to the right or back to the left.
void BM_SchemeWindowScroll100(benchmark::State& state) {
  TMacroBlock* root = SchemeWindowBenchField(int32_t(state.range(0)));
  TSchemeView view;
  PrepareSchemeWindowBenchView(view, root, 1.0);
  const int32_t x0 = root->FieldWidth / 2 - kViewWidth / 2;
  const int32_t y0 = root->FieldHeight / 2 - kViewHeight / 2;
  view.ScrollTo(x0, y0);
  bool right = true;
  for (auto _ : state) {
    view.ScrollTo(right ? x0 + 100 : x0, y0);
    right = !right;
    benchmark::DoNotOptimize(view.Screen.constBits());
  }
}

}  // namespace

BENCHMARK(BM_SchemeWindowView100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchemeWindowZoomToFit)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchemeWindowScroll100)->Arg(10000)->Unit(benchmark::kMillisecond);
