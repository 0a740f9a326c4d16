// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/scene.h"
#include "board/age_colours.h"
#include "board/history.h"
#include "board/view_transform.h"

// The view's costs on a 50 % random soup at cell size 2 (388 x 336 squares):
// - BM_MagnifyWholePlace: the zoomed copy of the whole board's place (777 x 672 pixels) that the
//   image control makes when the view moves, at the zoom given as the argument;
// - BM_AutoRunTick: the second argument's number of generations from the fresh soup in ticks of
//   the first argument's number, as the auto-run computes them inside its recorded step (1:
//   painted steps; more: the unpainted path with one repaint a tick); counter
//   generations_per_second. The soup is densest in its first thousand generations and mostly
//   settled debris after some thousands;
// - BM_PaintedStepAges: one painted step, alone (0) and with what the age colours add to it (1):
//   the changed rectangle copied into the aged copy and every live square painted by age.

namespace life {
namespace {

using bench::count_generations;
using bench::Scene;
using bench::soup;
using bench::time_on_fresh_soup;

void BM_MagnifyWholePlace(benchmark::State& state) {
    const auto scene = soup();
    const Canvas& picture = scene->board.image1.surface();
    ViewTransform view{picture.width(), picture.height(), 1, 0, 0};
    view.zoom_centre(static_cast<int>(state.range(0)));
    std::vector<std::uint32_t> shown(picture.pixels().size());
    for (auto _ : state) {
        magnify(view, picture.pixels().data(), shown.data(), Rect{0, 0, view.width, view.height});
        benchmark::DoNotOptimize(shown.data());
        view.pan(1, 1);  // a pan follows the pointer: a new view each time
    }
}
BENCHMARK(BM_MagnifyWholePlace)->Arg(2)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_AutoRunTick(benchmark::State& state) {
    const auto per_tick = static_cast<std::int32_t>(state.range(0));
    const auto generations = static_cast<std::int32_t>(state.range(1));
    time_on_fresh_soup(state, [&](Scene&, History& history) {
        const History::Step run(history, StepKind::painted);
        for (int done = 0; done < generations; done += per_tick) {
            if (per_tick == 1)
                history.next_generation();
            else
                history.calculate(per_tick, [](int) { return true; });
        }
    });
    count_generations(state, generations);
}
BENCHMARK(BM_AutoRunTick)
    ->Args({1, 1024})
    ->Args({1024, 1024})
    ->Args({1, 8192})
    ->Args({1024, 8192})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_PaintedStepAges(benchmark::State& state) {
    const bool ages = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = soup();
        Canvas& picture = scene->board.image1.canvas();
        picture.take_dirty();
        std::vector<Color> aged = picture.pixels();
        const AgeRamp ramp = age_ramp(scene->board.back_color, grid_color);
        paint_ages(scene->world, ramp, scene->board.cell_color, picture.pixels().data(),
                   aged.data(), picture.width(), picture.height());
        state.ResumeTiming();
        scene->board.next_generation(Paint::on);
        const Rect changed = picture.take_dirty();
        if (ages) {
            for (int y = changed.top; y < changed.bottom; ++y) {
                const std::size_t row = std::size_t(y) * std::size_t(picture.width());
                std::copy(picture.pixels().begin() + std::ptrdiff_t(row + changed.left),
                          picture.pixels().begin() + std::ptrdiff_t(row + changed.right),
                          aged.begin() + std::ptrdiff_t(row + changed.left));
            }
            benchmark::DoNotOptimize(paint_ages(scene->world, ramp, scene->board.cell_color,
                                                picture.pixels().data(), aged.data(),
                                                picture.width(), picture.height()));
        }
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PaintedStepAges)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace life
