// Layout cost after a resize, in one run:
// - a 50 x 50 grid of widgets;
// - a 5-deep nest of alternating column and row boxes (fan-out 2 on the upper four levels) whose
//   16 innermost boxes share the leaves, for 100, 1,000 and 10,000 leaves: the time per layout
//   should grow linearly with the leaves.
// Each iteration lays the layout out at one of two sizes in turn, so every widget really moves.
// The yardstick: moving and resizing the same numbers of widgets directly, without a layout.
// Also: filling a column box that a widget holds, one widget at a time, for 100, 1,000 and
// 10,000 widgets: each addition hands the widget down once more to every element, so the time
// grows with the square of the count, never faster.
#include <benchmark/benchmark.h>

#include <vector>

#include "kxBoxLayout.h"
#include "kxGridLayout.h"
#include "kxHBoxLayout.h"
#include "kxVBoxLayout.h"
#include "kxWidget.h"
#include "kxapp.h"
#include "kxgui.h"

namespace {

kxWidget* leaf() {
  kxWidget* w = kxWidget_ctor(nullptr, true);
  kxWidget_setMinimumSize(w, kxSize{4, 3});
  return w;
}

kxBoxLayout* nest(int depth, int leaves) {
  kxBoxLayout* box = depth % 2 ? static_cast<kxBoxLayout*>(kxHBoxLayout_ctor(nullptr, true))
                               : static_cast<kxBoxLayout*>(kxVBoxLayout_ctor(nullptr, true));
  if (depth == 4) {
    for (int i = 0; i < leaves; ++i) kxLayout_addWidget(box, leaf());
  } else {
    kxLayout_addElement(box, nest(depth + 1, leaves / 2));
    kxLayout_addElement(box, nest(depth + 1, leaves - leaves / 2));
  }
  return box;
}

void layoutAtTwoSizes(benchmark::State& state, kxLayout* layout) {
  const kxRect sizes[2] = {{0, 0, 4000, 3000}, {0, 0, 4100, 3100}};
  int turn = 0;
  for (auto _ : state) {
    kxLayoutElement_setRect(layout, &sizes[turn ^= 1]);
  }
  kxOOP_release(layout);
}

void BM_Grid50x50(benchmark::State& state) {
  kxGridLayout* grid = kxGridLayout_ctor(nullptr, true);
  for (int r = 0; r < 50; ++r) {
    for (int c = 0; c < 50; ++c) kxGridLayout_addCellWidget(grid, leaf(), r, c, 0, 0);
  }
  layoutAtTwoSizes(state, grid);
}
BENCHMARK(BM_Grid50x50)->Unit(benchmark::kMicrosecond);

void BM_NestedBoxes(benchmark::State& state) {
  layoutAtTwoSizes(state, nest(0, int(state.range(0))));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NestedBoxes)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();

void BM_WidgetsPlacedDirectly(benchmark::State& state) {
  std::vector<kxWidget*> widgets;
  for (int i = 0; i < state.range(0); ++i) widgets.push_back(leaf());
  int turn = 0;
  for (auto _ : state) {
    turn ^= 1;
    for (size_t i = 0; i < widgets.size(); ++i) {
      kxRect r{int(i), turn, 10 + turn, 10 + turn};
      kxWidget_setRect(widgets[i], &r);
    }
  }
  for (kxWidget* w : widgets) kxOOP_release(w);
}
BENCHMARK(BM_WidgetsPlacedDirectly)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FillHeldBox(benchmark::State& state) {
  for (auto _ : state) {
    kxWidget* holder = kxWidget_ctor(nullptr, true);
    kxBoxLayout* box = kxVBoxLayout_ctor(nullptr, true);
    kxWidget_setLayout(holder, box);
    for (int i = 0; i < state.range(0); ++i) kxLayout_addWidget(box, leaf());
    kxOOP_release(holder);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FillHeldBox)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

int main(int argc, char** argv) {
  kxappClassInit();
  kxguiClassInit();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
