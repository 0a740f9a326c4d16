// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "board/board.h"
#include "model/advance.h"
#include "model/world.h"
#include "patterns/open_save.h"
#include "patterns/rle.h"

// Boards of a chosen size: 100 generations of a 50% soup filling 2048 x 2048 squares, as
// zhizn-batch runs them (advance_generations, unpainted); opening a 50% soup of 4096 x 4096 from
// its RLE bytes; and the window's painted step on 2048 x 2048, which paints only the part shown.
// Each run starts from a fresh world; the time covers the measured part only.

namespace life {
namespace {

// A world of `side` x `side` squares, about half of them live, in reading order.
void fill_soup(World& world, std::int32_t side, Edges edges) {
    world.choose_size(BoardSize{side, side});
    world.reset_field();
    world.set_edges(edges);
    std::mt19937 random(2048);
    world.reserve(static_cast<std::size_t>(side) * side / 2 + side);
    for (std::int32_t y = 0; y < side; ++y)
        for (std::int32_t x = 0; x < side; ++x)
            if (random() & 1u)
                world.add_cell(x, y, 0, 0);
}

void BM_soup_2048_hundred_generations(benchmark::State& state) {
    const Edges edges = state.range(0) == 0 ? Edges::dead : Edges::wrap;
    for (auto _ : state) {
        state.PauseTiming();
        World world;
        fill_soup(world, 2048, edges);
        state.ResumeTiming();
        advance_generations(world, 100, nullptr);
        benchmark::DoNotOptimize(world.cells().data());
    }
    state.counters["generations/s"] =
        benchmark::Counter(100, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_soup_2048_hundred_generations)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_open_soup_4096(benchmark::State& state) {
    std::string bytes;
    {
        World world;
        fill_soup(world, 4096, Edges::dead);
        bytes = format_rle(world, "soup");
    }
    for (auto _ : state) {
        World world;
        open_pattern_bytes(bytes, world);
        benchmark::DoNotOptimize(world.cells().data());
    }
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_open_soup_4096)->Unit(benchmark::kMillisecond)->Iterations(3);

// One painted generation a tick, as the window's auto-run makes it: the step, each changed square
// painted where it is shown, and the count.
void BM_painted_step_2048(benchmark::State& state) {
    World world;
    Board board(world);
    world.set_area(board.image1.width(), board.image1.height());
    board.fit_image();
    board.draw_grid();
    fill_soup(world, 2048, Edges::dead);
    board.fit_image();
    board.redraw_board();
    for (auto _ : state)
        board.next_generation(Paint::on);
    state.counters["generations/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_painted_step_2048)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
}  // namespace life
