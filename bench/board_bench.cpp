// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>

#include "bench/scene.h"
#include "board/board.h"
#include "board/editing.h"
#include "model/world.h"

// Board painting and pointer editing on the full 777 x 672 surface:
// - a painted step on a dense still board (2 x 2 blocks one square apart, 4/9 of the positions
//   live, every cell surviving), so each step repaints every cell with one fill;
// - a painted first step of a 50% random soup (deaths, births and survivors interleaved);
// - redraw_board of the dense still board;
// - square-eraser drags at cell size 2 (441 test points per move), over live cells and over an
//   empty board.
// Counter fills_per_second: cells repainted per second (painted steps, redraws).

namespace life {
namespace {

using bench::Scene;

void BM_PaintedStepDenseStill(benchmark::State& state) {
    Scene scene(static_cast<std::int32_t>(state.range(0)));
    scene.fill_blocks();
    for (auto _ : state) {
        scene.board.next_generation(Paint::on);
    }
    state.counters["cells"] = static_cast<double>(scene.world.cells().size());
    state.counters["fills_per_second"] = benchmark::Counter(
        static_cast<double>(scene.world.cells().size()) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PaintedStepDenseStill)->Arg(2)->Arg(7)->Unit(benchmark::kMillisecond);

void BM_PaintedStepSoup(benchmark::State& state) {
    const auto size = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>(size);
        scene->fill_soup(50, 20240601);
        state.ResumeTiming();
        scene->board.next_generation(Paint::on);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PaintedStepSoup)->Arg(2)->Arg(7)->Unit(benchmark::kMillisecond);

void BM_RedrawDenseBoard(benchmark::State& state) {
    Scene scene(2);
    scene.fill_blocks();
    for (auto _ : state) {
        scene.board.redraw_board();
    }
    state.counters["cells"] = static_cast<double>(scene.world.cells().size());
    state.counters["fills_per_second"] = benchmark::Counter(
        static_cast<double>(scene.world.cells().size()) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RedrawDenseBoard)->Unit(benchmark::kMillisecond);

// Moves step 21 squares along a row, so every move meets a fresh 21 x 21 block of live cells
// on a full board (each erase is a list search over ~130,000 records); the board is refilled,
// untimed, once the sweep has emptied it.
void BM_EraserDragLiveCells(benchmark::State& state) {
    auto scene = std::make_unique<Scene>(2);
    scene->fill_soup(100, 1);
    auto editor = std::make_unique<Editor>(scene->board);
    editor->tool = tool_erase;
    std::int32_t x = 21;
    std::int32_t y = 21;
    for (auto _ : state) {
        editor->mouse_move(x, y, LeftButton::held);
        x += 42;
        if (x >= 776) {
            x = 21;
            y += 42;
        }
        if (y >= 672) {
            state.PauseTiming();
            scene = std::make_unique<Scene>(2);
            scene->fill_soup(100, 1);
            editor = std::make_unique<Editor>(scene->board);
            editor->tool = tool_erase;
            y = 21;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_EraserDragLiveCells)->Unit(benchmark::kMicrosecond);

void BM_EraserDragEmptyBoard(benchmark::State& state) {
    Scene scene(2);
    Editor editor(scene.board);
    editor.tool = tool_erase;
    std::int32_t x = 0;
    for (auto _ : state) {
        editor.mouse_move(21 + x % 700, 301, LeftButton::held);
        x += 3;
    }
}
BENCHMARK(BM_EraserDragEmptyBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace life
